// The error panel through which failures of control, device, trace and script
// requests reach the operator. Showing it ends the current script.
#pragma once
#include <functional>
#include <string>

namespace orvix {

// Ends the current script (its EXEC caller resumes), then shows the panel
// headed ES + " Error" with the message EM and waits for the operator.
void ShowErrorPanel(const std::string& ES, const std::string& EM);

// What ends the current script before a panel shows: the script thread
// installs it while it exists (null: no script to end).
void SetScriptStopper(std::function<void()> Stop);

}  // namespace orvix
