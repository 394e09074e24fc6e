// The about panel's texts: the release and the executable's date.
#include <ctime>
#include <filesystem>
#include <fstream>

#include "views/AboutPanel.h"
#include "support/MachineFixture.h"

namespace orvix::test {
namespace {

TEST(AboutPanelTest, ReleaseIsVersionLevelAndLetter) { EXPECT_EQ(about::ReleaseText(), "3.3B"); }

TEST(AboutPanelTest, DatesAreDayMonthYear) {
  struct {
    int Y, M, D;
    const char* Text;
  } const Cases[] = {{2025, 3, 5, "05 Mar 2025"}, {1962, 12, 31, "31 Dec 1962"}, {2000, 1, 1, "01 Jan 2000"}};
  for (const auto& C : Cases) {
    std::tm T{};
    // std::tm counts years from 1900 and months from 0, so 5 March 2025 is stored as 125 and 2.
    T.tm_year = C.Y - 1900;
    T.tm_mon = C.M - 1;
    T.tm_mday = C.D;
    T.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving applies; noon keeps an hour's
    // shift from changing the day.
    T.tm_isdst = -1;
    EXPECT_EQ(about::DateText(std::mktime(&T)), C.Text);
  }
}

TEST(AboutPanelTest, AFileShowsItsModificationDate) {
  TTempDir Dir;
  const std::string FN = Dir.File("Orvix");
  std::ofstream(FN) << "x";
  std::tm T{};
  T.tm_year = 2024 - 1900;
  T.tm_mon = 1;
  T.tm_mday = 29;
  T.tm_hour = 12;
  T.tm_isdst = -1;
  const auto When = std::chrono::system_clock::from_time_t(std::mktime(&T));
  // last_write_time takes a time of the file clock, whose epoch may differ from the system
  // clock's, hence the conversion.
  std::filesystem::last_write_time(FN, std::chrono::file_clock::from_sys(When));
  EXPECT_EQ(about::FileDateText(FN), "29 Feb 2024");
  EXPECT_EQ(about::FileDateText(Dir.File("missing")), "");
}

}  // namespace
}  // namespace orvix::test
