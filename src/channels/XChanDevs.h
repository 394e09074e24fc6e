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
// The registry's operations on the machine's registry (Channel.h says what
// each does).
// CC channels in M: those beyond go with their units, new ones come empty,
// channel A gets a reader, a printer and a punch when it has none.
void SetupChnDev(TMachine& M, uint8_t CC);
inline void SetupChnDev(uint8_t CC) { SetupChnDev(Machine, CC); }
inline void ResetChannels() { Registry.ResetChannels(); }
// Destroys every channel and every unit; writes nothing (media are written
// back by Power Off or the end of a run before this).
inline void DropChannels() { Registry.Clear(); }
inline TDevice* DefineDevice(uint16_t DA, TDevType DT) { return Registry.DefineDevice(DA, DT); }
inline void DeleteDevice(uint16_t DA) { Registry.DeleteDevice(DA); }
inline void DeleteTypeDevices(TDevType DT) { Registry.DeleteTypeDevices(DT); }
inline bool DeviceExists(uint16_t DA) { return Registry.DeviceExists(DA); }
inline bool DeviceExists(const TDevice* DV) { return Registry.DeviceExists(DV); }
inline TDevice* GetDeviceRef(int32_t DA, bool SE) { return Registry.GetDeviceRef(DA, SE); }
inline uint16_t GetDeviceAdr(const TDevice* DV, bool SE) { return Registry.GetDeviceAdr(DV, SE); }
inline TDevice* GetNextDevice(int32_t& DI, TDevType DT) { return Registry.GetNextDevice(DI, DT); }
std::string ChToLetter(int CN);
// The address of tape unit Name ("A1" to "H9", "A0" for unit 10), or -1 when
// Name is not a tape unit's name.
int32_t TapeUnitAddress(const std::string& Name);
std::string DevAddrToUnit(const TDevice* DV, int32_t DA);
std::string ComdMnemonic(int OC);

}  // namespace orvix::chan
