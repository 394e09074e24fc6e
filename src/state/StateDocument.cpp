/*
 * Turns a machine state into text and back. Sections and items keep the order in which they were
 * added, and keys may repeat within a section. Text escapes the values and closes with a checksum;
 * Parse checks heading, version, closing line and checksum in that order before it builds
 * anything. Failures are thrown as EStateError, so a caller never gets a half-read document.
 */
#include "state/StateDocument.h"

#include <cstdio>

#include "base/Sha256.h"

namespace orvix::state {

namespace {

constexpr const char* Heading = "ORVIX MACHINE STATE";
constexpr const char* EndMark = "END SHA256 ";
constexpr size_t BytesPerItem = 64;

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

[[noreturn]] void Malformed(const std::string& What) { throw EStateError("the file is damaged: " + What); }

// The lines of Text without their line ends; the last one must end in LF.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> L;
  size_t Start = 0;
  while (Start < Text.size()) {
    const size_t End = Text.find('\n', Start);
    // A last piece without a line feed is dropped, so a file cut inside its closing line fails in
    // Parse.
    if (End == std::string::npos) break;
    L.push_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  return L;
}

}  // namespace

std::string EscapeValue(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (const char C : S) {
    // The unsigned type keeps bytes from 0x80 up positive; a negative char would print as more
    // than two digits.
    const auto U = static_cast<unsigned char>(C);
    if (U < 0x20 || U >= 0x7F || C == '\\') {
      // Room for backslash, x, two digits and the closing null. A line feed becomes \x0A.
      char Buf[5];
      std::snprintf(Buf, sizeof Buf, "\\x%02X", U);
      Out += Buf;
    } else {
      Out += C;
    }
  }
  return Out;
}

std::string UnescapeValue(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] != '\\') {
      Out += S[I];
      continue;
    }
    // An escape takes four characters, so three must follow the backslash. For \x41 at I = 0 the
    // size is 4 and the check passes; \x4 is refused.
    if (I + 3 >= S.size()) Malformed("a value ends in an escape");
    if (S[I + 1] != 'x' || HexDigit(S[I + 2]) < 0 || HexDigit(S[I + 3]) < 0) Malformed("a bad escape in a value");
    Out += static_cast<char>(HexDigit(S[I + 2]) * 16 + HexDigit(S[I + 3]));
    // Together with the loop's own step this passes all four characters.
    I += 3;
  }
  return Out;
}

void TStateSection::PutBytes(const std::string& Key, const std::string& Bytes) {
  static const char Hex[] = "0123456789ABCDEF";
  // The size goes in under its own key, which lets GetBytes notice lost items. 130 bytes give
  // items of 64, 64 and 2 bytes; empty data gives a size of 0 and no items.
  PutInt(Key + "Size", static_cast<int64_t>(Bytes.size()));
  for (size_t At = 0; At < Bytes.size(); At += BytesPerItem) {
    std::string V;
    for (size_t I = At; I < Bytes.size() && I < At + BytesPerItem; ++I) {
      const auto B = static_cast<unsigned char>(Bytes[I]);
      V += Hex[B >> 4];
      V += Hex[B & 15];
    }
    Put(Key, V);
  }
}

bool TStateSection::Has(const std::string& Key) const {
  for (const auto& I : Items)
    if (I.Name == Key) return true;
  return false;
}

// With repeated keys the first item wins; GetBytes walks Items itself for that reason.
const std::string& TStateSection::Get(const std::string& Key) const {
  for (const auto& I : Items)
    if (I.Name == Key) return I.Value;
  throw EStateError("the section [" + Name + "] has no " + Key);
}

int64_t TStateSection::GetInt(const std::string& Key) const {
  // Get stays outside the try so that a missing key keeps its own message.
  const std::string& V = Get(Key);
  size_t Used = 0;
  int64_t N = 0;
  try {
    N = std::stoll(V, &Used, 10);
  } catch (const std::exception&) {
    // Text that is no number and numbers beyond 64 bits both make stoll throw, and end as Used =
    // 0.
    Used = 0;
  }
  // The whole value must be used up: for 12x, Used is 2 but the size is 3, so it is refused.
  if (Used == 0 || Used != V.size()) Malformed(Key + " in [" + Name + "] is not a number: " + V);
  return N;
}

