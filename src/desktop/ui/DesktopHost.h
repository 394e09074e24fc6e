// The host of the desktop program: the Qt event loop of the interface (GUI)
// thread, Qt's message boxes and file dialogs, the override cursor.
//
// Every operation may be called from any thread: those that show something
// or touch the application are carried out on the interface thread, and the
// caller waits for them there.
#pragma once
#include <string>

#include "host/EventPacing.h"
#include "base/Host.h"

namespace orvix {
struct TMachine;
}

namespace orvix::ui {

class TDesktopHost : public THost {
 public:
  void ProcessMessages() override;
  void RunOnInterfaceThread(const std::function<void()>& F) override;
  TMsgResult MessageBox(const std::string& Text, const std::string& Caption,
                        TMsgButtons Buttons, TMsgIcon Icon) override;
  bool FileDialog(TFileDialogRequest& Request) override;
  void ShowErrorPanel(const std::string& Title, const std::string& Message) override;
  void SetBusyCursor(bool Busy) override;
  void GetScreenSize(int& Width, int& Height) override;

  // True on the thread that runs the application's event loop (and when
  // there is no application, so that calls are made directly).
  static bool OnInterfaceThread();
  // The machine whose running paces the events (none: not paced).
  void PaceBy(const TMachine* M) { Paced = M; }

 private:
  bool RunFileDialog(TFileDialogRequest& Request);

  std::string LastFolder;  // folder of the last file dialog's choice
  bool Busy = false;
  const TMachine* Paced = nullptr;
  host::TEventPacing Pacing;  // events taken at most once a millisecond while the machine runs
};

}  // namespace orvix::ui
