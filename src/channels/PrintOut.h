// The machine's printed page, shared by the printer window and the batch
// runner, written to a print file on request and at shutdown.
#pragma once
#include <string>

#include "channels/PrintedPage.h"
#include "machine/Machine.h"

namespace orvix::print {

// The printer's print file: its attached file's name, or "Orv716.PRN".
std::string PrintFileName(const TMachine& M);
// The page at shutdown: written to the printer's print file (in the output
// folder unless it names another) when it is not empty.
void SavePrintOut(TMachine& M);

}  // namespace orvix::print
