/*
 * Moves words between core and the units, one step at a time. SelectDevice readies a unit and its
 * times, LoadChannelCommand unpacks a command word into the registers, and each OperateRD or
 * OperateWR call then moves a word, waits out a gap or finishes the command. A finished command
 * leads to the next one, to the command of a waiting LCH, or to a stop. WordReg counts the words
 * left, and Due holds the processor cycle at which the next step comes.
 */
#include "channels/XChanDevs.h"

#include <algorithm>
#include <cstdio>

#include "channels/CharCodes.h"
#include "channels/DevLST.h"
#include "channels/DevPUN.h"
#include "channels/DevRDR.h"
#include "channels/DevTAP.h"
#include "channels/UnitTiming.h"
#include "tracing/Errors.h"
#include "base/Hooks.h"
#include "processor/FCoreView.h"
#include "processor/XCPU.h"
#include "tracing/TraceLog.h"

namespace orvix::chan {

using codes::IntToOct;
using trace::Recorded;

// ---------------------------------------------------------------- commands

void SetupCommands() {
  // A row's index becomes its Opcode, so the rows must stay in code order: IOCD is 0, TCH 1, IOST
  // 7.
  static const struct {
    const char* Mnemonic;
    const char* Desc;
  } Table[MaxComd] = {
      {"IOCD", "I/O Under Count Control and Disconnect"},
      {"TCH", "Transfer in Channel"},
      {"IORP", "I/O of a Record and Proceed"},
      {"IORT", "I/O of a Record and Transfer"},
      {"IOCP", "I/O Under Count Control and Proceed"},
      {"IOCT", "I/O Under Count Control and Transfer"},
      {"IOSP", "I/O Until Signal, then Proceed"},
      {"IOST", "I/O Until Signal, then Transfer"},
  };
  for (int OC = 0; OC < MaxComd; ++OC)
    Commands[OC] = {static_cast<uint8_t>(OC), Table[OC].Mnemonic, Table[OC].Desc};
  LastComd = MaxComd;
}

// Looks only at the LastComd entries filled so far, so before SetupCommands has run each code
// comes out as unknown.
std::string ComdMnemonic(int OC) {
  for (int I = 0; I < LastComd; ++I)
    if (Commands[I].Opcode == OC) return Commands[I].Mnemonic + " " + Commands[I].Desc;
  return "???? Unknown Command Code";
}

// ---------------------------------------------------------------- a channel

std::unique_ptr<TDevice> TChannel::MakeDevice(TDevType DT, uint8_t UN) {
  // The channel number sits above the low nine bits. Tape unit 3 on channel 1 gets 512 + 0200 + 3
  // = 01203; UN counts for tapes only.
  const int32_t Base = ChanNum * 512;
  std::unique_ptr<TDevice> D;
  switch (DT) {
    case DT711:
      D = std::make_unique<TDevRDR>(this, Base + DARDR);
      break;
    case DT716:
      D = std::make_unique<TDevLST>(this, Base + DALST);
      break;
    case DT729:
      D = std::make_unique<TDevTAP>(this, Base + DATAP + UN);
      break;
    case DT721:
      D = std::make_unique<TDevPUN>(this, Base + DAPUN);
      break;
    default:
      Error(*Mach, "Unknown device type " + std::to_string(DT));
  }
  return D;
}

// Clears the select's times as well as the registers. RCH calls ResetRegisters alone, because the
// command it loads still needs the Due that the select set.
void TChannel::ResetChannel() {
  ResetRegisters();
  SelectWaiting = GapPending = false;
  Due = RchBy = SelectEnds = 0;
  RecWord = 0;
}

void TChannel::ResetRegisters() {
  ComdReg = 0;
  WordReg = AddrReg = LocnReg = 0;
  DataReg = 0;
  NonXmit = Active = TrapCtrlInd = LchTrapEnab = TckTrapEnab = EofTrapEnab = false;
  BIChnAct_Ctr = BIChnTrp_Ctr = BIChnLch_Ctr = BIChnTck_Ctr = BIChnEOF_Ctr = LampHoldCount;
  // Resets the channel's units, selected or not, but leaves CurDevice, so an RCH still finds the
  // unit of its select.
  for (auto& D : Mach->Registry.DevicesList)
    if (D->Channel == this) D->ResetDevice();
}

// DV must not be null. A failed select leaves the old times alone and SelectWaiting off.
void TChannel::SelectDevice(TDevice* DV, bool WR) {
  // A select that no RCH followed ends with the next one.
  if (CurDevice && CurDevice->Selected) CurDevice->DeviceStop();
  CurDevice = DV;
  // (Timed from where the unit stands before the select moves it.)
  const int64_t Start = StartCycles(*DV, WR), Window = RchWindowCycles(*DV, WR);
  DV->Selected = DV->DeviceSelect(WR);
  // RCH compares this with its own channel number and sets the I/O check when they differ. After a
  // failed select it is 0, which no channel has.
  Mach->Registry.CurChanNum = DV->Selected ? ChanNum : 0;
  SelectWaiting = DV->Selected;
  if (SelectWaiting) {
    // For a tape read away from the load point the first word is due 12 ms from now and the RCH
    // must come within 3 ms; at the load point it is 25 ms and 20 ms.
    Due = SelectEnds = Mach->Proc.Cycles + Start;
    RchBy = Mach->Proc.Cycles + Window;
    RecWord = 0;
    GapPending = false;
  }
  DV->UpdateStatus();
  if (Recorded(*Mach, trace::TIDEV)) {
    int32_t P = DV->DataPosn();
    if (!WR && P > 0) --P;
    std::string S = WR ? "(WRS)" : "(RDS)";
    if (DV->IsTape())
      S = DV->Selected ? "Device Selected " + S + " at " + std::to_string(P)
                       : "Device Select " + S + " Failed at " + std::to_string(P);
    else
      S = DV->Selected ? "Device Selected " + S + " " : "Device Select " + S + " Failed";
    trace::Trace(*Mach, trace::TIDEV, DevPrefix(*DV) + " " + S);
  }
  LchInd = false;
}

// Reads the command at CA and makes it the current one. PrevLReg keeps CA for error messages, and
// LocnReg points at the next location, where the proceeding commands go on.
void TChannel::LoadChannelCommand(int32_t CA) {
  const TWord CW = core::GetCore(*Mach, CA);
  ComdReg = static_cast<uint8_t>((CW & COpCMask) >> COpCShft);
  WordReg = static_cast<int32_t>((CW & COpWMask) >> COpWShft);
  AddrReg = static_cast<int32_t>(CW & AddrMask);
  NonXmit = (CW & COpNMask) != 0;
  // With the flag on, the address is replaced once by the address part of the word it points to.
  // IOCP and IOSP with a count above zero ignore the flag.
  if ((CW & COpFMask) && !((ComdReg == CCIOCP || ComdReg == CCIOSP) && WordReg > 0))
    AddrReg = static_cast<int32_t>(core::GetCore(*Mach, AddrReg) & AddrMask);
  WordCnt = WordReg;
  if (Recorded(*Mach, trace::TICCW)) {
    if (ComdReg == CCTCH) {
      trace::Trace(*Mach, trace::TICCW, IntToOct(CA, 5) + " " + ComdMnemonic(CCTCH) + " to " +
                                     IntToOct(AddrReg, 5));
    } else {
      const std::string Unit = CurDevice ? CurDevice->DevAdrString() : std::string();
      trace::Trace(*Mach, trace::TICCW, IntToOct(CA, 5) + " " + ComdMnemonic(ComdReg) + "  WordCount=" +
                                     std::to_string(WordReg) + "  CUU=" + Unit);
      trace::Trace(*Mach, trace::TICCW, "      CCW=" + IntToOct(CW, 12) + " Address=" +
                                     IntToOct(AddrReg, 5) + " WordCount=" + std::to_string(WordReg) +
                                     " (" + IntToOct(WordReg, 5) + ")" +
                                     (NonXmit ? " No Transmit" : ""));
    }
  }
  PrevLReg = CA;
  LocnReg = CA + 1;
  core::GetCore(*Mach, LocnReg);
  // With Due at 6000, an RCH at cycle 2000 leaves it there, while one at 7000 moves it to 7000. On
  // an active channel Due stays as it is, so chained commands keep the unit's word spacing.
  if (!Active) Due = std::max(Due, Mach->Proc.Cycles);  // the first word comes when the unit is ready
  Active = true;
  SelectWaiting = false;
}

// The processor waits for one channel at a time, so ChanWait alone does not tell that the waiting
// LCH is for this one.
bool TChannel::LchWaits() const { return Mach->Proc.ChanWait && Mach->Proc.ChWCChan == ChanNum; }

TDevice& TChannel::StepDevice() {
  if (Mach->Registry.ChannelStop) Error(*Mach, "Channel Stop by Operator");
  if (!CurDevice)
    Error(*Mach, std::string("No unit selected on channel ") + Letter() + " for the channel command at " +
          IntToOct(PrevLReg, 5));
  return *CurDevice;
}

// A TCH moves no word and adds no word time to Due. After an end of file the channel stops instead
// of following it.
void TChannel::TransferInChannel(const TDevice& D) {
  if (D.FEndOfFile)
    StopChannel();
  else
    LoadChannelCommand(AddrReg);
}

void TChannel::UnhandledCommand() const {
  Error(*Mach, "Unhandled Channel Command: " + ComdMnemonic(ComdReg) + " at " + IntToOct(PrevLReg, 5));
}

namespace {
// The commands that end at the end of a record (card, tape record, print
// line); the others read or write on into the next one.
bool EndsAtRecord(uint8_t C) { return C == CCIORP || C == CCIORT || C == CCIOSP || C == CCIOST; }
// The commands that end the record when their count reaches zero (a read
// skips the rest of it, a write ends it): those that disconnect or wait for
// the record's end, and IOCT and IOST when no LCH waits to go on with it.
bool EndsRecordAtZero(uint8_t C, bool LchWaits) {
  // IOCP and IOSP are left out: the command after them takes up the same record where they
  // stopped.
  return C == CCIOCD || C == CCIORP || C == CCIORT || ((C == CCIOCT || C == CCIOST) && !LchWaits);
}
// The commands that go on with the command in the next location.
bool Proceeds(uint8_t C) { return C == CCIOCP || C == CCIORP || C == CCIOSP; }
}  // namespace

// RecWord is raised first, since WordCycles numbers words from 1. On the card reader word 1 adds
// 400 microseconds, word 2 adds 10,000, and word 24 adds 6,500 to the card's end. RecordEnded must
// come last because it sets the count back to 0.
void TChannel::WordMoved(const TDevice& D, bool Ended) {
  Due += WordCycles(D, ++RecWord);
  if (Ended) RecordEnded();
}

// The gap is only noted here. Its time is added when another word is wanted, so a channel that
// disconnects doesn't wait for it.
void TChannel::RecordEnded() {
  RecWord = 0;
  GapPending = true;
}

// True means this step went on the gap: the caller returns without moving a word, and the step at
// the later Due moves it.
bool TChannel::WaitForGap(const TDevice& D) {
  if (!GapPending) return false;
  GapPending = false;
  Due += RecordGapCycles(D);
  return true;
}

// Left on, the end-of-record flag would make OperateRD finish a following IORP at once, before it
// had read a word.
void TChannel::SkipRestOfRecord(TDevice& D) {
  D.MoveToEndOfRecord();
  RecordEnded();
  // A command that goes on starts on the next record.
  if (ComdReg == CCIORP || (ComdReg == CCIORT && LchWaits())) D.SetEndOfRec(false);
}

void TChannel::CommandEnded() {
  if (ComdReg == CCIOCD)
    StopChannel();
  else if (Proceeds(ComdReg))
    LoadChannelCommand(LocnReg);
  else
    ComdTransfer();
}

// Does one step of a read. The last word and the end of its command are separate steps, so the
// command ends only after that word's time has passed.
void TChannel::OperateRD() {
  TDevice& D = StepDevice();
  if (ComdReg == CCTCH) return TransferInChannel(D);
  if (ComdReg > CCIOST) UnhandledCommand();
  // Tested before the count, so a short record ends the command: an IORP of 10 words on a 6-word
  // record finishes here with 4 words left over.
  if (D.FEndOfRec && EndsAtRecord(ComdReg)) {
    D.SetEndOfRec(false);
    return CommandEnded();
  }
  if (WordReg != 0) {
    // A tape mark ends the read before the word is asked for; past the last
    // record there is no next one to read on into.
    if (TestEndOfFile() || (D.FEndOfRec && D.TestEndOfData())) return StopChannel();
    if (WaitForGap(D)) return;
    return ReadTransfer();
  }
  // A command loaded with a count of 0 also comes here, without having moved a word.
  if (EndsRecordAtZero(ComdReg, LchWaits())) {
    // A tape mark where the record to skip would begin ends the read as it
    // ends a transfer: end of file, nothing skipped past it.
    if (!D.FEndOfRec && TestEndOfFile()) return StopChannel();
    SkipRestOfRecord(D);
  }
  CommandEnded();
}

// Mirrors OperateRD, but a count of zero ends the record by writing its end. On tape an IOCP of 3
// words followed by an IOCD of 4 makes one record of 7 words.
void TChannel::OperateWR() {
  TDevice& D = StepDevice();
  if (ComdReg == CCTCH) return TransferInChannel(D);
  if (ComdReg > CCIOST) UnhandledCommand();
  if (D.FEndOfRec && EndsAtRecord(ComdReg)) {
    D.SetEndOfRec(false);  // the card or line is full
    return CommandEnded();
  }
  if (WordReg != 0) return WaitForGap(D) ? void() : WriteTransfer();
  if (EndsRecordAtZero(ComdReg, LchWaits())) {
    D.WriteEndOfRecord();
    RecordEnded();
  }
  CommandEnded();
}

namespace {
// Pads with zeros to eight digits: 123 gives "00000123: ".
std::string Decimal8(int32_t P) {
  char Buf[24];
  std::snprintf(Buf, sizeof Buf, "%8.8d: ", P);
  return Buf;
}

// The record and file flags of a data trace line: " Rf " and the like.
std::string TransferFlags(TDevice& D) {
  // Position 1 is for the record and 2 for the file. The tests for a beginning come last, so a
  // small letter replaces a capital.
  std::string S = " .. ";
  if (!D.IsTape()) return S;  // records and files are the tape's
  if (D.TestEOR() || D.TestEndOfData()) S[1] = 'R';
  if (D.TestBOR()) S[1] = 'r';
  if (D.TestEOF()) S[2] = 'F';
  if (D.TestBOF()) S[2] = 'f';
  return S;
}

std::string Counters(const TDevice& D) {
  return "  File " + std::to_string(D.FileNum) + "  Rec " + std::to_string(D.RecdNum) + "  Word " +
         std::to_string(D.WordNum);
}

// Expects to be called after the word is read, with P taken before it; CurrByte is then the byte
// at DataPosn() - 1, which shows whether a mark follows the word.
void TraceMarks(TDevice& D, int32_t P) {
  const uint8_t CB = D.CurrByte;
  const bool EndData = D.TestEndOfData();
  if (!((CB & 0x80) || CB == codes::FileMark || EndData)) return;
  const std::string Pre = DevPrefix(D);
  const std::string Here = std::to_string(D.DataPosn() - 1);
  const std::string T = Pre + " Last Word of File " + std::to_string(D.FileNum) + " Record " +
                        std::to_string(D.RecdNum) + " (Word " + std::to_string(D.WordNum) + ") at " +
                        std::to_string(P);
  if (CB == codes::FileMark) {
    trace::Trace(D.M, trace::TIDEV, T);
    trace::Trace(D.M, trace::TIDEV, Pre + " File Mark at " + Here);
  } else if ((CB & 0x80) && D.PeekByte(D.DataPosn() - 2) != codes::FileMark) {
    trace::Trace(D.M, trace::TIDEV, T);
    trace::Trace(D.M, trace::TIDEV, Pre + " Record Mark at " + Here);
  }
  if (EndData) trace::Trace(D.M, trace::TIDEV, Pre + " End Of Tape at " + Here);
}
}  // namespace

// Called only with a count above zero. P is taken before ReadWord moves the position, and is kept
// from going below 0.
void TChannel::ReadTransfer() {
  TDevice& D = *CurDevice;
  const int32_t P = D.DataPosn() > 0 ? D.DataPosn() - 1 : 0;
  DataReg = D.ReadWord();
  // At an end of file nothing is stored, and address, count and Due stay as they were;
  // TestEndOfFile finds the flag in a later step.
  if (D.FEndOfFile) return;
  if (Recorded(*Mach, trace::TIIOT) && (D.DevType == DT711 || D.DevType == DT716 || D.IsTape())) {
    std::string S = DevPrefix(D) + TransferFlags(D) + "Read " + Decimal8(P) + IntToOct(DataReg, 12) +
                    " to " + IntToOct(AddrReg, 5);
    if (D.IsTape())
      S += Counters(D) + "  Count=" + std::to_string(WordReg) + " (" + IntToOct(WordReg, 5) + ")";
    trace::Trace(*Mach, trace::TIIOT, S);
  }
  if (Recorded(*Mach, trace::TIDEV) && D.IsTape()) TraceMarks(D, P);
  // Without transmission the word is still read, counted and timed, and the address still
  // advances; only core stays unchanged.
  if (!NonXmit) {
    core::SetCore(*Mach, AddrReg, DataReg);
    Mach->Proc.CorTrcAdr = -1;
  }
  ++AddrReg;
  WordMoved(D, D.FEndOfRec);
  if (--WordReg == 0) D.UpdateStatus();
}

void TChannel::WriteTransfer() {
  TDevice& D = *CurDevice;
  DataReg = core::GetCore(*Mach, AddrReg);
  // Taken before WriteWord moves the position, so the trace shows where the word went.
  const int32_t P = D.DataPosn();
  D.WriteWord(DataReg);
  if (Recorded(*Mach, trace::TIIOT))
    trace::Trace(*Mach, trace::TIIOT, DevPrefix(D) + " Write at " + Decimal8(P) + IntToOct(AddrReg, 5) +
                                   "=" + IntToOct(DataReg, 12) + Counters(D) +
                                   " Count=" + std::to_string(WordReg) + " (" +
                                   IntToOct(WordReg, 5) + ") " + codes::WordDump(DataReg));
  ++AddrReg;
  WordMoved(D, D.FEndOfRec);
  if (--WordReg == 0) D.UpdateStatus();
}

// On tape the mark itself has to be read: ReadWord passes over it and raises FEndOfFile. For other
// units only a flag already raised counts. The channel's indicator is set for TEF to test.
bool TChannel::TestEndOfFile() {
  TDevice& D = *CurDevice;
  if (D.IsTape() && D.TestEOF()) D.ReadWord();
  if (!D.FEndOfFile) return false;
  if (Recorded(*Mach, trace::TIDEV))
    trace::Trace(*Mach, trace::TIDEV, DevPrefix(D) + " File Mark at " + std::to_string(D.DataPosn() - 2));
  D.Channel->SetEOFInd(true);
  return true;
}

// Active must go off before a waiting LCH's command is loaded, so that LoadChannelCommand treats
// it as a first command and sets Due no earlier than now.
void TChannel::StopChannel() {
  if (CurDevice) CurDevice->DeviceStop();
  Active = false;
  FinalChannelDelay = FinalChannelDelayReInit;
  if (LchWaits()) {
    LoadChannelCommand(Mach->Proc.ChWCAddr);
    Mach->Proc.ChanWait = false;
  }
}

// With an LCH waiting, its command follows without a stop: the unit is not stopped and Due runs
// on. Otherwise the channel stops and LchInd stays on until the next select.
void TChannel::ComdTransfer() {
  if (LchWaits()) {
    LoadChannelCommand(Mach->Proc.ChWCAddr);
    Mach->Proc.ChanWait = false;
    return;
  }
  StopChannel();
  LchInd = true;
}

void TChannel::SetEOFInd(bool Value) {
  // Setting the same value again is dropped, so the trace shows real changes only.
  if (FEOFInd == Value) return;
  FEOFInd = Value;
  if (Recorded(*Mach, trace::TICCW))
    trace::Trace(*Mach, trace::TICCW, std::string("Channel ") + Letter() + " EOF Indicator " +
                                   (Value ? "SET" : "RESET"));
}

std::string ChToLetter(int CN) {
  return CN >= 1 && CN <= 8 ? std::string(1, static_cast<char>('A' + CN - 1)) : "X";
}

int32_t TapeUnitAddress(const std::string& Name) {
  if (Name.size() != 2 || Name[0] < 'A' || Name[0] > 'H' || Name[1] < '0' || Name[1] > '9') return -1;
  const int U = Name[1] - '0';
  // "B3" gives 2 * 512 + 0200 + 3 = 02203, and "A0" gives 512 + 0200 + 10 = 01212.
  return (Name[0] - 'A' + 1) * 512 + DATAP + (U == 0 ? 10 : U);
}

std::string DevAddrToUnit(const TDevice* DV, int32_t DA) {
  if (!DV) return "";
  switch (DV->DevType) {
    case DT729:
      // The remainder turns unit 10 back into 0, so 01212 gives "A0". The card units and the
      // printer have fixed names, whatever their channel.
      return ChToLetter((DA >> 9) & 15) + std::to_string((DA & 017) % 10);
    case DT711:
      return "RDA";
    case DT716:
      return "PRA";
    case DT721:
      return "PUA";
    default:
      return "";
  }
}

}  // namespace orvix::chan
