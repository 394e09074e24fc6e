/*
 * Turns the release constants and a file's modification time into short texts; FileDateText
 * converts the file clock's time to system time and leaves the layout to DateText.
 */
#include "views/AboutPanel.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace orvix::about {

std::string ReleaseText() {
  return std::to_string(RelVer) + "." + std::to_string(RelLvl) + char(RelMod);
}

std::string DateText(std::time_t T) {
  static const char* const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm L{};
  localtime_r(&T, &L);
  char Buf[32];
  // tm_mon counts months from 0 and tm_year counts from 1900, so 2 and 125 print as Mar 2025.
  std::snprintf(Buf, sizeof Buf, "%02d %s %04d", L.tm_mday, Months[L.tm_mon % 12], L.tm_year + 1900);
  return Buf;
}

std::string FileDateText(const std::string& FN) {
  std::error_code EC;
  const auto Written = std::filesystem::last_write_time(FN, EC);
  if (EC) return "";
  const auto System = std::chrono::file_clock::to_sys(Written);
  return DateText(std::chrono::system_clock::to_time_t(System));
}

}  // namespace orvix::about
