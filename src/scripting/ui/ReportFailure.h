// A window action that fails is reported to the operator in a message box
// and goes no further; no exception leaves a Qt slot.
#pragma once
#include <exception>
#include <string>

#include "base/Host.h"
#include "scripting/OScripterBase.h"

namespace orvix::ui {

template <class F>
void ReportFailure(F&& Action) {
  try {
    Action();
  } catch (const script::EScriptError& E) {
    Host().MessageBox(E.Message(), "Error", TMsgButtons::OK, TMsgIcon::Error);
  } catch (const std::exception& E) {
    Host().MessageBox(E.what(), "Error", TMsgButtons::OK, TMsgIcon::Error);
  }
}

}  // namespace orvix::ui
