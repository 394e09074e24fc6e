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

// The machine's channels and units; the names below refer to its members.
inline TChannelRegistry& Registry = Machine.Registry;
inline std::unique_ptr<TChannel> (&Channels)[MaxChan + 1] = Registry.Channels;
inline uint8_t& LastChan = Registry.LastChan;
inline std::vector<std::unique_ptr<TDevice>>& DevicesList = Registry.DevicesList;
inline uint8_t& CurChanNum = Registry.CurChanNum;
inline bool& ChannelStop = Registry.ChannelStop;
inline bool& ChnCheck = Registry.ChnCheck;
inline TDevice*& RdrDev = Registry.RdrDev;
inline TDevice*& LstDev = Registry.LstDev;
inline TDevice*& PunDev = Registry.PunDev;

// Unit address parts.
constexpr int32_t DARDR = 0321;
constexpr int32_t DAPUN = 0341;
constexpr int32_t DALST = 0361;
constexpr int32_t DATAP = 0200;

void SetupCommands();
// The next step an active channel has due (none: INT64_MAX).
int64_t NextChannelStep();
// The next cycle at which any channel's state can change on its own: the
// next step an active channel has due, or the end of a select that no RCH
// followed (none: INT64_MAX).
int64_t NextChannelEvent();
// Some channel has a trap condition pending.
bool AnyTrapPending();
void SetupChnDev(uint8_t CC);
void ResetChannels();
// Destroys every channel and every unit; writes nothing (media are written
// back by Power Off or the end of a run before this).
void DropChannels();
TDevice* DefineDevice(uint16_t DA, TDevType DT);
void DeleteDevice(uint16_t DA);
void DeleteTypeDevices(TDevType DT);
bool DeviceExists(uint16_t DA);
bool DeviceExists(const TDevice* DV);
TDevice* GetDeviceRef(int32_t DA, bool SE);
uint16_t GetDeviceAdr(const TDevice* DV, bool SE);
TDevice* GetNextDevice(int32_t& DI, TDevType DT);
// The first unit of kind DT on channel CN, or none.
TDevice* ChannelUnit(int CN, TDevType DT);
std::string ChToLetter(int CN);
// The address of tape unit Name ("A1" to "H9", "A0" for unit 10), or -1 when
// Name is not a tape unit's name.
int32_t TapeUnitAddress(const std::string& Name);
std::string DevAddrToUnit(const TDevice* DV, int32_t DA);
std::string ComdMnemonic(int OC);

}  // namespace orvix::chan
