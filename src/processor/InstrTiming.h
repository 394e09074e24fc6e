// The machine clock's arithmetic: how many memory cycles each instruction
// takes and how long a cycle lasts on each model.
//
// An instruction takes an I cycle, an E cycle when it refers to storage, one
// cycle more for each level of indirect addressing, and the L cycles of the
// operations that work on in the arithmetic unit (multiply, divide, shifts,
// floating point, convert). The run loops add the base figure of each
// instruction's table entry (I and E); the routines whose time depends on
// their operands add their L cycles themselves.
#pragma once
#include <cstdint>
#include <string>

namespace orvix::itab {

// The I and E cycles of the instruction with mnemonic MN (three-letter
// mnemonics padded with a blank; channel-lettered ones with their letter);
// Storage tells whether its address names a storage operand.
uint8_t BaseCycles(const std::string& MN, bool Storage);

}  // namespace orvix::itab

namespace orvix::cpu {

// Length of a memory cycle on the model chosen, in microseconds.
double CycleMicroseconds(int32_t Model);

// L cycles of a multiply of N multiplier places by a multiplicand of
// magnitude YM: none for a zero multiplicand (the E cycle ends the
// instruction), else three places a cycle (12 for the 35 places of MPY,
// IBM's maximum of 14 cycles with the I and E cycles). The machine takes
// fewer when the multiplier's low places let it shift 12 at once; that
// depends on the bits and is taken at its maximum here: an approximation.
inline int32_t MultiplyLCycles(int32_t N, uint64_t YM) { return YM == 0 ? 0 : (N + 2) / 3; }

// L cycles of a divide of N quotient places: one on a divide check, else
// three places a cycle (IBM's maximum of 14 cycles for DVP and DVH).
inline int32_t DivideLCycles(int32_t N, bool Check) { return Check ? 1 : (N + 2) / 3; }

// L cycles of a shift of N places: one for each 12 places begun.
inline int32_t ShiftLCycles(int32_t N) { return (N + 11) / 12; }

// L cycles of a convert instruction of count N: an L cycle, then an E
// cycle for each character replaced.
inline int32_t ConvertLCycles(int32_t N) { return 1 + N; }

// L cycles of the floating-point operation of the single-precision
// family's subcode SC (1-8 add and subtract, 9 round, 10-11 multiply, 13
// divide) and of the double-precision family's (3-10 add and subtract,
// 11-12 multiply, 13-14 divide). The 7094's arithmetic unit is faster than
// the 709's and 7090's. These are approximations of IBM's averages: the
// machine's count depends on the operands' characteristics and fractions.
// (Tables, so that the run loop pays a load for them, not a chain of tests.)
inline constexpr uint8_t FloatLTable[2][16] = {
    // add and subtract (0-8), round (9), multiply (10-11), divide (12-15)
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 11, 11, 13, 13, 13, 13},  // 709, 7090
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 3, 3, 6, 6, 6, 6},        // 7094
};
inline constexpr uint8_t DoubleLTable[2][16] = {
    // load and store (0-2, in the E cycles), add and subtract (3-10),
    // multiply (11-12), divide (13-15)
    {0, 0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 22, 22, 26, 26, 26},  // 709, 7090
    {0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 15, 15, 15},            // 7094
};
inline int32_t FloatLCycles(int32_t Model, uint8_t SC) { return FloatLTable[Model == 7094][SC & 15]; }
inline int32_t DoubleLCycles(int32_t Model, uint8_t SC) { return DoubleLTable[Model == 7094][SC & 15]; }

}  // namespace orvix::cpu
