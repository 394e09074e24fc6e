// The names of a state document's sections and of the ways a medium is kept.
#pragma once
#include <string>

#include "channels/CharCodes.h"
#include "channels/Device.h"

namespace orvix::state {

constexpr const char* SecProcessor = "Processor";
constexpr const char* SecFloat = "Floating point";
constexpr const char* SecCore = "Core";
constexpr const char* SecChannels = "Channels";
constexpr const char* SecUnits = "Units";
constexpr const char* SecPrinter = "Printed page";
constexpr const char* SecCounts = "Instruction counts";

constexpr const char* MediumFile = "File";
constexpr const char* MediumEmbedded = "Embedded";

// Core is kept in items of eight words from an address that is a multiple of 8.
constexpr int WordsPerCoreItem = 8;

inline std::string ChannelSection(int CN) { return std::string("Channel ") + char('A' + CN - 1); }
// A unit is known by its address in octal.
inline std::string UnitName(const chan::TDevice& D) { return codes::IntToOct(D.DevAddr, 5); }
inline std::string UnitSection(const std::string& Name) { return "Unit " + Name; }
inline std::string UnitSection(const chan::TDevice& D) { return UnitSection(UnitName(D)); }

}  // namespace orvix::state
