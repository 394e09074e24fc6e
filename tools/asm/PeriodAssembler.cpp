/*
 * Assembles a source of one or more parts, each closed by its END, in two passes. Read takes the
 * cards in turn, and FirstPass gives each statement its location and defines its label. At the
 * END, EndPart settles the equates that had to wait, and SecondPass then evaluates the operands
 * and collects the words for listing and deck. Part, Statements, Pending and Location describe the
 * current part and start afresh after it, while Out gathers the finished ones. Errors are caught
 * card by card, so one bad card does not stop the rest.
 */
#include <optional>
#include <set>

#include "asm/AsmError.h"
#include "asm/OpcodeTable.h"
#include "asm/PeriodAssembly.h"
#include "asm/PeriodCard.h"
#include "asm/PeriodIoOps.h"
#include "asm/PeriodPseudoOps.h"
#include "asm/PeriodWords.h"
#include "asm/SourceLine.h"

namespace orvix::assembler {

namespace {

using P = TPeriodPseudo;

// Instructions whose address and tag make one 18-bit field of indicators.
const std::set<std::string> IndicatorOps = {"SIR", "SIL", "RIR", "RIL", "IIR", "IIL",
                                            "LFT", "RFT", "LNT", "RNT"};

// A card carried from the first pass to the second. Classify sets at most one of Pseudo, Op and
// Select; with none set the operation field was blank, and the statement makes a word with prefix
// zero.
struct TStatement {
  TPeriodCard Card;
  size_t Line = 0;  // index in the part's lines
  std::optional<TPeriodPseudo> Pseudo;
  const TOpcode* Op = nullptr;
  // A word already made from the operation name by PeriodIoWord or NumberedRow; PeriodSelect
  // combines it with the operand's parts.
  std::optional<TWord> Select;
  TAddr Location = 0;
};

// An EQU or SYN whose field names a symbol defined further on.
struct TPending {
  size_t Line = 0;
  std::string Label;
  TSubfield Field;
  // Where the equate stood, so that its field is evaluated there and not at the location reached
  // by the END.
  TAddr Location = 0;
};

class TPeriodAssembler {
 public:
  explicit TPeriodAssembler(const std::string& File) { Out.File = File; }

  TPeriodAssembly Run(const std::vector<std::string>& Lines) {
    for (size_t I = 0; I < Lines.size(); ++I) Read(Lines[I], int(I) + 1);
    // What follows the last END: nothing but empty lines, or a part without its END.
    if (!AllHidden()) {
      // AllHidden is true for a part without lines, so there is at least one here and the
      // subtraction cannot wrap. The error has to be recorded before EndPart, which copies the
      // errors to Out.
      Fail(Part.Lines.size() - 1, LabelColumn, "Missing END statement");
      EndPart();
    }
    // The result is moved out, so an assembler object serves for one run.
    return std::move(Out);
  }

 private:
  TOpcodeTable Ops;
  TPeriodAssembly Out;
  TPeriodPart Part;
  std::vector<TStatement> Statements;
  std::vector<TPending> Pending;
  TAddr Location = 0;

  bool AllHidden() const {
    // A hidden line with an error still counts as content, otherwise its message would be lost
    // with the part.
    for (const TPeriodLine& L : Part.Lines)
      if (L.Show != TLineShow::Hidden || !L.Errors.empty()) return false;
    return true;
  }

  void Fail(size_t Line, int Column, const std::string& Message) {
    TPeriodLine& L = Part.Lines[Line];
    L.Errors.push_back({Out.File, L.Number, Column, Message});
  }

  std::string Where(size_t Line) const { return "line " + std::to_string(Part.Lines[Line].Number); }

  TExprContext Context(TAddr At, bool EarlierOnly) const {
    TExprContext C;
    C.Location = At;
    // The lookup reads Part.Symbols at the time of the call, not a copy, so the same field can
    // fail in the first pass and succeed at the END.
    C.Lookup = [this](const std::string& Name) { return Part.Symbols.Find(Name); };
    C.EarlierOnly = EarlierOnly;
    C.DecimalNumbers = true;
    return C;
  }

  void Read(const std::string& Text, int Number) {
    TPeriodLine L;
    L.Number = Number;
    L.Card = Text;
    // The line is stored before the card is read, so that Fail has a line to hold the error if
    // reading throws.
    Part.Lines.push_back(L);
    const size_t Line = Part.Lines.size() - 1;
    try {
      TStatement S;
      S.Card = ReadPeriodCard(Text, Number);
      S.Line = Line;
      Part.Lines[Line].Card = S.Card.Card;
      if (Heading(S.Card, Line)) return;
      FirstPass(S);
    } catch (const EAsmError& E) {
      Fail(Line, E.Column, E.what());
    }
  }

