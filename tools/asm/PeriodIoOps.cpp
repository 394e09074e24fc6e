/*
 * Builds the word of a channel select from a four-letter mnemonic: the first three letters pick a
 * row of operation and device address, the fourth gives the channel. The unit is not included; it
 * is added to the address afterwards.
 */
#include "asm/PeriodIoOps.h"

#include <map>

namespace orvix::assembler {

namespace {

struct TSelect {
  TWord Operation;  // sign and operation code in S,1-11
  TWord Device;     // the device's address on channel A, less 01000
};

// The top bit of the 12-bit operation, which lands in the word's sign position after the shift by
// 24.
constexpr TWord Minus = 04000;

const std::map<std::string, TSelect> Selects = {
    {"RTB", {00762, 0220}},         {"RTD", {00762, 0200}},         {"WTB", {00766, 0220}},
    {"WTD", {00766, 0200}},         {"BSR", {00764, 0200}},         {"BSF", {Minus | 00764, 0200}},
    {"REW", {00772, 0200}},         {"WEF", {00770, 0200}},         {"RUN", {Minus | 00772, 0200}},
    {"RCD", {00762, 0321}},         {"RPR", {00762, 0361}},         {"WPR", {00766, 0361}},
    {"WPD", {00766, 0361}},         {"WPU", {00766, 0341}},         {"SPR", {00760, 0360}},
    {"SPU", {00760, 0340}},         {"SPT", {00760, 0360}},         {"BTT", {00760, 0000}},
    {"ETT", {Minus | 00760, 0000}},
};

}  // namespace

std::optional<TWord> PeriodIoWord(const std::string& Mnemonic) {
  // Any other length or last letter gives nothing rather than an error.
  if (Mnemonic.size() != 4 || Mnemonic[3] < 'A' || Mnemonic[3] > 'H') return std::nullopt;
  const auto It = Selects.find(Mnemonic.substr(0, 3));
  if (It == Selects.end()) return std::nullopt;
  const TWord Channel = Mnemonic[3] - 'A' + 1;
  // For RTBB the channel is 2, giving 02000, and the device 0220, so the address is 02220; unit 1
  // later makes it 02221.
  return (It->second.Operation << 24) | (Channel << 9) | It->second.Device;
}

}  // namespace orvix::assembler
