// The error panel through which failures of control, device, trace and script
// requests reach the operator. Showing it ends the script of the machine the
// request was for.
#pragma once
#include <string>

namespace orvix {

namespace msg {
struct TControlLine;
}

// Ends the script that drives the machine whose line L is (its EXEC caller
// resumes; nothing when L has no script to end), then shows the panel headed
// ES + " Error" with the message EM and waits for the operator.
void ShowErrorPanel(const msg::TControlLine& L, const std::string& ES, const std::string& EM);

}  // namespace orvix
