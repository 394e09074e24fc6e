// Reading whole files: every byte, in one piece of memory with the room
// asked for, and a clear failure for a file that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "base/FileIO.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

std::string Pattern(size_t Size) {
  std::string S(Size, '\0');
  for (size_t I = 0; I < Size; ++I) S[I] = static_cast<char>((I * 7 + I / 251) & 0xFF);
  return S;
}

TEST(FileIOTest, AWholeFileIsReadIntoOneStringWithTheRoomAskedFor) {
  TTempDir T;
  for (size_t Size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537), size_t(300000)}) {
    const std::string FN = T.File("F" + std::to_string(Size));
    WriteFileAtomic(FN, Pattern(Size));
    const std::string S = ReadWholeFile(FN);
    EXPECT_EQ(S, Pattern(Size)) << Size;
    const std::string Roomy = ReadWholeFile(FN, 4096);
    EXPECT_EQ(Roomy, S) << Size;
    EXPECT_GE(Roomy.capacity(), Size + 4096) << Size;
  }
}

TEST(FileIOTest, AFileThatCannotBeReadIsAFileError) {
  TTempDir T;
  EXPECT_THROW(ReadWholeFile(T.File("none")), EFileError);
  EXPECT_THROW(ReadWholeFile(T.Path()), EFileError);  // a folder
}

}  // namespace
}  // namespace orvix::test