  // The title cards at the head of a part: a REM first and, after it, a
  // card with nothing in columns 1-16 (the second title line). An empty
  // line is skipped.
  bool Heading(const TPeriodCard& C, size_t Line) {
    const bool Empty = C.Card.find_first_not_of(' ') == std::string::npos;
    // Titles are taken only before the first statement. EndPart clears both Statements and Part,
    // so each part can have its own two; once a title is stored, a further REM is an ordinary
    // remark.
    const bool Title = Statements.empty() && Part.Heading.size() < 2 && !C.Comment &&
                       (Part.Heading.empty() ? C.Operation == "REM"
                                             : C.Card.substr(0, PeriodFieldLast).find_first_not_of(' ') ==
                                                   std::string::npos);
    if (!Empty && !Title) return false;
    Part.Lines[Line].Show = TLineShow::Hidden;
    // An empty card can pass the title test as well; it is hidden without using up a title line.
    if (Title && !Empty) Part.Heading.push_back(C.Card.substr(0, PeriodIdentColumn - 1));
    return true;
  }

  void FirstPass(TStatement& S) {
    TPeriodLine& L = Part.Lines[S.Line];
    const TPeriodCard& C = S.Card;
    if (C.Comment) {
      L.Show = TLineShow::Comment;
      return;
    }
    Classify(S);
    if (S.Pseudo == P::REM) {
      L.Show = TLineShow::Remark;
      return;
    }
    if (S.Pseudo == P::FUL || S.Pseudo == P::ABS) {
      L.Show = TLineShow::Hidden;
      // One FUL sets full cards for the whole part, wherever it stands, and a later ABS does not
      // undo it.
      Part.FullCards = Part.FullCards || S.Pseudo == P::FUL;
      return;
    }
    S.Location = Location;
    const TAddr Size = LayOut(S);
    // The END is stored like other statements, because its start address is evaluated in the
    // second pass. When LayOut throws, the statement is not stored and gets no second pass.
    Statements.push_back(S);
    if (S.Pseudo == P::END) return EndPart();
    // Location is read again here, since an ORG has changed it within LayOut.
    Location = TAddr(Field15(int64_t(Location) + Size));
  }

  void Classify(TStatement& S) {
    const TPeriodCard& C = S.Card;
    if (C.Operation.empty()) return;
    // The order decides when a name is known in several places: pseudo-operations come before I/O
    // words, these before the instruction table, and the numbered rows are tried last.
    S.Pseudo = FindPeriodPseudo(C.Operation);
    if (S.Pseudo) {
      if (C.Indirect) throw EAsmError(C.OperationEnd, "No indirect addressing with " + C.Operation);
      return;
    }
    S.Select = PeriodIoWord(C.Operation);
    if (!S.Select) S.Op = Ops.Find(C.Operation);
    if (!S.Select && !S.Op) S.Select = NumberedRow(C.Operation);
    if (!S.Select && !S.Op) throw EAsmError(OperationColumn, "Unknown operation: " + C.Operation);
  }

  // SWT, SLN, SLT and the other +0760/-0760 rows the table has only with
  // their number (SWT1 ... SWT6): the number is the address field, added to
  // the first row's address less one (SWT 3 is +0760 00163).
  std::optional<TWord> NumberedRow(const std::string& Name) const {
    const TOpcode* First = Ops.Find(Name + "1");
    // The order of the tests matters: a missing name has nothing to inspect, and a channel command
    // may have no entries.
    if (!First || First->Channel || First->Entries[0]->InstForm != itab::IFLONG) return std::nullopt;
    const itab::TInstruction& E = *First->Entries[0];
    return (TWord(E.OpCode) << IOpCShft) | TWord(E.EOCode - 1);
  }

  // The first pass of a statement: its label and the words it takes.
  TAddr LayOut(TStatement& S) {
    TPeriodLine& L = Part.Lines[S.Line];
    const TPeriodCard& C = S.Card;
    if (S.Pseudo == P::EQU || S.Pseudo == P::SYN || S.Pseudo == P::DEFINE) {
      Equate(S);
      return 0;
    }
    // The origin is set before the location is recorded and the label defined, so both get the new
    // value.
    if (S.Pseudo == P::ORG) Location = S.Location = TAddr(Field15(EarlierValue(C)));
    L.HasLocation = true;
    L.Location = S.Location;
    std::optional<int64_t> LabelValue;
    const TAddr Size = S.Pseudo ? PseudoSize(S, LabelValue) : 1;
    // The label comes after the size because BES gives it the location following the block: a BES
    // of 5 at 00100 defines its label as 00105.
    if (!C.Label.empty()) Part.Symbols.Define(C.Label, LabelValue.value_or(S.Location), Where(S.Line), LabelColumn);
    return Size;
  }

