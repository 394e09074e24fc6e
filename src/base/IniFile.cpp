/*
 * Parses settings text into ordered lists of sections and entries, answers lookups from them and
 * turns them back into text. Lookups go through FindSection and FindEntry, which ignore letter
 * case, and the typed readers and writers build on ReadString and WriteString. Changes stay in
 * memory until UpdateFile. Parsing does not keep comments, so a Load followed by UpdateFile drops
 * them from the file.
 */
#include "base/IniFile.h"

#include "base/FileIO.h"
#include "base/StrUtils.h"

namespace orvix {

namespace {
#ifdef _WIN32
const char* const LineEnd = "\r\n";
#else
const char* const LineEnd = "\n";
#endif
}  // namespace

void TIniFile::Load() {
  if (!FileExists(FFileName)) {
    Clear();
    return;
  }
  LoadFromText(ReadWholeFile(FFileName));
}

void TIniFile::LoadFromText(const std::string& Text) {
  Clear();
  TSection* Current = nullptr;
  int LineNo = 0;
  for (const std::string& Raw : SplitLines(Text)) {
    ++LineNo;
    std::string Line = Trim(Raw);
    if (Line.empty() || Line[0] == ';' || Line[0] == '#') continue;
    if (Line.front() == '[' && Line.back() == ']') {
      std::string Name = Trim(Line.substr(1, Line.size() - 2));
      // A section name met again continues the first section, so the entries of both end up
      // together.
      Current = FindSection(Name);
      // Adding a section may move the others in memory, so Current is taken afresh from the result
      // and no older pointer is used afterwards.
      if (!Current) Current = &AddSection(Name);
      continue;
    }
    // The untrimmed line is cut at its first equals sign, so the value keeps its blanks and any
    // later signs: "Name = A=B" gives the key "Name" and the value " A=B".
    size_t Eq = Raw.find('=');
    std::string Key = Eq == std::string::npos ? "" : Trim(Raw.substr(0, Eq));
    // An entry ahead of the first section header has nowhere to go and is noted as a problem too.
    if (!Current || Key.empty()) {
      FProblems.push_back("line " + std::to_string(LineNo) + " not understood");
      continue;
    }
    // A repeated key keeps its first value, as a lookup would find it.
    bool Seen = false;
    for (const auto& E : Current->Entries) Seen = Seen || SameText(E.Key, Key);
    if (!Seen) Current->Entries.push_back({Key, Raw.substr(Eq + 1)});
  }
}

std::string TIniFile::Text() const {
  std::string S;
  for (size_t I = 0; I < FSections.size(); ++I) {
    if (I > 0) S += LineEnd;
    S += "[" + FSections[I].Name + "]" + LineEnd;
    for (const auto& E : FSections[I].Entries) S += E.Key + "=" + E.Value + LineEnd;
  }
  return S;
}

void TIniFile::UpdateFile() const { WriteFileAtomic(FFileName, Text()); }

const TIniFile::TSection* TIniFile::FindSection(const std::string& Name) const {
  for (const auto& S : FSections)
    if (SameText(S.Name, Name)) return &S;
  return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const std::string& Name) {
  // The const overload does the search; removing const is allowed because this object is not const
  // here.
  return const_cast<TSection*>(static_cast<const TIniFile*>(this)->FindSection(Name));
}

TIniFile::TSection& TIniFile::AddSection(const std::string& Name) {
  FSections.push_back({Name, {}});
  return FSections.back();
}

const TIniFile::TEntry* TIniFile::FindEntry(const std::string& Section,
                                            const std::string& Key) const {
  const TSection* S = FindSection(Section);
  if (!S) return nullptr;
  for (const auto& E : S->Entries)
    if (SameText(E.Key, Key)) return &E;
  return nullptr;
}

bool TIniFile::SectionExists(const std::string& Section) const {
  return FindSection(Section) != nullptr;
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Key) const {
  return FindEntry(Section, Key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const {
  const TEntry* E = FindEntry(Section, Key);
  return E ? E->Value : Default;
}

int32_t TIniFile::ReadInteger(const std::string& Section, const std::string& Key,
                              int32_t Default) {
  std::string S = Trim(ReadString(Section, Key, ""));
  if (S.empty()) return Default;
  int32_t V;
  if (StrToInt32(S, V)) return V;
  // Reading the same bad value again adds another note, until Clear empties the list.
  FProblems.push_back("[" + Section + "] " + Key + "=" + S + " is not a number");
  return Default;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const {
  std::string S = Trim(ReadString(Section, Key, ""));
  if (S.empty()) return Default;
  // Only the first character after trimming counts: "0" and "01" are false, while "1" and "no" are
  // true.
  return S[0] != '0';
}

void TIniFile::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value) {
  TSection* S = FindSection(Section);
  if (!S) S = &AddSection(Section);
  for (auto& E : S->Entries) {
    if (SameText(E.Key, Key)) {
      // An existing key keeps its place and spelling; only the value changes.
      E.Value = Value;
      return;
    }
  }
  S->Entries.push_back({Key, Value});
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Key, int32_t Value) {
  WriteString(Section, Key, std::to_string(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
  WriteString(Section, Key, Value ? "1" : "0");
}

void TIniFile::EraseSection(const std::string& Section) {
  for (auto It = FSections.begin(); It != FSections.end(); ++It) {
    if (SameText(It->Name, Section)) {
      // Erasing invalidates the iterator, so the loop must end here. One removal is enough, since
      // parsing and WriteString add a section only when none has that name.
      FSections.erase(It);
      return;
    }
  }
}

void TIniFile::Clear() {
  FSections.clear();
  FProblems.clear();
}

}  // namespace orvix
