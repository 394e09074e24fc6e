// Whole-file reading and atomic writing. Files that hold the operator's data
// are written to a temporary name beside the target and renamed over it, so a
// failure part-way leaves the old file whole.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace orvix {

// A file that could not be read or written.
class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const std::string& Message) : std::runtime_error(Message) {}
};

bool FileExists(const std::string& FN);
bool FolderExists(const std::string& Folder);
// The whole file as bytes, read straight into the string it is returned in
// (with room for Spare bytes more); EFileError when it cannot be read.
std::string ReadWholeFile(const std::string& FN, size_t Spare = 0);
// Splits text into lines: CR LF, LF and CR each end a line.
std::vector<std::string> SplitLines(const std::string& Text);
std::vector<std::string> ReadLines(const std::string& FN);
// Replaces FN with Data atomically; EFileError when it cannot be written.
void WriteFileAtomic(const std::string& FN, const std::string& Data);
// Writes the lines, each ended by CR LF (the last one too), atomically.
void WriteLinesAtomic(const std::string& FN, const std::vector<std::string>& Lines);
// Creates the folder with any missing parents; EFileError on failure.
void MakeFolders(const std::string& Folder);

}  // namespace orvix
