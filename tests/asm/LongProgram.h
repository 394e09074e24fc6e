// A long source program for the assembler's size test and benchmark: blocks
// of ten lines with instructions of every form, data, reserved words,
// forward references and comments.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace orvix::test {

// Lines of a program of Blocks blocks (ten lines a block, plus ORG and END).
inline std::vector<std::string> LongProgram(int Blocks) {
  std::vector<std::string> L = {"       ORG     0200"};
  const auto Name = [](char Prefix, int N) {
    char S[16];
    std::snprintf(S, sizeof S, "%c%04d", Prefix, N);
    return std::string(S);
  };
  const auto Add = [&](const std::string& Label, const std::string& Op, const std::string& Operand) {
    std::string Line = Label + std::string(7 - Label.size(), ' ') + Op;
    L.push_back(Operand.empty() ? Line : Line + std::string(15 - Line.size(), ' ') + Operand);
  };
  for (int N = 0; N < Blocks; ++N) {
    Add(Name('L', N), "CLA", Name('D', N) + "+1");
    Add("", "ADD*", Name('P', N) + ",1");
    Add("", "STO", Name('T', N));
    Add("", "TXI", "*+1,1,1");
    Add("", "TIX", Name('L', N) + ",1,1");
    Add("", "SLN1", "");
    Add(Name('D', N), "DEC", std::to_string(N) + ",1.5E" + std::to_string(N % 30));
    Add(Name('T', N), "BSS", "1");
    Add(Name('P', N), "PZE", Name('L', N) + "+1,,2");
    L.push_back("* BLOCK " + std::to_string(N));
  }
  L.push_back("       END     L0000");
  return L;
}

}  // namespace orvix::test
