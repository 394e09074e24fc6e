/*
 * Stops the script through a copy of the line's callback, then opens the host's panel.
 */
#include "operator/ErrorPanel.h"

#include "base/Host.h"
#include "machine/ControlLine.h"

namespace orvix {

void ShowErrorPanel(const msg::TControlLine& L, const std::string& ES, const std::string& EM) {
  const std::function<void()> Stop = L.StopScript;
  if (Stop) Stop();
  Host().ShowErrorPanel(ES, EM);
}

}  // namespace orvix
