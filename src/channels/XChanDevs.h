// Data channels and the registry of channels and units: the operations on them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "channels/Channel.h"
#include "channels/Device.h"
#include "machine/Machine.h"
#include "processor/UCPUDefs.h"

namespace orvix::chan {

// The channel commands' table, built once.
inline TCommand Commands[MaxComd];
inline int LastComd = 0;

// Unit address parts.
constexpr int32_t DARDR = 0321;
constexpr int32_t DAPUN = 0341;
constexpr int32_t DALST = 0361;
constexpr int32_t DATAP = 0200;

void SetupCommands();
// CC channels in M: those beyond go with their units, new ones come empty,
// channel A gets a reader, a printer and a punch when it has none.
void SetupChnDev(TMachine& M, uint8_t CC);
std::string ChToLetter(int CN);
// The address of tape unit Name ("A1" to "H9", "A0" for unit 10), or -1 when
// Name is not a tape unit's name.
int32_t TapeUnitAddress(const std::string& Name);
std::string DevAddrToUnit(const TDevice* DV, int32_t DA);
std::string ComdMnemonic(int OC);

}  // namespace orvix::chan
