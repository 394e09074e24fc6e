/*
 * Turns source lines into a listing, a core image, a symbol table and a list of faults, all
 * gathered in Out. FirstPass adds a listing line for each source line, and LayOut moves the
 * location counter and defines the label; statements that get through are kept in Statements.
 * SecondPass then evaluates their operands with the full symbol table and places the words. A
 * fault is thrown as EAsmError, caught for its own statement and hung on its listing line by Fail,
 * so the remaining lines are still assembled.
 */
#include "asm/Assembler.h"

#include <filesystem>
#include <map>
#include <optional>

#include "asm/InstructionWord.h"
#include "asm/OpcodeTable.h"
#include "asm/PseudoOps.h"
#include "asm/SourceLine.h"
#include "channels/CharCodes.h"
#include "base/FileIO.h"

namespace orvix::assembler {

namespace {

// After LayOut exactly one of Op and Pseudo is set. The listing line is held by index because
// Out.Lines grows during the first pass and may move its elements.
struct TStatement {
  TSourceLine Src;
  size_t ListIndex = 0;
  const TOpcode* Op = nullptr;
  std::optional<TPseudo> Pseudo;
  TAddr Location = 0;
};

// Good for one Run, which moves Out away. Reader is kept by reference and must outlive the object.
class TAssembler {
 public:
  TAssembler(const std::string& File, const TSourceReader& Reader) : Reader(Reader) { Out.File = File; }

  TAssembly Run(const std::vector<std::string>& Lines) {
    FirstPassAll(Lines, Out.File, 0);
    if (!Ended) Fail(Out.Lines.empty() ? 0 : Out.Lines.size() - 1, LabelColumn, "Missing END statement");
    for (const TStatement& S : Statements) SecondPass(S);
    // Both passes add faults to the listing lines, so collecting them here, after the second pass,
    // gives line order. Until then Out.Errors is empty, which is why Failed exists.
    for (const TListingLine& LL : Out.Lines)
      Out.Errors.insert(Out.Errors.end(), LL.Errors.begin(), LL.Errors.end());
    return std::move(Out);
  }

 private:
  const TSourceReader& Reader;
  TOpcodeTable Ops;
  TAssembly Out;
  std::vector<TStatement> Statements;
  std::map<TAddr, std::string> PlacedBy;  // where each word was assembled
  TAddr Location = 0;
  bool Ended = false;
  bool Failed = false;
  // The first word in statement order, which need not be the lowest location.
  std::optional<TAddr> FirstWord;

  void Fail(size_t ListIndex, int Column, const std::string& Message) {
    Failed = true;
    if (Out.Lines.empty()) Out.Lines.push_back({});
    TListingLine& LL = Out.Lines[ListIndex];
    LL.Errors.push_back({LL.File.empty() ? Out.File : LL.File, LL.Number == 0 ? 1 : LL.Number, Column, Message});
  }

  // A line's place for the messages: "line 12", or "line 3 of PRINT.INC"
  // for a line of an included file.
  std::string Where(size_t ListIndex) const {
    const TListingLine& LL = Out.Lines[ListIndex];
    return "line " + std::to_string(LL.Number) + (LL.File == Out.File ? "" : " of " + LL.File);
  }

  // Lookup reads the symbol table when it is called, so in the first pass it finds only labels
  // defined so far. It captures this, so the context must not outlive the assembler.
  TExprContext Context(TAddr At, bool EarlierOnly) const {
    TExprContext C;
    C.Location = At;
    C.Lookup = [this](const std::string& Name) { return Out.Symbols.Find(Name); };
    C.EarlierOnly = EarlierOnly;
    return C;
  }

  void FirstPassAll(const std::vector<std::string>& Lines, const std::string& File, int Depth) {
    for (size_t I = 0; I < Lines.size(); ++I) FirstPass(Lines[I], int(I) + 1, File, Depth);
  }

  void FirstPass(const std::string& Text, int Number, const std::string& File, int Depth) {
    TListingLine LL;
    LL.File = File;
    LL.Number = Number;
    LL.Text = Text;
    // The listing line goes in before the text is read, so that a fault in reading already has a
    // line to hang on.
    Out.Lines.push_back(std::move(LL));
    TStatement S;
    S.ListIndex = Out.Lines.size() - 1;
    try {
      S.Src = ReadSourceLine(Text, Number);
      Out.Lines.back().Text = S.Src.Text;
      // Tested before Ended, so comments may follow END.
      if (S.Src.Comment) return;
      if (Ended) throw EAsmError(OperationColumn, "Statement after END");
      // INCLUDE is not kept as a statement: its own line stays in the listing, with the included
      // lines after it.
      if (S.Src.Operation == "INCLUDE") return Include(S.Src, File, Depth);
      LayOut(S);
      // Skipped when LayOut throws, so the second pass does not report the same statement again.
      Statements.push_back(std::move(S));
    } catch (const EAsmError& E) {
      Fail(S.ListIndex, E.Column, E.what());
    }
  }