  // The words a pseudo-operation takes; the value it shows and gives its label.
  TAddr PseudoSize(const TStatement& S, std::optional<int64_t>& LabelValue) {
    TPeriodLine& L = Part.Lines[S.Line];
    switch (*S.Pseudo) {
      case P::ORG:
        L.Value = S.Location;
        return 0;
      case P::BSS:
      case P::BES: {
        const TAddr Size = BlockSize(S.Card);
        if (S.Pseudo == P::BES) LabelValue = Field15(int64_t(S.Location) + Size);
        L.Value = TAddr(LabelValue.value_or(S.Location));
        return Size;
      }
      case P::OCT:
      case P::DEC:
      case P::BCD:
      case P::BCI:
        return PeriodDataSize(*S.Pseudo, S.Card);
      case P::END:
      case P::TCD:
        return 0;
      default:
        return 1;
    }
  }

  int64_t EarlierValue(const TPeriodCard& C) {
    const auto Fields = PeriodSubfields(C);
    if (Fields.empty() || Fields[0].Text.empty()) return 0;
    // The column before the second subfield is that of the comma.
    if (Fields.size() > 1) throw EAsmError(Fields[1].Column - 1, C.Operation + " takes one expression");
    // Only earlier symbols are allowed, because the value fixes the locations of everything after
    // it and so must be known in the first pass.
    return Evaluate(Fields[0].Text, Fields[0].Column, Context(Location, true));
  }

  TAddr BlockSize(const TPeriodCard& C) {
    const int64_t N = EarlierValue(C);
    if (N < 0 || N > MaxCore) throw EAsmError(C.OperandColumn, "Block size out of range: " + std::to_string(N));
    return TAddr(N);
  }

  // EQU, SYN, DEFINE: the label gets the value; a field naming a symbol
  // defined further on is settled at the END.
  void Equate(TStatement& S) {
    const TPeriodCard& C = S.Card;
    if (C.Label.empty()) throw EAsmError(LabelColumn, C.Operation + " needs a label");
    if (S.Pseudo == P::DEFINE) return Settle(S.Line, C.Label, DefinedValue(C));
    const auto Fields = PeriodSubfields(C);
    if (Fields.size() > 1) throw EAsmError(Fields[1].Column - 1, C.Operation + " takes one expression");
    if (Fields.empty() || Fields[0].Text.empty()) return Settle(S.Line, C.Label, 0);
    bool Missing = false;
    TExprContext Ctx = Context(S.Location, false);
    // An unknown name is answered with 0 and noted in Missing, so the evaluation can run on to the
    // end of the field. The value found is used only when no name was missing; otherwise the
    // equate waits in Pending.
    Ctx.Lookup = [&](const std::string& Name) {
      auto V = Part.Symbols.Find(Name);
      Missing = Missing || !V;
      return V ? V : std::optional<int64_t>(0);
    };
    const int64_t V = Evaluate(Fields[0].Text, Fields[0].Column, Ctx);
    if (Missing) Pending.push_back({S.Line, C.Label, Fields[0], S.Location});
    else Settle(S.Line, C.Label, V);
  }

  void Settle(size_t Line, const std::string& Label, int64_t V) {
    Part.Symbols.Define(Label, V, Where(Line), LabelColumn);
    // The symbol keeps the full value; only the value shown on the line goes through Field15.
    Part.Lines[Line].Value = TAddr(Field15(V));
  }

  // The equates left waiting, each as soon as its symbols are all defined.
  void SettlePending() {
    // Rounds are repeated until one settles nothing, so chains may stand in any order. With A EQU
    // B, then B EQU C, and C defined last, the first round settles B and the second A. Each round
    // that makes progress shortens the list, so the loop ends.
    for (bool Progress = true; Progress && !Pending.empty();) {
      Progress = false;
      for (size_t I = 0; I < Pending.size();) {
        const TPending& Q = Pending[I];
        try {
          Settle(Q.Line, Q.Label, Evaluate(Q.Field.Text, Q.Field.Column, Context(Q.Location, false)));
          Pending.erase(Pending.begin() + std::ptrdiff_t(I));
          Progress = true;
        } catch (const EAsmError&) {
          ++I;
        }
      }
    }
    // The rounds above dropped their exceptions, since a failure there may only mean "not yet".
    // What remains is evaluated once more so that its error reaches the line.
    for (const TPending& Q : Pending) {
      try {
        Evaluate(Q.Field.Text, Q.Field.Column, Context(Q.Location, false));
      } catch (const EAsmError& E) {
        Fail(Q.Line, E.Column, E.what());
      }
    }
    Pending.clear();
  }

