// The operation codes the tests' programs are written with, as the
// machine's instruction words hold them in bits S,1-11 (a minus sign is 04000).
#pragma once

namespace orvix::test::op {

// The leading zero makes each number octal, so TRA = 00020 is 16 and not 20; a new code written
// without it would be a different operation. The values rise from here to the end of the list and
// no two are equal, which makes a doubled or mistyped code easy to spot.
constexpr int HTR = 00000, TRA = 00020, TTR = 00021, TRCA = 00022, TEFA = 00030, TLQ = 00040;
constexpr int IIA = 00041, TIO = 00042, OAI = 00043, PAI = 00044, TIF = 00046, IIR = 00051;
constexpr int RFT = 00054, SIR = 00055, RNT = 00056, RIR = 00057, TCOA = 00060, TCOB = 00061;
constexpr int TSX = 00074, TZE = 00100, CVR = 00114, TPL = 00120, XCA = 00131, TOV = 00140;
constexpr int TQO = 00161, TQP = 00162, MPY = 00200, VLM = 00204, VLM2 = 00205, DVH = 00220;
constexpr int DVP = 00221, VDH = 00224, VDP = 00225, VDP2 = 00227, FDH = 00240, FDP = 00241;
constexpr int FMP = 00260, DFMP = 00261, FAD = 00300, DFAD = 00301, FSB = 00302, DFSB = 00303;
constexpr int FAM = 00304, DFAM = 00305, FSM = 00306, DFSM = 00307, ANS = 00320, ERA = 00322;
constexpr int CAS = 00340, ACL = 00361, ADD = 00400, ADM = 00401, SUB = 00402, HPR = 00420;
constexpr int IIS = 00440, LDI = 00441, OSI = 00442, DLD = 00443, OFT = 00444, RIS = 00445;
// CLA is 00500 and CAL further down is 04500: they share the digits 500 and differ in the sign bit
// alone, so the sign must never be dropped when a code is packed into a word.
constexpr int ONT = 00446, CLA = 00500, CLS = 00502, ZET = 00520, XEC = 00522, LXA = 00534;
constexpr int LAC = 00535, RCHA = 00540, RCHC = 00541, LCHA = 00544, LDQ = 00560, ENB = 00564;
constexpr int STZ = 00600, STO = 00601, SLW = 00602, STI = 00604, STA = 00621, STD = 00622;
constexpr int STT = 00625, STP = 00630, SXA = 00634, SCA = 00636, SCHA = 00640, PAX = 00734;
constexpr int PAC = 00737, PXA = 00754, PCA = 00756, LONG = 00760, NOP = 00761, RDS = 00762;
constexpr int LLS = 00763, BSR = 00764, LRS = 00765, WRS = 00766, ALS = 00767, WEF = 00770;
// The codes with a minus sign start in this line with ESNT, 04000 + 021, which without the sign
// would be TTR. Apart from the sign each value stays below 01000, so bits 1 and 2 are zero in all
// of them.
constexpr int ARS = 00771, REW = 00772, AXT = 00774, SDN = 00776, ESNT = 04021, RIA = 04042;
constexpr int PIA = 04046, IIL = 04051, LFT = 04054, SIL = 04055, LNT = 04056, RIL = 04057;
constexpr int TCNA = 04060, TNZ = 04100, CAQ = 04114, TMI = 04120, XCL = 04130, TNO = 04140;
constexpr int CRQ = 04154, MPR = 04200, DFDH = 04240, DFDP = 04241, UFM = 04260, DUFM = 04261;
constexpr int UFA = 04300, DUFA = 04301, UFS = 04302, DUFS = 04303, UAM = 04304, DUAM = 04305;
constexpr int USM = 04306, DUSM = 04307, ANA = 04320, LAS = 04340, SBM = 04400, CAL = 04500;
constexpr int ORA = 04501, NZT = 04520, LXD = 04534, LDC = 04535, RCHB = 04540, STQ = 04600;
constexpr int ORS = 04602, DST = 04603, SLQ = 04620, STL = 04625, SXD = 04634, SCD = 04636;
constexpr int PDX = 04734, PDC = 04737, PXD = 04754, PCD = 04756, LGL = 04763, BSF = 04764;
constexpr int LGR = 04765, RUN = 04772, RQL = 04773, AXC = 04774;

}  // namespace orvix::test::op
