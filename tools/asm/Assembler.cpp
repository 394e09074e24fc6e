#include "asm/Assembler.h"

#include <map>
#include <optional>

#include "asm/InstructionWord.h"
#include "asm/OpcodeTable.h"
#include "asm/PseudoOps.h"
#include "asm/SourceLine.h"
#include "channels/CharCodes.h"

namespace orvix::assembler {

namespace {

struct TStatement {
  TSourceLine Src;
  size_t ListIndex = 0;
  const TOpcode* Op = nullptr;
  std::optional<TPseudo> Pseudo;
  TAddr Location = 0;
};

class TAssembler {
 public:
  explicit TAssembler(const std::string& File) { Out.File = File; }

  TAssembly Run(const std::vector<std::string>& Lines) {
    for (size_t I = 0; I < Lines.size(); ++I) FirstPass(Lines[I], int(I) + 1);
    if (!Ended) Fail(Out.Lines.empty() ? 0 : Out.Lines.size() - 1, LabelColumn, "Missing END statement");
    for (const TStatement& S : Statements) SecondPass(S);
    for (const TListingLine& LL : Out.Lines)
      Out.Errors.insert(Out.Errors.end(), LL.Errors.begin(), LL.Errors.end());
    return std::move(Out);
  }

 private:
  TOpcodeTable Ops;
  TAssembly Out;
  std::vector<TStatement> Statements;
  std::map<TAddr, int> PlacedBy;  // the line that assembled each word
  TAddr Location = 0;
  bool Ended = false;
  bool Failed = false;
  std::optional<TAddr> FirstWord;

  void Fail(size_t ListIndex, int Column, const std::string& Message) {
    Failed = true;
    if (Out.Lines.empty()) Out.Lines.push_back({});
    TListingLine& LL = Out.Lines[ListIndex];
    LL.Errors.push_back({Out.File, LL.Number == 0 ? 1 : LL.Number, Column, Message});
  }

  TExprContext Context(TAddr At, bool EarlierOnly) const {
    TExprContext C;
    C.Location = At;
    C.Lookup = [this](const std::string& Name) { return Out.Symbols.Find(Name); };
    C.EarlierOnly = EarlierOnly;
    return C;
  }

  void FirstPass(const std::string& Text, int Number) {
    TListingLine LL;
    LL.Number = Number;
    LL.Text = Text;
    Out.Lines.push_back(std::move(LL));
    TStatement S;
    S.ListIndex = Out.Lines.size() - 1;
    try {
      S.Src = ReadSourceLine(Text, Number);
      Out.Lines.back().Text = S.Src.Text;
      if (S.Src.Comment) return;
      if (Ended) throw EAsmError(OperationColumn, "Statement after END");
      LayOut(S);
      Statements.push_back(std::move(S));
    } catch (const EAsmError& E) {
      Fail(S.ListIndex, E.Column, E.what());
    }
  }

  // The first pass of one statement: its location, its label, the new location counter.
  void LayOut(TStatement& S) {
    const TSourceLine& L = S.Src;
    S.Pseudo = FindPseudo(L.Operation);
    if (!S.Pseudo) S.Op = Ops.Find(L.Operation);
    if (!S.Pseudo && !S.Op) throw EAsmError(OperationColumn, "Unknown operation: " + L.Operation);
    if (S.Pseudo && L.Indirect)
      throw EAsmError(OperationColumn + int(L.Operation.size()), "No indirect addressing with " + L.Operation);
    TLayout Lay;
    if (S.Pseudo) Lay = PseudoLayout(*S.Pseudo, L, Context(Location, true));
    else Lay.Size = 1;
    S.Location = Lay.Origin.value_or(Location);
    if (S.Location + Lay.Size > MaxCore)
      throw EAsmError(OperationColumn, "The words would run past location 77777");
    if (!L.Label.empty()) Out.Symbols.Define(L.Label, Lay.LabelValue.value_or(S.Location), L.Number, LabelColumn);
    TListingLine& LL = Out.Lines[S.ListIndex];
    LL.HasLocation = true;
    LL.Location = S.Location;
    if (S.Pseudo == TPseudo::EQU || S.Pseudo == TPseudo::SYN) ShowValue(LL, *Lay.LabelValue);
    if (Lay.Reserves) Out.Image.Reserve(S.Location, Lay.Size);
    if (S.Pseudo == TPseudo::END) Ended = true;
    Location = S.Location + Lay.Size;
  }

  // An equated value: in the location column when it is an address, else as a word.
  static void ShowValue(TListingLine& LL, int64_t V) {
    if (V >= 0 && V <= AddrMask) {
      LL.Location = TAddr(V);
      return;
    }
    LL.HasLocation = false;
    LL.Words = {V < 0 ? (PBitMask | -V) : V};
  }

  void SecondPass(const TStatement& S) {
    try {
      const TSourceLine& L = S.Src;
      const TExprContext Ctx = Context(S.Location, false);
      if (S.Pseudo == TPseudo::END) return Finish(S, Ctx);
      const std::vector<TWord> Words =
          S.Op ? std::vector<TWord>{EncodeOperation(*S.Op, L.Indirect, OperationColumn + int(L.Operation.size()),
                                                    SplitSubfields(L.Operand, OperandColumn), Ctx)}
               : PseudoWords(*S.Pseudo, L, Ctx);
      for (size_t K = 0; K < Words.size(); ++K) Place(S, S.Location + TAddr(K), Words[K]);
      if (!Words.empty()) Out.Lines[S.ListIndex].Words = Words;
    } catch (const EAsmError& E) {
      Fail(S.ListIndex, E.Column, E.what());
    }
  }

  void Place(const TStatement& S, TAddr At, TWord Word) {
    if (At == LoaderEntry)
      throw EAsmError(OperationColumn, "Location 00001 is kept for the loader's transfer to the start address");
    if (!Out.Image.Place(At, Word))
      throw EAsmError(OperationColumn, "Location " + codes::IntToOct(At, 5) + " is already assembled on line " +
                                           std::to_string(PlacedBy[At]));
    PlacedBy[At] = S.Src.Number;
    if (!FirstWord) FirstWord = At;
  }

  // END: the start address, by default the first word assembled.
  void Finish(const TStatement& S, const TExprContext& Ctx) {
    const auto Fields = SplitSubfields(S.Src.Operand, OperandColumn);
    if (Fields.size() > 1) throw EAsmError(Fields[1].Column - 1, "END takes one operand, the start address");
    if (!FirstWord) {
      if (Failed) return;  // the words that failed are the cause
      throw EAsmError(OperationColumn, "Nothing assembled before END");
    }
    Out.Image.Start = Fields.empty() ? *FirstWord : TAddr(FieldValue15(Fields[0], Ctx, "Start address"));
    Out.Lines[S.ListIndex].Location = Out.Image.Start;
  }
};

}  // namespace

TAssembly Assemble(const std::vector<std::string>& Lines, const std::string& File) {
  return TAssembler(File).Run(Lines);
}

}  // namespace orvix::assembler
