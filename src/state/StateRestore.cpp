// The machine made again from a state document.
#include <algorithm>
#include <map>

#include "base/Sha256.h"
#include "channels/PrintOut.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/Hooks.h"
#include "processor/FCoreView.h"
#include "processor/XInstrDefine.h"
#include "processor/XInstrFloatPnt.h"
#include "state/MachineState.h"
#include "state/StateFields.h"
#include "state/StateSections.h"

namespace orvix::state {

namespace {

using TMedia = std::map<std::string, std::string>;  // unit name -> medium bytes

int64_t Octal(const std::string& S, const std::string& What) {
  if (S.empty() || S.size() > 12) throw EStateError(What + " is not an octal number: " + S);
  int64_t V = 0;
  for (const char C : S) {
    if (C < '0' || C > '7') throw EStateError(What + " is not an octal number: " + S);
    V = V * 8 + (C - '0');
  }
  return V;
}

std::vector<std::string> Words(const std::string& S) {
  std::vector<std::string> W;
  size_t At = 0;
  while (At < S.size()) {
    const size_t End = std::min(S.find(' ', At), S.size());
    if (End > At) W.push_back(S.substr(At, End - At));
    At = End + 1;
  }
  return W;
}

// The bytes of a medium the state names by its file, which must still be
// what it was when the state was saved.
std::string ReferencedMedium(const TStateSection& S) {
  const std::string& FN = S.Get("MediumFile");
  if (!FileExists(FN)) throw EStateError("the medium file \"" + FN + "\" of " + S.Name + " no longer exists");
  std::string B = ReadWholeFile(FN);
  if (static_cast<int64_t>(B.size()) != S.GetInt("MediumFileSize") || Sha256Hex(B) != S.Get("MediumSHA256"))
    throw EStateError("the medium file \"" + FN + "\" of " + S.Name + " has changed since the state was saved");
  return B;
}

// Every unit's medium, read and checked before the machine is touched.
TMedia ReadMedia(const TStateDocument& D) {
  TMedia M;
  for (const std::string& Name : Words(D.Find(SecUnits).Get("Units"))) {
    const TStateSection& S = D.Find(UnitSection(Name));
    const std::string& Kind = S.Get("Medium");
    if (Kind == MediumFile)
      M[Name] = MountedMedium(S.GetInt("DevType"), ReferencedMedium(S), S.Get("MediumFile"));
    else if (Kind == MediumEmbedded)
      M[Name] = S.GetBytes("MediumData");
    else
      throw EStateError("the medium of " + S.Name + " is kept in an unknown way: " + Kind);
  }
  return M;
}

void ApplyProcessor(const TStateDocument& D) {
  cpu::TProcessorState P;
  VisitProcessor(P, TFieldReader{D.Find(SecProcessor)});
  P.InstLimit = cpu::InstLimit;  // the run's, not the state's
  P.CurInst = itab::FastLookup(P.InstReg & 07777, P.OAdrReg & AddrMask);
  cpu::Proc = P;
  const TStateSection& F = D.Find(SecFloat);
  flt::SignSI = F.GetInt("SignSI") != 0;
  flt::CharSI = static_cast<int32_t>(F.GetInt("CharSI"));
  flt::FracSI = F.GetInt("FracSI");
}

void ApplyCore(const TStateSection& S) {
  const int64_t Size = S.GetInt("CoreSize");
  if (Size < 4096 || Size > MaxCore || Size % 4096 != 0)
    throw EStateError("the core size is not one of the machine's: " + std::to_string(Size));
  core::CoreSize = static_cast<int32_t>(Size);
  core::CoreWrap = core::CoreSize - 1;
  std::fill(std::begin(core::Core), std::end(core::Core), 0);
  for (const TStateItem& I : S.Items) {
    if (I.Name == "CoreSize") continue;
    const int64_t A = Octal(I.Name, "A core address");
    const std::vector<std::string> W = Words(I.Value);
    if (A % WordsPerCoreItem != 0 || A + WordsPerCoreItem > Size || W.size() != WordsPerCoreItem)
      throw EStateError("the core line at " + I.Name + " is damaged");
    for (int K = 0; K < WordsPerCoreItem; ++K) core::Core[A + K] = Octal(W[K], "A core word") & WD36Mask;
  }
}

chan::TDevice* FindUnit(int32_t DA) {
  for (const auto& U : chan::DevicesList)
    if (U->DevAddr == DA) return U.get();
  return nullptr;
}

void ApplyUnit(const TStateSection& S, int32_t DA, const std::string& Medium) {
  const auto Type = static_cast<chan::TDevType>(S.GetInt("DevType"));
  chan::TDevice* U = FindUnit(DA);
  if (!U) U = chan::DefineDevice(static_cast<uint16_t>(DA), Type);
  if (U->DevAddr != DA || U->DevType != Type) throw EStateError(S.Name + " cannot be made again");
  VisitDevice(*U, TFieldReader{S});
  U->IOStream.LoadFromBuffer(Medium);
  U->IOStream.Seek(static_cast<int32_t>(S.GetInt("MediumPos")), chan::TOrvoStream::soBeginning);
}

void ApplyUnits(const TStateDocument& D, const TMedia& Media) {
  const std::vector<std::string> Names = Words(D.Find(SecUnits).Get("Units"));
  std::vector<int32_t> Kept;
  for (const std::string& Name : Names) {
    const auto DA = static_cast<int32_t>(Octal(Name, "A unit address"));
    ApplyUnit(D.Find(UnitSection(Name)), DA, Media.at(Name));
    Kept.push_back(DA);
  }
  // The units the channels come with that the saved machine did not have.
  std::vector<int32_t> Gone;
  for (const auto& U : chan::DevicesList)
    if (std::find(Kept.begin(), Kept.end(), U->DevAddr) == Kept.end()) Gone.push_back(U->DevAddr);
  for (const int32_t DA : Gone) chan::DeleteDevice(static_cast<uint16_t>(DA));
}

void ApplyChannels(const TStateDocument& D, const TMedia& Media) {
  const TStateSection& G = D.Find(SecChannels);
  const int64_t Count = G.GetInt("LastChan");
  if (Count < 1 || Count > chan::MaxChan) throw EStateError("the channel count is not 1 to 8");
  chan::SetupChnDev(static_cast<uint8_t>(Count));
  ApplyUnits(D, Media);
  for (int CN = 1; CN <= Count; ++CN) {
    const TStateSection& S = D.Find(ChannelSection(CN));
    chan::TChannel& C = *chan::Channels[CN];
    VisitChannel(C, TFieldReader{S});
    const std::string& Unit = S.Get("CurDevice");
    C.CurDevice = Unit.empty() ? nullptr : FindUnit(static_cast<int32_t>(Octal(Unit, "A channel's unit")));
  }
  chan::CurChanNum = static_cast<uint8_t>(G.GetInt("CurChanNum"));
  chan::ChannelStop = G.GetInt("ChannelStop") != 0;
  chan::ChnCheck = G.GetInt("ChnCheck") != 0;
}

void ApplyCounts(const TStateSection& S) {
  itab::InstCountLogging = S.GetInt("InstCountLogging") != 0;
  for (itab::TInstruction* E : itab::InstructionTable)
    if (E) E->UseCount = S.Has(std::to_string(E->HashArg)) ? S.GetInt(std::to_string(E->HashArg)) : 0;
}

// The windows show the machine made again.
void Notify() {
  for (const auto& U : chan::DevicesList) {
    U->NotifyFileChange();
    U->UpdateStatus();
  }
  Hooks().DisplayDrives();
  Hooks().ReaderChanged();
  Hooks().PrinterChanged();
  Hooks().PunchChanged();
  Hooks().CoreUpdate(MaxCore);
  Hooks().ConsoleChanged();
  Hooks().UpdateDisplays();
}

void ApplyChecked(const TStateDocument& D, const TMedia& Media) {
  chan::DropChannels();
  ApplyProcessor(D);
  ApplyCore(D.Find(SecCore));
  ApplyChannels(D, Media);
  print::PrintOut.Clear();
  for (const TStateItem& I : D.Find(SecPrinter).Items) print::PrintOut.Add(I.Value);
  ApplyCounts(D.Find(SecCounts));
}

}  // namespace

void ApplyMachine(const TStateDocument& D) {
  const TMedia Media = ReadMedia(D);
  const TStateDocument Before = CaptureMachine(true);
  try {
    ApplyChecked(D, Media);
  } catch (...) {
    ApplyChecked(Before, ReadMedia(Before));
    Notify();
    throw;
  }
  Notify();
}

void RestoreMachineState(const std::string& FN) {
  try {
    if (!FileExists(FN)) throw EStateError("there is no such file");
    ApplyMachine(TStateDocument::Parse(ReadWholeFile(FN)));
  } catch (const EStateError& E) {
    throw EStateError("Cannot restore the machine state from \"" + FN + "\": " + E.what());
  } catch (const EFileError& E) {
    throw EStateError("Cannot restore the machine state from \"" + FN + "\": " + E.what());
  }
}

}  // namespace orvix::state
