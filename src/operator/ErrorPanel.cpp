#include "operator/ErrorPanel.h"

#include "base/Host.h"
#include "scripting/OCLThread.h"

namespace orvix {

void ShowErrorPanel(const std::string& ES, const std::string& EM) {
  if (script::OCLThread) script::OCLThread->TerminateScript();
  Host().ShowErrorPanel(ES, EM);
}

}  // namespace orvix
