// orvix-asm: assembles 7094 card-image source into a self-loading deck or tape.
#include <iostream>
#include <string>
#include <vector>

#include "asm/AsmCommand.h"

int main(int argc, char** argv) {
  return orvix::assembler::AsmCommand(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