std::string TStateSection::GetBytes(const std::string& Key) const {
  const int64_t Size = GetInt(Key + "Size");
  std::string Out;
  // A negative size reserves nothing here and is refused below, since no length can equal it.
  Out.reserve(static_cast<size_t>(Size > 0 ? Size : 0));
  for (const auto& I : Items) {
    if (I.Name != Key) continue;
    if (I.Value.size() % 2 != 0) Malformed(Key + " in [" + Name + "] has an odd number of digits");
    for (size_t At = 0; At < I.Value.size(); At += 2) {
      const int H = HexDigit(I.Value[At]), L = HexDigit(I.Value[At + 1]);
      if (H < 0 || L < 0) Malformed(Key + " in [" + Name + "] is not hexadecimal");
      Out += static_cast<char>(H * 16 + L);
    }
  }
  if (static_cast<int64_t>(Out.size()) != Size) Malformed(Key + " in [" + Name + "] is not of its size");
  return Out;
}

const TStateSection* TStateDocument::FindOptional(const std::string& Name) const {
  for (const auto& S : Sections)
    if (S.Name == Name) return &S;
  return nullptr;
}

const TStateSection& TStateDocument::Find(const std::string& Name) const {
  if (const TStateSection* S = FindOptional(Name)) return *S;
  throw EStateError("the file has no section [" + Name + "]");
}

std::string TStateDocument::Text() const {
  std::string T = std::string(Heading) + "\nVERSION " + std::to_string(StateVersion) + "\n";
  for (const auto& S : Sections) {
    T += "[" + S.Name + "]\n";
    for (const auto& I : S.Items) T += I.Name + "=" + EscapeValue(I.Value) + "\n";
  }
  // The hash covers everything before the closing line, including the last line feed.
  return T + EndMark + Sha256Hex(T) + "\n";
}

TStateDocument TStateDocument::Parse(const std::string& Text) {
  const std::vector<std::string> L = Lines(Text);
  if (L.empty() || L[0] != Heading) throw EStateError("it is not an Orvix machine state file");
  if (L.size() < 2 || L[1].rfind("VERSION ", 0) != 0) throw EStateError("the file is truncated");
  // The version is compared before the checksum, so a file of another format is refused by its
  // version and not called damaged.
  if (L[1] != "VERSION " + std::to_string(StateVersion))
    throw EStateError("it is of format " + L[1] + "; this Orvix reads VERSION " + std::to_string(StateVersion));
  const std::string& Last = L.back();
  if (Last.rfind(EndMark, 0) != 0) throw EStateError("the file is truncated (it has no closing line)");
  // Body is the length of the hashed part: the text less the closing line and its line feed. Stray
  // characters after that line feed would shift it and spoil the checksum.
  const size_t Body = Text.size() - Last.size() - 1;
  if (Last.substr(std::string(EndMark).size()) != Sha256Hex(Text.substr(0, Body)))
    throw EStateError("the file is damaged (its checksum does not match its contents)");
  TStateDocument D;
  // Starts after heading and version and stops before the closing line.
  for (size_t I = 2; I + 1 < L.size(); ++I) {
    const std::string& Line = L[I];
    if (Line.size() >= 2 && Line.front() == '[' && Line.back() == ']') {
      D.Add(Line.substr(1, Line.size() - 2));
      continue;
    }
    // The first equals sign ends the key, so a value may hold more of them but a key may not. An
    // item before any section is refused.
    const size_t Eq = Line.find('=');
    if (Eq == std::string::npos || D.Sections.empty()) Malformed("line " + std::to_string(I + 1));
    D.Sections.back().Put(Line.substr(0, Eq), UnescapeValue(Line.substr(Eq + 1)));
  }
  return D;
}

}  // namespace orvix::state
