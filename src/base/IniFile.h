// The settings file format: sections in square brackets, "key=value" lines.
// Section and key names match without regard to letter case; values are kept
// exactly as written. The whole file lives in memory and reaches the disk only
// when it is written back, atomically.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvix {

class TIniFile {
 public:
  TIniFile() = default;
  explicit TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& FN) { FFileName = FN; }

  // Reads the file named FileName(); a missing file gives an empty object.
  // EFileError when it exists but cannot be read.
  void Load();
  // Replaces the content with the parsed text.
  void LoadFromText(const std::string& Text);
  // The content as file text, lines ended by the host's line end.
  std::string Text() const;
  // Writes the content to FileName() atomically.
  void UpdateFile() const;

  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Key) const;
  std::string ReadString(const std::string& Section, const std::string& Key,
                         const std::string& Default) const;
  // A decimal integer (or $hex / 0x hex); Default when the key is missing or
  // empty. An unreadable value also gives Default and is noted in Problems().
  int32_t ReadInteger(const std::string& Section, const std::string& Key, int32_t Default);
  // A value whose first character is not "0" reads as true.
  bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;
  void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Key, int32_t Value);
  void WriteBool(const std::string& Section, const std::string& Key, bool Value);
  void EraseSection(const std::string& Section);
  void Clear();

  // What could not be understood while reading: lines that are neither a
  // section, a key with a value, a comment nor blank, and unreadable numbers.
  const std::vector<std::string>& Problems() const { return FProblems; }

 private:
  struct TEntry {
    std::string Key;
    std::string Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
  };

  const TSection* FindSection(const std::string& Name) const;
  TSection* FindSection(const std::string& Name);
  TSection& AddSection(const std::string& Name);
  const TEntry* FindEntry(const std::string& Section, const std::string& Key) const;

  std::string FFileName;
  std::vector<TSection> FSections;
  std::vector<std::string> FProblems;
};

}  // namespace orvix