  // INCLUDE NAME: the lines of the file NAME take the place of the statement.
  // The name keeps its letter case; it is read from the folder of the file
  // that includes it.
  void Include(const TSourceLine& L, const std::string& From, int Depth) {
    if (!L.Label.empty()) throw EAsmError(LabelColumn, "INCLUDE takes no label");
    if (L.Indirect) throw EAsmError(OperationColumn + 7, "No indirect addressing with INCLUDE");
    // Columns count from 1 and string positions from 0, hence the - 1. A blank in the first
    // operand column gives an empty name.
    const std::string Rest = L.Card.substr(OperandColumn - 1, LastFieldColumn - OperandColumn + 1);
    const std::string Name = Rest.substr(0, Rest.find(' '));
    if (Name.empty()) throw EAsmError(OperandColumn, "INCLUDE needs a file name");
    // The main file has depth 0, so a file that includes itself is read eight times and the
    // INCLUDE at depth 8 is refused.
    if (Depth >= MaxIncludeDepth)
      throw EAsmError(OperandColumn, "INCLUDE nested more than " + std::to_string(MaxIncludeDepth) + " deep");
    TIncludedFile F;
    // Turned into a statement fault, so an unreadable file does not end the whole assembly.
    try {
      F = Reader(Name, From);
    } catch (const EFileError& E) {
      throw EAsmError(OperandColumn, E.what());
    }
    // Out.Lines already counts the INCLUDE line itself. With 99998 lines listed, a file of 2 lines
    // is accepted and one of 3 refused, before any of them is added.
    if (Out.Lines.size() + F.Lines.size() > MaxProgramLines)
      throw EAsmError(OperandColumn,
                      "INCLUDE would make the program longer than " + std::to_string(MaxProgramLines) + " lines");
    FirstPassAll(F.Lines, F.File, Depth + 1);
  }

  // The first pass of one statement: its location, its label, the new location counter.
  void LayOut(TStatement& S) {
    const TSourceLine& L = S.Src;
    // Pseudo-operations are looked up first and would win over an instruction of the same name.
    S.Pseudo = FindPseudo(L.Operation);
    if (!S.Pseudo) S.Op = Ops.Find(L.Operation);
    if (!S.Pseudo && !S.Op) throw EAsmError(OperationColumn, "Unknown operation: " + L.Operation);
    if (S.Pseudo && L.Indirect)
      throw EAsmError(OperationColumn + int(L.Operation.size()), "No indirect addressing with " + L.Operation);
    TLayout Lay;
    // Pseudo-operation operands can decide size and origin, so they are evaluated already here,
    // with "*" as the counter before this statement.
    if (S.Pseudo) Lay = PseudoLayout(*S.Pseudo, L, Context(Location, true));
    else Lay.Size = 1;
    S.Location = Lay.Origin.value_or(Location);
    // The sum is the location after the last word, so it may equal MaxCore. The test comes before
    // Define, so a statement that does not fit defines no label.
    if (S.Location + Lay.Size > MaxCore)
      throw EAsmError(OperationColumn, "The words would run past location 77777");
    if (!L.Label.empty())
      Out.Symbols.Define(L.Label, Lay.LabelValue.value_or(S.Location), Where(S.ListIndex), LabelColumn);
    TListingLine& LL = Out.Lines[S.ListIndex];
    LL.HasLocation = true;
    LL.Location = S.Location;
    // Relies on PseudoLayout having set LabelValue for EQU and SYN.
    if (S.Pseudo == TPseudo::EQU || S.Pseudo == TPseudo::SYN) ShowValue(LL, *Lay.LabelValue);
    if (Lay.Reserves) Out.Image.Reserve(S.Location, Lay.Size);
    if (S.Pseudo == TPseudo::END) Ended = true;
    // Moved last, so a statement that throws leaves the counter where it was.
    Location = S.Location + Lay.Size;
  }

  // An equated value: in the location column when it is an address, else as a word.
  static void ShowValue(TListingLine& LL, int64_t V) {
    if (V >= 0 && V <= AddrMask) {
      LL.Location = TAddr(V);
      return;
    }
    LL.HasLocation = false;
    // Negative values are shown as sign and magnitude: -5 becomes the sign bit with 5, not a two's
    // complement.
    LL.Words = {V < 0 ? (PBitMask | -V) : V};
  }

  // The listing gets the words only after all of them are placed; if one is refused, those before
  // it stay in the image but are not listed.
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
      throw EAsmError(OperationColumn,
                      "Location " + codes::IntToOct(At, 5) + " is already assembled on " + PlacedBy[At]);
    PlacedBy[At] = Where(S.ListIndex);
    if (!FirstWord) FirstWord = At;
  }

  // END: the start address, by default the first word assembled.
  void Finish(const TStatement& S, const TExprContext& Ctx) {
    // Statements after END are refused in the first pass, so END comes last here and FirstWord is
    // final.
    const auto Fields = SplitSubfields(S.Src.Operand, OperandColumn);
    // One column before the second operand is the separator.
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

// The full path is returned as the file's name, so a nested INCLUDE is resolved from the folder of
// the file it stands in.
TIncludedFile ReadIncludedFile(const std::string& Name, const std::string& From) {
  namespace fs = std::filesystem;
  const fs::path P(Name);
  const fs::path Full = P.is_absolute() ? P : fs::path(From).parent_path() / P;
  return {Full.string(), orvix::ReadLines(Full.string())};
}

TAssembly Assemble(const std::vector<std::string>& Lines, const std::string& File, const TSourceReader& Reader) {
  return TAssembler(File, Reader).Run(Lines);
}

}  // namespace orvix::assembler
