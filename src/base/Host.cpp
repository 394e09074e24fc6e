/*
 * Holds the current host and the plain host's defaults, which write messages to the standard
 * streams.
 */
#include "base/Host.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace orvix {

void THost::SleepMs(int MS) { std::this_thread::sleep_for(std::chrono::milliseconds(MS)); }

TMsgResult THost::MessageBox(const std::string& Text, const std::string& Caption,
                             TMsgButtons Buttons, TMsgIcon) {
  std::cout << Caption << ": " << Text << std::endl;
  // Any question is answered No, even for YesCancel, so callers must expect that result there too.
  return Buttons == TMsgButtons::OK ? TMsgResult::OK : TMsgResult::No;
}

bool THost::FileDialog(TFileDialogRequest&) { return false; }

void THost::ShowErrorPanel(const std::string& Title, const std::string& Message) {
  std::cerr << Title << ": " << Message << std::endl;
}

namespace {
THost PlainHost;
THost* CurrentHost = &PlainHost;
}  // namespace

THost& Host() { return *CurrentHost; }

THost* SetHost(THost* H) {
  THost* Old = CurrentHost;
  CurrentHost = H ? H : &PlainHost;
  // Null stands for the plain host in both directions, so the result can be passed back to restore
  // it.
  return Old == &PlainHost ? nullptr : Old;
}

}  // namespace orvix
