// orvix-tape: job tapes from text jobs, and tape images listed as text.
#include <iostream>
#include <string>
#include <vector>

#include "tape/TapeCommand.h"

int main(int argc, char** argv) {
  return orvix::tape::TapeCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
