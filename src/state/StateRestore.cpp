// The machine made again from a state document.
#include <algorithm>
#include <map>

#include "base/Sha256.h"
#include "tracing/Errors.h"
#include "base/FileIO.h"
#include "base/Hooks.h"
#include "channels/XChanDevs.h"
#include "processor/XInstrDefine.h"
#include "state/MachineState.h"
#include "state/StateFields.h"
#include "state/StateSections.h"

namespace orvix::state {

namespace {

using TMedia = std::map<std::string, std::string>;  // unit name -> medium bytes

// At most 12 octal digits fit in 36 bits, so V cannot overflow. Empty text, a sign, a blank or a
// digit 8 or 9 throws with What naming the item. For example, "17" gives 1 * 8 + 7 = 15.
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
    // With no blank left, find returns npos and min cuts it to the end of S. A second blank in a
    // row makes End equal to At, so no empty word is added: "a  b" gives "a" and "b".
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
  // The sizes are compared first, so the hash is worked out only for a file whose length still
  // matches.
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

void ApplyProcessor(TMachine& M, const TStateDocument& D) {
  // The fields are read into a fresh P, so a missing or malformed item throws before M.Proc is
  // replaced.
  cpu::TProcessorState P;
  VisitProcessor(P, TFieldReader{D.Find(SecProcessor)});
  P.InstLimit = M.Proc.InstLimit;  // the run's, not the state's
  // This has to follow the visit, because the lookup takes its operation and address from the
  // registers just read.
  P.CurInst = itab::FastLookup(P.InstReg & 07777, P.OAdrReg & AddrMask);
  M.Proc = P;
  const TStateSection& F = D.Find(SecFloat);
  M.FloatKept.SignSI = F.GetInt("SignSI") != 0;
  M.FloatKept.CharSI = static_cast<int32_t>(F.GetInt("CharSI"));
  M.FloatKept.FracSI = F.GetInt("FracSI");
}

void ApplyCore(core::TCoreStorage& C, const TStateSection& S) {
  const int64_t Size = S.GetInt("CoreSize");
  // Core comes in whole blocks of 4096 words, at least one and at most MaxCore. The check precedes
  // every change to C.
  if (Size < 4096 || Size > MaxCore || Size % 4096 != 0)
    throw EStateError("the core size is not one of the machine's: " + std::to_string(Size));
  C.CoreSize = static_cast<int32_t>(Size);
  C.CoreWrap = C.CoreSize - 1;
  // The whole array is zeroed, also above CoreSize, so a word that no item names is zero and not
  // left from the previous machine.
  std::fill(std::begin(C.Core), std::end(C.Core), 0);
  for (const TStateItem& I : S.Items) {
    if (I.Name == "CoreSize") continue;
    const int64_t A = Octal(I.Name, "A core address");
    const std::vector<std::string> W = Words(I.Value);
    // A line must start at a multiple of eight, end inside the core and hold exactly eight words.
    // With 4096 words the last line accepted starts at 7770 octal, since 4088 + 8 = 4096.
    if (A % WordsPerCoreItem != 0 || A + WordsPerCoreItem > Size || W.size() != WordsPerCoreItem)
      throw EStateError("the core line at " + I.Name + " is damaged");
    for (int K = 0; K < WordsPerCoreItem; ++K) C.Core[A + K] = Octal(W[K], "A core word") & WD36Mask;
  }
}

// The registry keeps ownership of the unit returned. Null means that no unit has this address.
chan::TDevice* FindUnit(const chan::TChannelRegistry& R, int32_t DA) {
  for (const auto& U : R.DevicesList)
    if (U->DevAddr == DA) return U.get();
  return nullptr;
}

void ApplyUnit(chan::TChannelRegistry& R, const TStateSection& S, int32_t DA, const std::string& Medium) {
  const auto Type = static_cast<chan::TDevType>(S.GetInt("DevType"));
  chan::TDevice* U = FindUnit(R, DA);
  if (!U) U = R.DefineDevice(static_cast<uint16_t>(DA), Type);
  // A unit found at the address is used again rather than replaced, so it must already be of the
  // saved type.
  if (U->DevAddr != DA || U->DevType != Type) throw EStateError(S.Name + " cannot be made again");
  VisitDevice(*U, TFieldReader{S});
  // The medium is loaded before the seek, because MediumPos is a position within these bytes.
  U->IOStream.LoadFromBuffer(Medium);
  U->IOStream.Seek(static_cast<int32_t>(S.GetInt("MediumPos")), chan::TOrvoStream::soBeginning);
}

void ApplyUnits(chan::TChannelRegistry& R, const TStateDocument& D, const TMedia& Media) {
  const std::vector<std::string> Names = Words(D.Find(SecUnits).Get("Units"));
  std::vector<int32_t> Kept;
  for (const std::string& Name : Names) {
    const auto DA = static_cast<int32_t>(Octal(Name, "A unit address"));
    // Media was built from the same Units list of the same document, so at finds an entry for
    // every name.
    ApplyUnit(R, D.Find(UnitSection(Name)), DA, Media.at(Name));
    Kept.push_back(DA);
  }
  // The units the channels come with that the saved machine did not have.
  std::vector<int32_t> Gone;
  // The addresses are gathered first and the units deleted in a second loop, so DevicesList is not
  // walked while units are being taken out of it.
  for (const auto& U : R.DevicesList)
    if (std::find(Kept.begin(), Kept.end(), U->DevAddr) == Kept.end()) Gone.push_back(U->DevAddr);
  for (const int32_t DA : Gone) R.DeleteDevice(static_cast<uint16_t>(DA));
}

void ApplyChannels(TMachine& M, const TStateDocument& D, const TMedia& Media) {
  chan::TChannelRegistry& R = M.Registry;
  const TStateSection& G = D.Find(SecChannels);
  const int64_t Count = G.GetInt("LastChan");
  if (Count < 1 || Count > chan::MaxChan) throw EStateError("the channel count is not 1 to 8");
  chan::SetupChnDev(M, static_cast<uint8_t>(Count));
  // Units come before the channels' own fields: CurDevice below is found among them, and by then
  // the units to be dropped are gone, so no channel is left pointing at one.
  ApplyUnits(R, D, Media);
  for (int CN = 1; CN <= Count; ++CN) {
    const TStateSection& S = D.Find(ChannelSection(CN));
    chan::TChannel& C = *R.Channels[CN];
    VisitChannel(C, TFieldReader{S});
    const std::string& Unit = S.Get("CurDevice");
    // An empty CurDevice means the channel had no unit selected.
    C.CurDevice = Unit.empty() ? nullptr : FindUnit(R, static_cast<int32_t>(Octal(Unit, "A channel's unit")));
  }
  R.CurChanNum = static_cast<uint8_t>(G.GetInt("CurChanNum"));
  R.ChannelStop = G.GetInt("ChannelStop") != 0;
  R.ChnCheck = G.GetInt("ChnCheck") != 0;
}

void ApplyCounts(TMachine& M, const TStateSection& S) {
  M.InstCountLogging = S.GetInt("InstCountLogging") != 0;
  // Counts are stored under the instruction's HashArg in decimal. One that the section lacks is
  // set to 0, so no count of the earlier run survives.
  for (itab::TInstruction* E : itab::InstructionTable)
    if (E) M.Uses.Count[E->Slot] = S.Has(std::to_string(E->HashArg)) ? S.GetInt(std::to_string(E->HashArg)) : 0;
}

// The windows show the machine made again.
void Notify(const TMachine& M) {
  for (const auto& U : M.Registry.DevicesList) {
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

// Replaces the machine part by part and may throw between parts, leaving M half changed.
// ApplyMachine is the caller that puts this right.
void ApplyChecked(TMachine& M, const TStateDocument& D, const TMedia& Media) {
  M.Registry.Clear();
  ApplyProcessor(M, D);
  ApplyCore(M.Storage, D.Find(SecCore));
  ApplyChannels(M, D, Media);
  M.PrintOut.Clear();
  for (const TStateItem& I : D.Find(SecPrinter).Items) M.PrintOut.Add(I.Value);
  ApplyCounts(M, D.Find(SecCounts));
}

}  // namespace

// The media are read first and the present machine captured next, so a bad medium throws while M
// is still untouched. Only then is M changed.
void ApplyMachine(TMachine& M, const TStateDocument& D) {
  const TMedia Media = ReadMedia(D);
  const TStateDocument Before = CaptureMachine(M, true);
  try {
    ApplyChecked(M, D, Media);
  } catch (...) {
    // Whatever was thrown, the captured state goes back by the same route as a restore, the
    // windows are told, and the original exception is passed on.
    ApplyChecked(M, Before, ReadMedia(Before));
    Notify(M);
    throw;
  }
  Notify(M);
}

void RestoreMachineState(TMachine& M, const std::string& FN) {
  try {
    if (!FileExists(FN)) throw EStateError("there is no such file");
    // Reading and parsing finish before ApplyMachine starts. State and file errors are raised
    // again with the file's name in front; other exceptions pass through unchanged.
    ApplyMachine(M, TStateDocument::Parse(ReadWholeFile(FN)));
  } catch (const EStateError& E) {
    throw EStateError("Cannot restore the machine state from \"" + FN + "\": " + E.what());
  } catch (const EFileError& E) {
    throw EStateError("Cannot restore the machine state from \"" + FN + "\": " + E.what());
  }
}

}  // namespace orvix::state