  void EndPart() {
    // The equates come first because operands in the second pass may name their symbols.
    SettlePending();
    for (const TStatement& S : Statements) {
      try {
        SecondPass(S);
      } catch (const EAsmError& E) {
        Fail(S.Line, E.Column, E.what());
      }
    }
    // Gathered only after both passes, so the errors stand in line order and not in the order they
    // were found.
    for (const TPeriodLine& L : Part.Lines) Out.Errors.insert(Out.Errors.end(), L.Errors.begin(), L.Errors.end());
    Out.Parts.push_back(std::move(Part));
    // A fresh part replaces the moved one before the next card is read into it.
    Part = TPeriodPart();
    Statements.clear();
    Location = 0;
  }

  void SecondPass(const TStatement& S) {
    TPeriodLine& L = Part.Lines[S.Line];
    const TExprContext Ctx = Context(S.Location, false);
    if (S.Pseudo == P::END || S.Pseudo == P::TCD) {
      const TAddr To = TAddr(Field15(S.Card.Operand.empty() ? 0 : Evaluate(S.Card.Operand, S.Card.OperandColumn, Ctx)));
      L.Value = To;
      // END fixes where the part starts, while a TCD puts a transfer among the punches, at its
      // place between the words before and after it.
      if (S.Pseudo == P::END) Part.Start = To;
      else Part.Punches.push_back({true, To, {}});
      return;
    }
    L.Words = Words(S, Ctx, L.Layout);
    Punch(S.Location, L.Words);
  }

  std::vector<TWord> Words(const TStatement& S, const TExprContext& Ctx, TWordLayout& Layout) {
    const TPeriodCard& C = S.Card;
    if (S.Pseudo) {
      if (auto Prefix = PseudoPrefix(*S.Pseudo)) {
        Layout = TWordLayout::Prefix;
        return {PrefixWord(*Prefix, PeriodParts(C, Ctx))};
      }
      if (S.Pseudo == P::OCT || S.Pseudo == P::DEC) {
        Layout = TWordLayout::Signed;
        return PeriodNumberWords(*S.Pseudo, C);
      }
      if (S.Pseudo == P::BCD || S.Pseudo == P::BCI) {
        Layout = TWordLayout::Characters;
        return PeriodCharacterWords(*S.Pseudo, C);
      }
      // A pseudo-operation that none of the tests above takes makes no words.
      return {};
    }
    if (!S.Op && !S.Select) {
      Layout = TWordLayout::Prefix;
      return {PrefixWord(0, PeriodParts(C, Ctx))};
    }
    const TPeriodParts Parts = PeriodParts(C, Ctx);
    const TWord W = S.Select ? PeriodSelect(*S.Select, Parts) : PeriodInstruction(*S.Op, C, Parts);
    // Indicator operations are known by name; the others are judged by the finished word. The mask
    // covers bits 1 and 2, so a word with only the sign set ahead of its code is still shown as an
    // instruction.
    Layout = IndicatorOps.count(C.Operation) ? TWordLayout::Indicators
             : (W & (TWord(3) << 33))       ? TWordLayout::Prefix
                                            : TWordLayout::Instruction;
    return {W};
  }

  // The words join the deck's last block when they follow on from it.
  void Punch(TAddr At, const std::vector<TWord>& Words) {
    // A statement without words adds nothing, but one that reserves storage leaves a gap, so the
    // next words begin a new block.
    if (Words.empty()) return;
    auto& List = Part.Punches;
    // A block of 3 words at 00100 is continued by words at 00103. After a transfer a new block is
    // begun even if the location follows on, so words after a TCD are also punched after it.
    if (List.empty() || List.back().Transfer ||
        TAddr(Field15(int64_t(List.back().Address) + int64_t(List.back().Words.size()))) != At)
      List.push_back({false, At, {}});
    List.back().Words.insert(List.back().Words.end(), Words.begin(), Words.end());
  }
};

}  // namespace

TPeriodAssembly AssemblePeriod(const std::vector<std::string>& Lines, const std::string& File) {
  // Each call makes its own assembler, so no symbols or locations carry over from one source to
  // the next.
  return TPeriodAssembler(File).Run(Lines);
}

}  // namespace orvix::assembler
