// The text of a saved machine state: named sections of NAME=VALUE items,
// framed by a heading with the format's version and a closing line with the
// SHA-256 of everything before it (docs/machine-state.md).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvix::state {

constexpr int StateVersion = 5;

// A state file that cannot be taken: its message says why.
class EStateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TStateItem {
  std::string Name;
  std::string Value;
};

class TStateSection {
 public:
  explicit TStateSection(std::string N) : Name(std::move(N)) {}

  std::string Name;
  std::vector<TStateItem> Items;

  void Put(const std::string& Key, const std::string& Value) { Items.push_back({Key, Value}); }
  void PutInt(const std::string& Key, int64_t Value) { Put(Key, std::to_string(Value)); }
  // Bytes as hexadecimal, in items of 64 bytes that all carry the key.
  void PutBytes(const std::string& Key, const std::string& Bytes);

  bool Has(const std::string& Key) const;
  // The value of Key; EStateError when the section has none.
  const std::string& Get(const std::string& Key) const;
  int64_t GetInt(const std::string& Key) const;
  std::string GetBytes(const std::string& Key) const;
};

class TStateDocument {
 public:
  std::vector<TStateSection> Sections;

  TStateSection& Add(const std::string& Name) { return Sections.emplace_back(Name); }
  // The first section named Name; EStateError when there is none.
  const TStateSection& Find(const std::string& Name) const;
  const TStateSection* FindOptional(const std::string& Name) const;

  // The whole text, closing line included.
  std::string Text() const;
  // Reads Text; EStateError for another format or version, a file cut short
  // or changed after it was written.
  static TStateDocument Parse(const std::string& Text);
};

// A value with backslash, '=' and the characters outside printable ASCII
// written as \xHH, so that any text fits on one line.
std::string EscapeValue(const std::string& S);
std::string UnescapeValue(const std::string& S);

}  // namespace orvix::state
