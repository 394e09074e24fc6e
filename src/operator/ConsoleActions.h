// The operator console's machine actions: reset, clear, load from cards or
// tape, start and stop, the channel-stop key and the sense switches. They
// keep the console's state in the machine (TMachine::Console); the console
// window draws it and calls these actions, scripts reach them through their
// control messages.
#pragma once
#include <cstdint>
#include <string>

namespace orvix {
struct TMachine;
}

namespace orvix::chan {
class TChannel;
}

namespace orvix::console {

// The load keys: their tags.
constexpr int LoadCardTag = 1;
constexpr int LoadTapeTag = 2;
// The units a load reads from: the card reader and tape A1 (binary) on channel A.
constexpr int32_t LoadCardUnit = 01321;
constexpr int32_t LoadTapeUnit = 01221;

// The channel shown on the panel, or null.
chan::TChannel* DisplayedChannel(TMachine& M);
// The status bar of M's console shows S.
void ShowMsg(TMachine& M, const std::string& S);

void SetupSystem(TMachine& M);
void BIResetClick(TMachine& M);
void BIClearClick(TMachine& M);
void BILoadClick(TMachine& M, int Tag);
// The load sequence from the unit at address Unit (the card reader, or a tape
// drive at its binary address): the first three words to locations 0-2, then
// the processor starts at location 1 while the channel goes on with the
// command in location 0.
void LoadFrom(TMachine& M, int32_t Unit);
// The same from tape drive Drive (its own address), read in binary mode.
void LoadTapeFrom(TMachine& M, int32_t Drive);
// What Start does before the run loop: no stop pending, no stop message, the
// repeat tracking of the instruction trace reset, a pending HTR target taken.
void PrepareRun(TMachine& M);
void BIStartClick(TMachine& M);
void BIChnStopClick(TMachine& M);
void SetSenseSwitch(TMachine& M, int SN, bool ON);
void SenseFlash(TMachine& M, int SN);

}  // namespace orvix::console
