// The rows of the instruction table, in load order.
#include "processor/InstrFamilies.h"
#include "processor/XInstrDefine.h"

namespace orvix::itab {

using namespace orvix::cpu;
using namespace orvix::chan;

// Fills the instruction table with one row per operation code or channel pattern, tying the code's
// sign and octal digits to a handler, a subcode, a mnemonic and a descriptive text. Handlers such
// as IxFloatS, IxIdxReg, IxLogicO and IxSensLS read the subcode back as IR.ExRef and choose the
// operation by it, so a row's second argument has to agree with the numbers tested there. Subcodes
// count separately for each handler, and the same number under two handlers means unrelated
// operations. Rows may repeat a handler and subcode, in which case several codes run the same
// operation.
void LoadInstTable() {
  // Fixed-point add and subtract.
  DIN(IxAddSub, 1, " +0500.00000", 0, "XI", "CLA", "Clear and Add (%%%%%%%%%%%%)");
  // The sign is part of the operation code: +0500 is CLA and -0500 is CAL, so changing only the
  // sign of a pattern selects another subcode.
  DIN(IxAddSub, 2, " -0500.00000", 0, "XI", "CAL", "Clear and Add Logical (%%%%%%%%%%%%)");
  DIN(IxAddSub, 3, " +0502.00000", 0, "XI", "CLS", "Clear and Subtract (%%%%%%%%%%%%)");
  DIN(IxAddSub, 4, " +0400.00000", 0, "XI", "ADD", "Add (%%%%%%%%%%%%)");
  DIN(IxAddSub, 5, " +0401.00000", 0, "XI", "ADM", "Add Magnitude (%%%%%%%%%%%%)");
  DIN(IxAddSub, 6, " +0402.00000", 0, "XI", "SUB", "Subtract (%%%%%%%%%%%%)");
  DIN(IxAddSub, 7, " -0400.00000", 0, "XI", "SBM", "Subtract Magnitude (%%%%%%%%%%%%)");
  DIN(IxAddSub, 8, " +0361.00000", 0, "XI", "ACL", "Add and Carry Logical (%%%%%%%%%%%%)");
  // Multiply and divide.
  DIN(IxMulDiv, 1, " +0200.00000", 0, "XI", "MPY", "Multiply by @@@@@ (%%%%%%%%%%%%)");
  DIN(IxMulDiv, 2, " -0200.00000", 0, "XI", "MPR", "Multiply and Round by @@@@@");
  // Code 0760 is shared by many instructions, so the digits after the point complete it: +0760
  // with 00010 is RND, with 00011 it is FRN, and -0760 with 00010 is LSNM.
  DIN(IxMulDiv, 3, "L+0760.00010", 0, "X.", "RND", "Round");
  // Code +0205 further down leads to this same handler and subcode, as +0227 does for VDP, so a
  // change to either subcode affects both of its codes.
  DIN(IxMulDiv, 4, " +0204.00000", 0, "X.", "VLM", "Variable Length Multiply by @@@@@");
  DIN(IxMulDiv, 5, " +0220.00000", 0, "XI", "DVH", "Divide or Halt by @@@@@ (%%%%%%%%%%%%)");
  DIN(IxMulDiv, 6, " +0221.00000", 0, "XI", "DVP", "Divide or Proceed by @@@@@ (%%%%%%%%%%%%)");
  DIN(IxMulDiv, 7, " +0224.00000", 0, "X.", "VDH", "Variable Length Divide or Halt by @@@@@");
  DIN(IxMulDiv, 8, " +0225.00000", 0, "X.", "VDP", "Variable Length Divide or Proceed by @@@@@");
  // Single-precision floating point.
  DIN(IxFloatS, 1, " +0300.00000", 0, "XI", "FAD", "Floating Add (%%%%%%%%%%%%)");
  // Subcodes 1 to 8 index the Additions array directly, so the two must be renumbered together.
  // Subcode 2 picks a forced plus sign on the operand and a normalized sum.
  DIN(IxFloatS, 2, " +0304.00000", 0, "XI", "FAM", "Floating Add Magnitude (%%%%%%%%%%%%)");
  DIN(IxFloatS, 3, " -0300.00000", 0, "XI", "UFA", "Unnormalized Floating Add (%%%%%%%%%%%%)");
  DIN(IxFloatS, 4, " +0302.00000", 0, "XI", "FSB", "Floating Subtract (%%%%%%%%%%%%)");
  DIN(IxFloatS, 5, " -0304.00000", 0, "XI", "UAM", "Unnormalized Add Magnitude (%%%%%%%%%%%%)");
  // Subtracting a magnitude is done by forcing the operand's sign to minus and adding. With 5 in
  // the AC and -3 in storage, FSM gives 5 - 3 = 2, while FSB inverts the sign and gives 5 + 3 = 8.
  DIN(IxFloatS, 6, " +0306.00000", 0, "XI", "FSM", "Floating Subtract Magnitude (%%%%%%%%%%%%)");
  DIN(IxFloatS, 7, " -0302.00000", 0, "XI", "UFS", "Unnormalized Subtract (%%%%%%%%%%%%)");
  DIN(IxFloatS, 8, " -0306.00000", 0, "XI", "USM", "Unnormalized Sub Magnitude (%%%%%%%%%%%%)");
  DIN(IxFloatS, 9, "L+0760.00011", 0, "X.", "FRN", "Floating Round");
  // The characteristics are added and the excess of 128 taken off once. For 1.0 times 1.0, both
  // have characteristic 129 and fraction one half: 129 + 129 - 128 = 130, then the product of one
  // quarter is shifted left once and the AC gets 129. The MQ holds the low half, so its
  // characteristic is 27 less, 102.
  DIN(IxFloatS, 10, " +0260.00000", 0, "XI", "FMP", "Floating Multiply (%%%%%%%%%%%%)");
  // Without normalizing, the product is not shifted: 1.0 times 1.0 stays at characteristic 130 in
  // the AC and 103 in the MQ. A storage word whose characteristic and fraction are both zero still
  // ends early, with those parts zero in both registers.
  DIN(IxFloatS, 11, " -0260.00000", 0, "XI", "UFM", "Unnormalized Multiply (%%%%%%%%%%%%)");
  DIN(IxFloatS, 12, " +0240.00000", 0, "XI", "FDH", "Floating Divide or Halt (%%%%%%%%%%%%)");
  // The divide check is taken when twice the divisor's fraction is not above the dividend's, which
  // includes a zero divisor even under a zero dividend. The MQ's characteristic and fraction are
  // then already zero and the AC parts are untouched. For 1.0 by 1.0 the dividend is first shifted
  // right, raising its characteristic from 129 to 130, and the quotient gets 130 - 129 + 128 =
  // 129.
  DIN(IxFloatS, 13, " +0241.00000", 0, "XI", "FDP", "Floating Divide or Proceed (%%%%%%%%%%%%)");
  // Double-precision floating point.
  DIN(IxFloatD, 1, " +0443.00000", 0, "XI", "DLD", "Double Load from @@@@@ (%%%%%%%%%%%%)");
  DIN(IxFloatD, 2, " -0603.00000", 0, "XI", "DST", "Double Store to @@@@@");
  // From here to DUFM each code is one above its single-precision counterpart with the same sign,
  // as +0301 is to +0300. The subcodes do not line up in that way: subtract is 5 here but 4 under
  // IxFloatS.
  DIN(IxFloatD, 3, " +0301.00000", 0, "XI", "DFAD", "Double Floating Add at @@@@@");
  DIN(IxFloatD, 4, " -0301.00000", 0, "XI", "DUFA", "Double Unnormalized Add at @@@@@");
  DIN(IxFloatD, 5, " +0303.00000", 0, "XI", "DFSB", "Double Floating Subtract at @@@@@");
  DIN(IxFloatD, 6, " -0303.00000", 0, "XI", "DUFS", "Double Unnormalized Subtract at @@@@@");
  DIN(IxFloatD, 7, " +0305.00000", 0, "XI", "DFAM", "Double Floating Add Magnitude at @@@@@");
  DIN(IxFloatD, 8, " -0305.00000", 0, "XI", "DUAM", "Double Unnormalized Add Magnitude at @@@@@");
  DIN(IxFloatD, 9, " +0307.00000", 0, "XI", "DFSM", "Double Floating Sub Magnitude at @@@@@");
  DIN(IxFloatD, 10, " -0307.00000", 0, "XI", "DUSM", "Double Unnormalized Sub Magnitude at @@@@@");
  DIN(IxFloatD, 11, " +0261.00000", 0, "XI", "DFMP", "Double Floating Multiply at @@@@@");
  DIN(IxFloatD, 12, " -0261.00000", 0, "XI", "DUFM", "Double Unnormalized Multiply at @@@@@");
  // The double divides break the one-above pattern: they reuse the numbers of FDH and FDP, 0240
  // and 0241, and differ from them by the minus sign alone.
  DIN(IxFloatD, 13, " -0240.00000", 0, "XI", "DFDH", "Double Floating Divide or Halt at @@@@@");
  DIN(IxFloatD, 14, " -0241.00000", 0, "XI", "DFDP", "Double Floating Divide or Proceed at @@@@@");
  // Shifts.
  DIN(IxShiftR, 1, " +0767.00000", 0, "X.", "ALS", "Accumulator Left Shift @@@@@");
  DIN(IxShiftR, 2, " +0771.00000", 0, "X.", "ARS", "Accumulator Right Shift @@@@@");
  DIN(IxShiftR, 3, " +0763.00000", 0, "X.", "LLS", "Long Left Shift @@@@@");
  DIN(IxShiftR, 4, " +0765.00000", 0, "X.", "LRS", "Long Right Shift @@@@@");
  DIN(IxShiftR, 5, " -0763.00000", 0, "X.", "LGL", "Logical Left Shift @@@@@");
  DIN(IxShiftR, 6, " -0765.00000", 0, "X.", "LGR", "Logical Right Shift @@@@@");
  DIN(IxShiftR, 7, " -0773.00000", 0, "X.", "RQL", "Rotate MQ Left @@@@@");
  // Loads and stores.
  DIN(IxLodSto, 1, " +0560.00000", 0, "XI", "LDQ", "Load MQ (%%%%%%%%%%%%)");
  DIN(IxLodSto, 2, " -0600.00000", 0, "XI", "STQ", "Store MQ to @@@@@");
  DIN(IxLodSto, 3, " -0620.00000", 0, "XI", "SLQ", "Store Left Half MQ to @@@@@");
  DIN(IxLodSto, 4, " +0601.00000", 0, "XI", "STO", "Store to @@@@@");
  DIN(IxLodSto, 5, " +0602.00000", 0, "XI", "SLW", "Store Logical Word to @@@@@");
  DIN(IxLodSto, 6, " +0630.00000", 0, "XI", "STP", "Store Prefix to @@@@@");
  DIN(IxLodSto, 7, " +0622.00000", 0, "XI", "STD", "Store Decrement to @@@@@");
  DIN(IxLodSto, 8, " +0625.00000", 0, "XI", "STT", "Store Tag to @@@@@");
  DIN(IxLodSto, 9, " +0621.00000", 0, "XI", "STA", "Store Address to @@@@@");
  DIN(IxLodSto, 10, " -0625.00000", 0, "XI", "STL", "Store Instruction Location to @@@@@");
  DIN(IxLodSto, 11, "S-1000.00000", 0, "..", "STR", "Store Location and Trap");
  DIN(IxLodSto, 12, " +0600.00000", 0, "XI", "STZ", "Store Zero to @@@@@");
  DIN(IxLodSto, 13, " +0131.00000", 0, "..", "XCA", "Exchange AC and MQ");
  DIN(IxLodSto, 14, " -0130.00000", 0, "..", "XCL", "Exchange Logical AC and MQ");
  DIN(IxLodSto, 15, "L+0760.00004", 0, "XI", "ENK", "Enter Keys");
  // Control.
  DIN(IxContrl, 1, " +0761.00000", 0, "..", "NOP", "No Operation");
  DIN(IxContrl, 2, " +0420.00000", 0, "..", "HPR", "Halt and Proceed");
  // HTR stands among the control rows but belongs to IxTTMXfr, whose count starts here at 1. HPR
  // above and TRA below are both subcode 2, under different handlers.
  DIN(IxTTMXfr, 1, " +0000.00000", 0, "XI", "HTR", "Halt and Transfer to @@@@@");
  DIN(IxContrl, 3, " +0522.00000", 0, "XI", "XEC", "Execute @@@@@ (%%%%%%%%%%%%)");
  DIN(IxTTMXfr, 2, " +0020.00000", 0, "XI", "TRA", "Transfer to @@@@@");
  DIN(IxContrl, 4, "L+0760.00007", 0, "X.", "ETM", "Enter Transfer Trap Mode");
  DIN(IxContrl, 5, "L-0760.00007", 0, "X.", "LTM", "Leave Transfer Trap Mode");
  DIN(IxContrl, 6, " +0021.00000", 0, "XI", "TTR", "Trap Transfer to @@@@@");
  // Transfers and index-register transfers.
  DIN(IxTTMXfr, 3, " +0100.00000", 0, "XI", "TZE", "Transfer on Zero to @@@@@");
  DIN(IxTTMXfr, 4, " -0100.00000", 0, "XI", "TNZ", "Transfer on No Zero to @@@@@");
  DIN(IxTTMXfr, 5, " +0120.00000", 0, "XI", "TPL", "Transfer on Plus to @@@@@");
  DIN(IxTTMXfr, 6, " -0120.00000", 0, "XI", "TMI", "Transfer on Minus to @@@@@");
  DIN(IxTTMXfr, 7, " +0140.00000", 0, "XI", "TOV", "Transfer on Overflow to @@@@@");
  DIN(IxTTMXfr, 8, " -0140.00000", 0, "XI", "TNO", "Transfer on No Overflow to @@@@@");
  DIN(IxTTMXfr, 9, " +0162.00000", 0, "XI", "TQP", "Transfer on MQ Plus to @@@@@");
  DIN(IxTTMXfr, 10, " +0161.00000", 0, "XI", "TQO", "Transfer on MQ Overflow to @@@@@");
  DIN(IxTTMXfr, 11, " +0040.00000", 0, "XI", "TLQ", "Transfer on Low MQ to @@@@@");
  DIN(IxTTMXfr, 12, " +0074.00000", 0, "..", "TSX", "Transfer and set Index $ to (@@@@@)");
  // On this machine family such instructions are recognized by their prefix alone, because the
  // decrement fills the bits where other instructions carry the rest of their operation code. Only
  // the sign and first digit therefore matter, and -1000 is STR.
  DIN(IxTTMXfr, 13, "S+1000.00000", 0, "..", "TXI", "Transfer with Index $ Incremented (!!!!!)");
  DIN(IxTTMXfr, 14, "S+3000.00000", 0, "..", "TXH", "Transfer on Index $ High (!!!!!)");
  DIN(IxTTMXfr, 15, "S-3000.00000", 0, "..", "TXL", "Transfer on Index $ Low or Equal (!!!!!)");
  DIN(IxTTMXfr, 16, "S+2000.00000", 0, "..", "TIX", "Transfer on Index $ (!!!!!)");
  // The numbering of IxTTMXfr goes on outside this group: 18 and 19 are TIO and TIF among the
  // indicator rows, and 30 and 31 stand with the channel traps. Look there before giving out a new
  // number.
  DIN(IxTTMXfr, 17, "S-2000.00000", 0, "..", "TNX", "Transfer on No Index $ (!!!!!)");
  // Sense lights, sense switches and printer hubs.
  DIN(IxSensLS, 1, "L+0760.00140", 0, "X.", "SLF", "Sense Lights Off");
  // SenseOp gets the light number by taking 10 from the subcode, so 11 to 14 turn on lights 1 to
  // 4. The tens are offsets and cannot be renumbered freely.
  DIN(IxSensLS, 11, "L+0760.00141", 0, "X.", "SLN1", "Sense Light 1 On");
  DIN(IxSensLS, 12, "L+0760.00142", 0, "X.", "SLN2", "Sense Light 2 On");
  DIN(IxSensLS, 13, "L+0760.00143", 0, "X.", "SLN3", "Sense Light 3 On");
  DIN(IxSensLS, 14, "L+0760.00144", 0, "X.", "SLN4", "Sense Light 4 On");
  // Subcodes 21 to 26 give switch 1 to 6 after taking off 20. The hook is told of the test whether
  // the switch is on or off, and the switch's state becomes the skip.
  DIN(IxSensLS, 21, "L+0760.00161", 0, "X.", "SWT1", "Sense Switch 1 Test");
  DIN(IxSensLS, 22, "L+0760.00162", 0, "X.", "SWT2", "Sense Switch 2 Test");
  DIN(IxSensLS, 23, "L+0760.00163", 0, "X.", "SWT3", "Sense Switch 3 Test");
  DIN(IxSensLS, 24, "L+0760.00164", 0, "X.", "SWT4", "Sense Switch 4 Test");
  DIN(IxSensLS, 25, "L+0760.00165", 0, "X.", "SWT5", "Sense Switch 5 Test");
  DIN(IxSensLS, 26, "L+0760.00166", 0, "X.", "SWT6", "Sense Switch 6 Test");
  // Subcode 27 lies just past the switch range, so it reads no switch, calls no hook and does not
  // skip.
  DIN(IxSensLS, 27, "L+0760.00167", 0, "X.", "SWT7", "Sense Switch 7 Test");
  // Subcodes 41 to 69 are the range in which IxSensLS first checks for a busy channel. While the
  // channel holds the instruction, it returns before any sensing or skip is applied. Once past
  // that check, this test does not skip.
  CIN(IxSensLS, 41, "C+0760.CC360", 0, "X.", "SPTc", "Sense Printer Test Ch#");
  // The hub number comes from the address field: the low nine bits less 0360, so 0361 is hub 1 and
  // 0371 is hub 9. The mask drops the channel digits. If the channel has no printer of the
  // expected type, the impulse is dropped and the program goes on.
  CIN(IxSensLS, 51, "D+0760.CC361", 9, "X.", "SPRc", "Sense Printer Ch# Hub %");
  // With a punch on the channel this does nothing and does not skip. Without one it ends in
  // itab::What, unlike the printer row above, which passes quietly.
  CIN(IxSensLS, 61, "D+0760.CC341", 1, "X.", "SPUc", "Sense Punch Ch# Hub %");
  // The test also turns the light off, after saving its state as the skip. Testing a lit light
  // twice in a row therefore skips the first time only.
  DIN(IxSensLS, 31, "L-0760.00141", 0, "X.", "SLT1", "Sense Light 1 Test");
  DIN(IxSensLS, 32, "L-0760.00142", 0, "X.", "SLT2", "Sense Light 2 Test");
  DIN(IxSensLS, 33, "L-0760.00143", 0, "X.", "SLT3", "Sense Light 3 Test");
  DIN(IxSensLS, 34, "L-0760.00144", 0, "X.", "SLT4", "Sense Light 4 Test");
  // There is no light behind subcode 35: it changes nothing and does not skip.
  DIN(IxSensLS, 35, "L-0760.00145", 0, "X.", "SLT5", "Sense Light 5 Test");
  // I/O tests.
  CIN(IxTestIO, 1, "C+0760.CC000", 0, "X.", "BTTc", "Beginning of Tape Test Ch#");
  CIN(IxTestIO, 2, "C-0760.CC000", 0, "X.", "ETTc", "End of Tape Test Ch#");
  DIN(IxTestIO, 3, "L+0760.00005", 0, "XI", "IOT", "I/O Check Test");
  // Tests and skips.
  DIN(IxTestSO, 1, "L-0760.00001", 0, "X.", "PBT", "P Bit Test");
  DIN(IxTestSO, 2, "L+0760.00001", 0, "X.", "LBT", "Low Order Bit Test");
  DIN(IxTestSO, 3, "L+0760.00012", 0, "X.", "DCT", "Divide Check Test");
  DIN(IxTestSO, 4, " +0520.00000", 0, "XI", "ZET", "Storage Zero Test (%%%%%%%%%%%%)");
  DIN(IxTestSO, 5, " -0520.00000", 0, "XI", "NZT", "Storage Not Zero Test (%%%%%%%%%%%%)");
  // Compare.
  DIN(IxCompar, 1, " +0340.00000", 0, "XI", "CAS", "Compare AC with Storage (%%%%%%%%%%%%)");
  DIN(IxCompar, 2, " -0340.00000", 0, "XI", "LAS", "Logical Compare AC with Storage (%%%%%%%%%%%%)");
  // Transfers on channel conditions.
  CIN(IxChnXfr, 1, "A+0060.00000", 0, "XI", "TCOc", "Transfer on Channel # Operating to @@@@@");
  CIN(IxChnXfr, 2, "A-0060.00000", 0, "XI", "TCNc", "Transfer on Channel # Not Operating to @@@@@");
  // The redundancy-check transfers do not follow the channel pattern: the
  // machine's codes for channels C to H are 0024, 0026 and 0027.
  DIN(IxChnXfr, 3, " +0022.00000", 1, "XI", "TRCA", "Transfer on Channel A Redundancy Check to @@@@@");
  // The eight rows share subcode 3 and are told apart by the fourth argument, 1 for channel A up
  // to 8 for H. Neighbouring channels share a number, with plus for the first and minus for the
  // second.
  DIN(IxChnXfr, 3, " -0022.00000", 2, "XI", "TRCB", "Transfer on Channel B Redundancy Check to @@@@@");
  DIN(IxChnXfr, 3, " +0024.00000", 3, "XI", "TRCC", "Transfer on Channel C Redundancy Check to @@@@@");
  DIN(IxChnXfr, 3, " -0024.00000", 4, "XI", "TRCD", "Transfer on Channel D Redundancy Check to @@@@@");
  DIN(IxChnXfr, 3, " +0026.00000", 5, "XI", "TRCE", "Transfer on Channel E Redundancy Check to @@@@@");
  DIN(IxChnXfr, 3, " -0026.00000", 6, "XI", "TRCF", "Transfer on Channel F Redundancy Check to @@@@@");
  DIN(IxChnXfr, 3, " +0027.00000", 7, "XI", "TRCG", "Transfer on Channel G Redundancy Check to @@@@@");
  DIN(IxChnXfr, 3, " -0027.00000", 8, "XI", "TRCH", "Transfer on Channel H Redundancy Check to @@@@@");
  CIN(IxChnXfr, 4, "B+0030.00000", 0, "XI", "TEFc", "Transfer on Channel # End of File to @@@@@");
  // Index registers.
  DIN(IxIdxReg, 1, "L-0760.00016", 0, "X.", "EMTM", "Enter Multiple Tag Mode");
  // The two mode switches lie outside the subcodes listed in LoadsX, so they take effect even
  // though their tag is 0.
  DIN(IxIdxReg, 2, "L+0760.00016", 0, "X.", "LMTM", "Leave Multiple Tag Mode");
  // The complement is taken within 15 bits: an index of 3 gives 077775 octal, and 0 stays 0. The
  // whole AC is replaced, not just its address part.
  DIN(IxIdxReg, 3, " +0756.00000", 0, "..", "PCA", "Place Complement of Index $ in Address");
  DIN(IxIdxReg, 4, " -0756.00000", 0, "..", "PCD", "Place Complement of Index $ in Decrement");
  // Only the address part of the storage word changes. The word is read, masked and written back,
  // so its prefix, decrement and tag survive.
  DIN(IxIdxReg, 5, " +0636.00000", 0, "..", "SCA", "Store Complement of Index $ in Address @@@@@");
  DIN(IxIdxReg, 6, " -0636.00000", 0, "..", "SCD", "Store Complement of Index $ in Decr @@@@@");
  // Subcodes 7 to 14, 17 and 18 load an index register, and IxIdxReg returns at once for them when
  // the tag is 0, before any storage reference. A new load must be added to LoadsX to behave the
  // same.
  DIN(IxIdxReg, 7, " +0534.00000", 0, "..", "LXA", "Load Index $ from Address of @@@@@");
  DIN(IxIdxReg, 8, " +0535.00000", 0, "..", "LAC", "Load Complement of Address in Index $");
  DIN(IxIdxReg, 9, " -0534.00000", 0, "..", "LXD", "Load Index $ from Decrement of @@@@@");
  DIN(IxIdxReg, 10, " -0535.00000", 0, "..", "LDC", "Load Complement of Decrement in Index $");
  // The address field itself is the value, with no storage reference: an address of 5 loads 5 here
  // and 077773 through AXC.
  DIN(IxIdxReg, 11, " +0774.00000", 0, "..", "AXT", "Address to Index $ True (@@@@@)");
  DIN(IxIdxReg, 12, " -0774.00000", 0, "..", "AXC", "Address to Index $ Complemented (@@@@@)");
  DIN(IxIdxReg, 13, " +0734.00000", 0, "..", "PAX", "Place Address in Index $");
  DIN(IxIdxReg, 14, " +0737.00000", 0, "..", "PAC", "Place Complement of Address in Index $");
  // This is not an index load, so a tag of 0 does not stop it and the AC is still overwritten.
  DIN(IxIdxReg, 15, " +0754.00000", 0, "..", "PXA", "Place Index $ in Address");
  DIN(IxIdxReg, 16, " -0754.00000", 0, "..", "PXD", "Place Index $ in Decrement");
  DIN(IxIdxReg, 17, " -0734.00000", 0, "..", "PDX", "Place Decrement in Index $");
  DIN(IxIdxReg, 18, " -0737.00000", 0, "..", "PDC", "Place Complement of Decrement in Index $");
  DIN(IxIdxReg, 19, " +0634.00000", 0, "..", "SXA", "Store Index $ in Address of @@@@@");
  DIN(IxIdxReg, 20, " -0634.00000", 0, "..", "SXD", "Store Index $ in Decrement of @@@@@");
  // Logical operations.
  DIN(IxLogicO, 1, " -0501.00000", 0, "XI", "ORA", "OR to Accumulator (%%%%%%%%%%%%)");
  // The result goes to storage only and the AC is left as it was. Cutting to 36 bits drops Q,
  // while P lands in the word's sign position.
  DIN(IxLogicO, 2, " -0602.00000", 0, "XI", "ORS", "OR to Storage @@@@@ (%%%%%%%%%%%%)");
  // The result is cut to 36 bits and set with a plus sign, so Q and the old AC sign are lost. ORA
  // instead keeps Q and leaves the sign alone.
  DIN(IxLogicO, 3, " -0320.00000", 0, "XI", "ANA", "AND to Accumulator (%%%%%%%%%%%%)");
  DIN(IxLogicO, 4, " +0320.00000", 0, "XI", "ANS", "AND to Storage @@@@@ (%%%%%%%%%%%%)");
  DIN(IxLogicO, 5, " +0322.00000", 0, "XI", "ERA", "Exclusive OR to Accumulator (%%%%%%%%%%%%)");
  // Q, P and bits 1 to 35 are all inverted, so doing it twice restores the AC.
  DIN(IxLogicO, 6, "L+0760.00006", 0, "X.", "COM", "Complement Magnitude");
  DIN(IxLogicO, 7, "L+0760.00000", 0, "X.", "CLM", "Clear Magnitude");
  DIN(IxLogicO, 8, "L+0760.00002", 0, "X.", "CHS", "Change Sign");
  DIN(IxLogicO, 9, "L+0760.00003", 0, "X.", "SSP", "Set Sign Plus");
  DIN(IxLogicO, 10, "L-0760.00003", 0, "X.", "SSM", "Set Sign Minus");
  // Indicator register.
  DIN(IxSnsInd, 1, " +0044.00000", 0, "..", "PAI", "Place AC in Indicators");
  // The leftmost indicator arrives in P, not in the AC sign, which is set to plus.
  DIN(IxSnsInd, 2, " -0046.00000", 0, "..", "PIA", "Place Indicators in AC");
  DIN(IxSnsInd, 3, " +0441.00000", 0, "XI", "LDI", "Load Indicators (%%%%%%%%%%%%)");
  DIN(IxSnsInd, 4, " +0604.00000", 0, "XI", "STI", "Store Indicators to @@@@@");
  DIN(IxSnsInd, 5, " +0043.00000", 0, "..", "OAI", "OR AC to Indicators");
  DIN(IxSnsInd, 6, " +0442.00000", 0, "XI", "OSI", "OR Storage to Indicators (%%%%%%%%%%%%)");
  // The mask is the right half of the instruction word itself, moved to the left half for this row
  // and used in place for SIR. The same holds for the reset, invert and test rows on half words.
  DIN(IxSnsInd, 7, " -0055.00000", 0, "..", "SIL", "Set Indicators of Left Half @@@@@");
  DIN(IxSnsInd, 8, " +0055.00000", 0, "..", "SIR", "Set Indicators of Right Half @@@@@");
  // A 1 in the AC turns the matching indicator off and a 0 leaves it: indicators 7 with AC 5
  // become 2.
  DIN(IxSnsInd, 9, " -0042.00000", 0, "..", "RIA", "Reset Indicators from AC");
  DIN(IxSnsInd, 10, " +0445.00000", 0, "XI", "RIS", "Reset Indicators from Storage (%%%%%%%%%%%%)");
  DIN(IxSnsInd, 11, " -0057.00000", 0, "..", "RIL", "Reset Indicators of Left Half @@@@@");
  DIN(IxSnsInd, 12, " +0057.00000", 0, "..", "RIR", "Reset Indicators of Right Half @@@@@");
  DIN(IxSnsInd, 13, " +0041.00000", 0, "..", "IIA", "Invert Indicators from AC");
  DIN(IxSnsInd, 14, " +0440.00000", 0, "XI", "IIS", "Invert Indicators from Storage (%%%%%%%%%%%%)");
  DIN(IxSnsInd, 15, " -0051.00000", 0, "..", "IIL", "Invert Indicators of Left Half @@@@@");
  DIN(IxSnsInd, 16, " +0051.00000", 0, "..", "IIR", "Invert Indicators of Right Half @@@@@");
  DIN(IxTTMXfr, 18, " +0042.00000", 0, "XI", "TIO", "Transfer if Indicators On to @@@@@");
  DIN(IxTTMXfr, 19, " +0046.00000", 0, "XI", "TIF", "Transfer if Indicators Off to @@@@@");
  // The tests against a storage word go to IxTestSO, whereas the half-word tests below stay in
  // IxSnsInd and return their skip from IndicatorOp.
  DIN(IxTestSO, 6, " +0446.00000", 0, "XI", "ONT", "On Test for Indicators (%%%%%%%%%%%%)");
  DIN(IxTestSO, 7, " +0444.00000", 0, "XI", "OFT", "Off Test for Indicators (%%%%%%%%%%%%)");
  // Skips when all masked indicators are on, and LFT when all are off. With mask 5, indicators 7
  // satisfy LNT, 2 satisfy LFT and 4 satisfy neither. An empty mask satisfies both.
  DIN(IxSnsInd, 17, " -0056.00000", 0, "..", "LNT", "Left Half Indicators On Test @@@@@");
  DIN(IxSnsInd, 18, " +0056.00000", 0, "..", "RNT", "Right Half Indicators On Test @@@@@");
  DIN(IxSnsInd, 19, " -0054.00000", 0, "..", "LFT", "Left Half Indicators Off Test @@@@@");
  DIN(IxSnsInd, 20, " +0054.00000", 0, "..", "RFT", "Right Half Indicators Off Test @@@@@");
  // Convert by table lookup.
  DIN(IxConvrt, 1, " +0114.00000", 0, "..", "CVR", "Convert by Replacement from AC @@@@@");
  DIN(IxConvrt, 2, " -0154.00000", 0, "..", "CRQ", "Convert by Replacement from MQ @@@@@");
  DIN(IxConvrt, 3, " -0114.00000", 0, "..", "CAQ", "Convert by Addition from MQ @@@@@");
  // Select and tape motion.
  DIN(IxInpOut, 1, " +0762.00000", 0, "X.", "RDS", "Read Select device=@@@@@");
  DIN(IxInpOut, 2, " +0766.00000", 0, "X.", "WRS", "Write Select device=@@@@@");
  DIN(IxInpOut, 3, " +0764.00000", 0, "X.", "BSR", "Backspace Record device=@@@@@");
  DIN(IxInpOut, 4, " -0764.00000", 0, "X.", "BSF", "Backspace File device=@@@@@");
  DIN(IxInpOut, 5, " +0770.00000", 0, "X.", "WEF", "Write End of File device=@@@@@");
  DIN(IxInpOut, 6, " +0772.00000", 0, "X.", "REW", "Rewind device=@@@@@");
  DIN(IxInpOut, 7, " -0772.00000", 0, "X.", "RUN", "Rewind and Unload device=@@@@@");
  DIN(IxInpOut, 8, " +0776.00000", 0, "..", "SDN", "Set Density device=@@@@@");
  // Channel reset-and-load, load and store.
  CIN(IxIOTran, 1, "C+0760.CC352", 0, "X.", "RDCc", "Reset Data Channel #");
  CIN(IxIOTran, 2, "B+0640.00000", 0, "XI", "SCHA", "Store Channel # to @@@@@");
  CIN(IxIOTran, 3, "B+0540.00000", 0, "XI", "RCHA", "Reset and Load Channel # from @@@@@");
  CIN(IxIOTran, 4, "B+0544.00000", 0, "XI", "LCHA", "Load Channel # from @@@@@");
  // Channel traps.
  DIN(IxChTrap, 1, " +0564.00000", 0, "XI", "ENB", "Enable from Y");
  DIN(IxChTrap, 2, "L+0760.00014", 0, "X.", "RCT", "Restore Channel Traps");
  DIN(IxTTMXfr, 30, " -0021.00000", 0, "XI", "ESNT", "Enter Storage Nullification and Transfer");
  DIN(IxTTMXfr, 31, "L-0760.00010", 0, "X.", "LSNM", "Leave Storage Nullification Mode");
  // Trap mode controls.
  DIN(IxSysCom, 1, "L-0760.00005", 0, "X.", "ESTM", "Enter Select Trap Mode");
  DIN(IxSysCom, 2, "L-0760.00006", 0, "X.", "ECTM", "Enter Copy Trap Mode");
  DIN(IxSysCom, 3, "L-0760.00002", 0, "X.", "EFTM", "Enter Floating Trap Mode");
  DIN(IxSysCom, 4, "L-0760.00004", 0, "X.", "LFTM", "Leave Floating Trap Mode");
  // Further operation codes that execute like named instructions.
  DIN(IxMulDiv, 4, " +0205.00000", 0, "X.", "VLM!", "??? Variable Length Multiply by @@@@@");
  DIN(IxMulDiv, 8, " +0227.00000", 0, "X.", "VDP!", "??? Variable Length Divide or Proceed by @@@@@");
  DIN(IxContrl, 1, "L+0760.00041", 0, "..", "NOP!", "NOP according to 9M71B Diagnostic");
  DIN(IxContrl, 1, "L+0760.00101", 0, "..", "NOP!", "\"\"");
  DIN(IxContrl, 1, "L+0760.00341", 0, "..", "NOP!", "\"\"");
  // Despite the name, this runs as IxContrl subcode 1, the same as NOP, and never reaches SenseOp,
  // so no sense light changes.
  DIN(IxContrl, 1, "L+0760.00145", 0, "X.", "SLN5", "\"\"");
  DIN(IxContrl, 1, "L+0760.00146", 0, "X.", "SLN6", "\"\"");
  DIN(IxContrl, 1, "L+0760.00147", 0, "X.", "SLN7", "\"\"");
  // With the rows that follow, -0114 to -0117 all run subcode 3 and +0114 to +0117 all run subcode
  // 1. The last two bits of the code make no difference, but the sign does.
  DIN(IxConvrt, 3, " -0115.00000", 0, "..", "CAQ!", "Convert by Addition from MQ @@@@@");
  DIN(IxConvrt, 3, " -0116.00000", 0, "..", "CAQ!", "Convert by Addition from MQ @@@@@");
  DIN(IxConvrt, 3, " -0117.00000", 0, "..", "CAQ!", "Convert by Addition from MQ @@@@@");
  DIN(IxConvrt, 1, " +0115.00000", 0, "..", "CVR", "Convert by Replacement from AC @@@@@");
  DIN(IxConvrt, 1, " +0116.00000", 0, "..", "CVR", "Convert by Replacement from AC @@@@@");
  DIN(IxConvrt, 1, " +0117.00000", 0, "..", "CVR", "Convert by Replacement from AC @@@@@");
}

}  // namespace orvix::itab
