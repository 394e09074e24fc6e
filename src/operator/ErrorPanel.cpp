#include "operator/ErrorPanel.h"

#include "base/Host.h"

namespace orvix {

namespace {
std::function<void()> ScriptStopper;
}

void SetScriptStopper(std::function<void()> Stop) { ScriptStopper = std::move(Stop); }

void ShowErrorPanel(const std::string& ES, const std::string& EM) {
  if (ScriptStopper) ScriptStopper();
  Host().ShowErrorPanel(ES, EM);
}

}  // namespace orvix
