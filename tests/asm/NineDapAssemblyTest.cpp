// IBM's 9DAP assembler, written for IBM's 709 assembler 9AP, assembled here
// in period mode and compared with what 9AP itself made of it in 1958: the
// listing's locations and words line by line, in order (the six assemblies
// of the source use the same locations again, so not as a map of core), and
// the absolute binary deck card for card. The source and 9AP's outputs are
// kept outside the repository (ORVIX_SOFTWARE_DIR).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "asm/AsmCommand.h"
#include "base/FileIO.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

using namespace orvix::assembler;

const std::string NineAp = std::string(ORVIX_SOFTWARE_DIR) + "/9ap";

// One listed line that holds a location and a word or a value: columns
// 13-34 (location 13-17, word 19-34, value 30-34), and where it stands.
struct TEntry {
  std::string Text;
  size_t Line = 0;
};

bool IsOctal(const std::string& S) { return !S.empty() && S.find_first_not_of("01234567") == std::string::npos; }

std::vector<TEntry> ListedWords(const std::string& Listing) {
  std::vector<TEntry> Out;
  std::istringstream In(Listing);
  std::string L;
  for (size_t N = 1; std::getline(In, L); ++N) {
    if (!L.empty() && L.back() == '\r') L.pop_back();
    if (L.size() < 34 || L[0] == '1') continue;
    std::string Field = L.substr(12, 22);
    Field.erase(Field.find_last_not_of(' ') + 1);
    const bool Word = IsOctal(L.substr(12, 5)) && L[17] == ' ';
    const bool Value = L.substr(0, 29).find_first_not_of(' ') == std::string::npos && IsOctal(L.substr(29, 5));
    if (Word || Value) Out.push_back({Field, N});
  }
  return Out;
}

class NineDapAssemblyTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    if (!std::filesystem::is_directory(NineAp)) GTEST_SKIP() << "no period software at " << NineAp;
    // The shared folder may not be writable: the outputs go beside a copy.
    Source = Temp.File("9DAP.S");
    WriteFileAtomic(Source, ReadWholeFile(NineAp + "/9DAP.S"));
    std::ostringstream Err;
    Status = AsmCommand({"--dialect", "period", "-l", Temp.File("9DAP.LST"), "-o", Temp.File("9DAP.CBN"), "--deck",
                         "ibm", Source},
                        Err);
    Messages = Err.str();
  }
  std::string Source, Messages;
  int Status = -1;
};

TEST_F(NineDapAssemblyTest, ListsTheWordsOfIbmsListingInOrder) {
  ASSERT_EQ(Status, ExitOk) << Messages;
  const auto Expected = ListedWords(ReadWholeFile(NineAp + "/expected/LISTING.TXT"));
  const auto Got = ListedWords(ReadWholeFile(Temp.File("9DAP.LST")));
  ASSERT_GT(Expected.size(), 4000u);
  size_t Same = 0;
  while (Same < Expected.size() && Same < Got.size() && Expected[Same].Text == Got[Same].Text) ++Same;
  const TEntry Theirs = Same < Expected.size() ? Expected[Same] : TEntry{};
  const TEntry Ours = Same < Got.size() ? Got[Same] : TEntry{};
  EXPECT_EQ(Same, Expected.size()) << "first difference: IBM's listing line " << Theirs.Line << " '" << Theirs.Text
                                   << "', ours line " << Ours.Line << " '" << Ours.Text << "'";
  EXPECT_EQ(Got.size(), Expected.size());
}

// The whole listing, page headings and remarks included, as 9AP wrote it on
// its listing tape (one record a line).
TEST_F(NineDapAssemblyTest, ListingIsIbmsLineForLine) {
  ASSERT_EQ(Status, ExitOk) << Messages;
  const auto Expected = SplitLines(ReadWholeFile(NineAp + "/expected/LISTING.TXT"));
  const auto Got = SplitLines(ReadWholeFile(Temp.File("9DAP.LST")));
  for (size_t I = 0; I < Expected.size() && I < Got.size(); ++I)
    ASSERT_EQ(Got[I], Expected[I]) << "line " << I + 1;
  EXPECT_EQ(Got.size(), Expected.size());
}

TEST_F(NineDapAssemblyTest, PunchesIbmsDeckCardForCard) {
  ASSERT_EQ(Status, ExitOk) << Messages;
  const std::string Expected = ReadWholeFile(NineAp + "/expected/DECK.CBN");
  const std::string Got = ReadWholeFile(Temp.File("9DAP.CBN"));
  constexpr size_t Card = 160;
  for (size_t At = 0; At < Expected.size() && At < Got.size(); At += Card)
    ASSERT_EQ(Got.substr(At, Card), Expected.substr(At, Card)) << "card " << At / Card + 1;
  EXPECT_EQ(Got.size() / Card, Expected.size() / Card);
}

TEST_F(NineDapAssemblyTest, IsRecognisedAsPeriodSource) {
  std::ostringstream Err;
  EXPECT_EQ(AsmCommand({Source}, Err), ExitOk) << Err.str();
  EXPECT_EQ(Err.str(), "orvix-asm: " + Source + ":3: read as period source (the variable field in column 13); "
                       "--dialect orvix reads it as Orvix source\n");
}

}  // namespace
}  // namespace orvix::test
