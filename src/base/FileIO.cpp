/*
 * Reads whole files into strings, cuts text into lines, and writes through a temporary file that
 * is renamed over the target. Failed reads and writes surface as EFileError, while the existence
 * tests answer false on an error. WriteLinesAtomic ends in WriteFileAtomic, which tells the host
 * once the new file is in place.
 */
#include "base/FileIO.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/Host.h"

namespace orvix {

namespace fs = std::filesystem;

bool FileExists(const std::string& FN) {
  std::error_code EC;
  return !FN.empty() && fs::is_regular_file(FN, EC);
}

bool FolderExists(const std::string& Folder) {
  std::error_code EC;
  return !Folder.empty() && fs::is_directory(Folder, EC);
}

std::string ReadWholeFile(const std::string& FN, size_t Spare) {
  std::ifstream In(FN, std::ios::binary);
  if (!In) throw EFileError("Cannot open file \"" + FN + "\"");
  std::string Data;
  std::error_code EC;
  const uintmax_t Size = fs::file_size(FN, EC);
  // The size only sets the reservation. Without it the loop still reads everything, including a
  // short last piece, for which read fails but gcount is above zero.
  if (!EC) Data.reserve(static_cast<size_t>(Size) + Spare);
  // Read in pieces: a file that grows or shrinks meanwhile is read as it is.
  char Piece[65536];
  while (In.read(Piece, sizeof Piece) || In.gcount() > 0) Data.append(Piece, static_cast<size_t>(In.gcount()));
  if (In.bad()) throw EFileError("Cannot read file \"" + FN + "\"");
  return Data;
}

std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> Lines;
  std::string Cur;
  for (size_t I = 0; I < Text.size(); ++I) {
    char C = Text[I];
    if (C == '\r' || C == '\n') {
      Lines.push_back(std::move(Cur));
      // A moved-from string has unspecified content, so it is cleared before the next line
      // collects.
      Cur.clear();
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    } else {
      Cur += C;
    }
  }
  // A line end at the very end adds no empty line: "A\n" gives one line, "A\n\n" two, empty text
  // none.
  if (!Cur.empty()) Lines.push_back(std::move(Cur));
  return Lines;
}

std::vector<std::string> ReadLines(const std::string& FN) { return SplitLines(ReadWholeFile(FN)); }

void WriteFileAtomic(const std::string& FN, const std::string& Data) {
  fs::path Target(FN);
  fs::path Temp = Target;
  Temp += ".tmp" + std::to_string(getpid());
  {
    std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
    if (!Out) throw EFileError("Cannot create file \"" + FN + "\"");
    Out.write(Data.data(), static_cast<std::streamsize>(Data.size()));
    // Flushing brings a late write error, such as a full disk, into the stream state before it is
    // tested.
    Out.flush();
    if (!Out) {
      Out.close();
      std::error_code EC;
      fs::remove(Temp, EC);
      throw EFileError("Cannot write file \"" + FN + "\"");
    }
  }
  std::error_code EC;
  // The stream was closed at the end of its block, so a complete file is renamed.
  fs::rename(Temp, Target, EC);
  if (EC) {
    fs::remove(Temp, EC);
    throw EFileError("Cannot replace file \"" + FN + "\"");
  }
  const fs::path Written = fs::absolute(Target, EC);
  Host().FileWritten(EC ? FN : Written.string());
}

void WriteLinesAtomic(const std::string& FN, const std::vector<std::string>& Lines) {
  std::string Data;
  size_t Size = 0;
  for (const auto& L : Lines) Size += L.size() + 2;
  Data.reserve(Size);
  for (const auto& L : Lines) {
    Data += L;
    Data += "\r\n";
  }
  WriteFileAtomic(FN, Data);
}

void MakeFolders(const std::string& Folder) {
  if (Folder.empty()) return;
  std::error_code EC;
  fs::create_directories(Folder, EC);
  if (EC && !fs::is_directory(Folder)) throw EFileError("Cannot create folder \"" + Folder + "\"");
}

}  // namespace orvix
