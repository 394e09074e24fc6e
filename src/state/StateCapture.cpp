// The machine written into a state document.
#include <filesystem>

#include "base/Sha256.h"
#include "channels/CharCodes.h"
#include "base/FileIO.h"
#include "processor/XInstrDefine.h"
#include "state/MachineState.h"
#include "state/StateFields.h"
#include "state/StateSections.h"

namespace orvix::state {

namespace {

namespace fs = std::filesystem;

// Core is written in rows of WordsPerCoreItem words, keyed by the address of the first word in
// five octal digits: address 64 becomes 00100.
void CaptureCore(TStateDocument& D, const core::TCoreStorage& C) {
  TStateSection& S = D.Add(SecCore);
  S.PutInt("CoreSize", C.CoreSize);
  for (TAddr A = 0; A < C.CoreSize; A += WordsPerCoreItem) {
    std::string V;
    bool Any = false;
    for (TAddr I = A; I < A + WordsPerCoreItem; ++I) {
      // The mask keeps the 36 bits of a word, which fill exactly 12 octal digits.
      const TWord W = C.Core[I] & WD36Mask;
      Any = Any || W != 0;
      V += (I == A ? "" : " ") + codes::IntToOct(W, 12);
    }
    // A row of zeros is left out, so a missing address means zeros and a mostly empty core stays
    // small.
    if (Any) S.Put(codes::IntToOct(A, 5), V);
  }
}

// Does the file's content mount as D's medium as it is now?
bool FileHoldsMedium(const chan::TDevice& D, const std::string& File) {
  try {
    // The file is converted again as mounting would do it, then compared with the bytes in memory;
    // any difference means the medium must be embedded.
    return MountedMedium(D.DevType, File, D.FFileNam) == D.IOStream.Bytes();
  } catch (const EFileError&) {
    return false;  // no longer an image the unit could mount
  }
}

// The medium of D: by its file when it still holds that file's bytes (an
// empty medium, which costs nothing to embed, never depends on a file).
void CaptureMedium(TStateSection& S, const chan::TDevice& D, bool EmbedAll) {
  S.PutInt("MediumPos", D.DataPosn());
  const std::string& Bytes = D.IOStream.Bytes();
  std::error_code EC;
  // With the error code, a path that cannot be examined gives false instead of an exception, and
  // the medium is embedded.
  if (!EmbedAll && !Bytes.empty() && !D.FFileNam.empty() && fs::is_regular_file(D.FFileNam, EC)) {
    const std::string File = ReadWholeFile(D.FFileNam);
    if (FileHoldsMedium(D, File)) {
      S.Put("Medium", MediumFile);
      S.Put("MediumFile", fs::absolute(D.FFileNam, EC).string());
      // Size and hash describe the raw file, not the mounted bytes, which can differ from it.
      S.PutInt("MediumFileSize", static_cast<int64_t>(File.size()));
      S.Put("MediumSHA256", Sha256Hex(File));
      return;
    }
  }
  S.Put("Medium", MediumEmbedded);
  S.PutBytes("MediumData", Bytes);
}

void CaptureUnits(TStateDocument& D, const chan::TChannelRegistry& R, bool EmbedAll) {
  std::string List;
  for (const auto& U : R.DevicesList) List += (List.empty() ? "" : " ") + UnitName(*U);
  // The unit names go first, in list order, ahead of the units' own sections.
  D.Add(SecUnits).Put("Units", List);
  for (const auto& U : R.DevicesList) {
    // Add appends to a vector and can move earlier sections, so S must be filled before the next
    // Add.
    TStateSection& S = D.Add(UnitSection(*U));
    S.PutInt("DevType", U->DevType);
    VisitDevice(*U, TFieldWriter{S});
    CaptureMedium(S, *U, EmbedAll);
  }
}

void CaptureChannels(TStateDocument& D, const chan::TChannelRegistry& R) {
  TStateSection& G = D.Add(SecChannels);
  G.PutInt("LastChan", R.LastChan);
  G.PutInt("CurChanNum", R.CurChanNum);
  G.PutInt("ChannelStop", R.ChannelStop);
  G.PutInt("ChnCheck", R.ChnCheck);
  // Channels are numbered from 1, and LastChan is included.
  for (int CN = 1; CN <= R.LastChan; ++CN) {
    chan::TChannel& C = *R.Channels[CN];
    TStateSection& S = D.Add(ChannelSection(CN));
    VisitChannel(C, TFieldWriter{S});
    // The current device is saved by name, as a pointer has no meaning in a file; no device gives
    // an empty value.
    S.Put("CurDevice", C.CurDevice ? UnitName(*C.CurDevice) : "");
  }
}

void CaptureCounts(TStateDocument& D, const TMachine& M) {
  TStateSection& S = D.Add(SecCounts);
  S.PutInt("InstCountLogging", M.InstCountLogging);
  // Table entries can be null. Counts are indexed by Slot but saved under HashArg, and zero counts
  // are omitted.
  for (const itab::TInstruction* E : itab::InstructionTable)
    if (E && M.Uses.Count[E->Slot] != 0) S.PutInt(std::to_string(E->HashArg), M.Uses.Count[E->Slot]);
}

}  // namespace

TStateDocument CaptureMachine(TMachine& M, bool EmbedAll) {
  TStateDocument D;
  VisitProcessor(M.Proc, TFieldWriter{D.Add(SecProcessor)});
  TStateSection& F = D.Add(SecFloat);
  const flt::TFloatKept& K = M.FloatKept;
  F.PutInt("SignSI", K.SignSI), F.PutInt("CharSI", K.CharSI), F.PutInt("FracSI", K.FracSI);
  CaptureCore(D, M.Storage);
  CaptureChannels(D, M.Registry);
  CaptureUnits(D, M.Registry, EmbedAll);
  TStateSection& P = D.Add(SecPrinter);
  // All printed lines share the key Line, and their order is the page. Get would return just the
  // first.
  for (const std::string& L : M.PrintOut.GetLines()) P.Put("Line", L);
  CaptureCounts(D, M);
  return D;
}

// The whole text is built before the write begins, so a failed capture leaves FN untouched.
void SaveMachineState(TMachine& M, const std::string& FN) { WriteFileAtomic(FN, CaptureMachine(M).Text()); }

}  // namespace orvix::state
