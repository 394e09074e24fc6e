// The registry of channels and units: setting up the channels, defining,
// finding and removing units, and what the run loop asks of all channels.
#include <algorithm>

#include "base/Hooks.h"
#include "channels/CharCodes.h"
#include "channels/Channel.h"
#include "channels/XChanDevs.h"
#include "tracing/Errors.h"
#include "tracing/TraceLog.h"

namespace orvix::chan {

using codes::IntToOct;
using trace::Recorded;

void TChannelRegistry::RemoveDevice(TDevice* DV) {
  if (!DV) return;
  // Saving comes before any reference is cleared, so if SaveFile throws, the channels, the card
  // unit pointers and the list are still as they were.
  DV->SaveFile("");
  for (auto& Ch : Channels)
    if (Ch && Ch->CurDevice == DV) Ch->CurDevice = nullptr;
  if (RdrDev == DV) RdrDev = nullptr;
  if (LstDev == DV) LstDev = nullptr;
  if (PunDev == DV) PunDev = nullptr;
  auto It = std::find_if(DevicesList.begin(), DevicesList.end(),
                         [DV](const auto& P) { return P.get() == DV; });
  if (It == DevicesList.end()) return;
  // Ownership moves to a local, so the unit is destroyed on return, when the list no longer holds
  // an entry for it.
  std::unique_ptr<TDevice> Gone = std::move(*It);
  DevicesList.erase(It);
}

void TChannelRegistry::RemoveChannelDevices(const TChannel* Ch) {
  // The units are collected first because RemoveDevice erases from DevicesList, which would upset
  // a loop still running over it.
  std::vector<TDevice*> Gone;
  for (auto& D : DevicesList)
    if (D->Channel == Ch) Gone.push_back(D.get());
  for (TDevice* D : Gone) RemoveDevice(D);
}

// Channels 1 to LastChan are used without a null test; SetChannelCount fills those slots.
int64_t TChannelRegistry::NextChannelStep() const {
  int64_t Next = INT64_MAX;
  for (int CI = 1; CI <= LastChan; ++CI)
    if (Channels[CI]->Active) Next = std::min(Next, Channels[CI]->Due);
  return Next;
}

int64_t TChannelRegistry::NextChannelEvent(int64_t Now) const {
  int64_t Next = NextChannelStep();
  for (int CI = 1; CI <= LastChan; ++CI) {
    const TChannel& Ch = *Channels[CI];
    // A select ending exactly at Now is left out: with SelectEnds = 100 and Now = 100, InOperation
    // no longer counts it, so nothing is still to change.
    if (Ch.SelectWaiting && Ch.SelectEnds > Now) Next = std::min(Next, Ch.SelectEnds);
  }
  return Next;
}

bool TChannelRegistry::AnyTrapPending() const {
  for (int CI = 1; CI <= LastChan; ++CI)
    if (Channels[CI]->TrapPending()) return true;
  return false;
}

// Channels within the new count that already exist keep their state and units.
void TChannelRegistry::SetChannelCount(uint8_t CC) {
  if (CC > MaxChan) Error(*M, "Invalid channel count: " + std::to_string(CC));
  for (int CN = 1; CN <= MaxChan; ++CN) {
    if (CN <= CC && !Channels[CN]) Channels[CN] = std::make_unique<TChannel>(*M, CN);
    if (CN > CC && Channels[CN]) {
      // The units go before their channel, since each holds a pointer to it.
      RemoveChannelDevices(Channels[CN].get());
      Channels[CN].reset();
    }
  }
  LastChan = CC;
}

// Each unit is tested for separately, so a repeated call adds just what is lacking; without
// channel A nothing happens.
void TChannelRegistry::AddCardUnits() {
  if (Channels[1]) {
    if (!RdrDev) RdrDev = AddUnit(*Channels[1], DT711, 0);
    if (!LstDev) LstDev = AddUnit(*Channels[1], DT716, 0);
    if (!PunDev) PunDev = AddUnit(*Channels[1], DT721, 0);
  }
}

void TChannelRegistry::ResetChannels() {
  ChnCheck = false;
  ChannelStop = false;
  for (int CI = 1; CI <= LastChan; ++CI) Channels[CI]->ResetChannel();
  CurChanNum = 0;
}

void TChannelRegistry::Clear() {
  for (auto& Ch : Channels)
    if (Ch) Ch->CurDevice = nullptr;
  RdrDev = LstDev = PunDev = nullptr;
  // Units are destroyed while their channels still exist; the assignment of a fresh registry for
  // the same machine then drops the channels and sets LastChan to 0.
  DevicesList.clear();
  *this = TChannelRegistry{*M};
}

TDevice* TChannelRegistry::DefineDevice(uint16_t DA, TDevType DT) {
  // The channel is in bits 9-12 and the unit number in the low four bits: octal 02212 gives
  // channel 2, unit 10. The bits between are ignored, as DT gives the kind.
  const int CN = (DA >> 9) & 15;
  if (CN == 0 || CN > LastChan) Error(*M, "No channel for device define: " + IntToOct(DA, 5));
  return AddUnit(*Channels[CN], DT, static_cast<uint8_t>(DA & 15));
}

// The unit is in the list before the hook runs. The returned pointer stays good as the list grows,
// because the list holds owning pointers and not the units themselves.
TDevice* TChannelRegistry::AddUnit(TChannel& Ch, TDevType DT, uint8_t UN) {
  DevicesList.push_back(Ch.MakeDevice(DT, UN));
  Hooks().DeviceCreated(*DevicesList.back());
  return DevicesList.back().get();
}

void TChannelRegistry::DeleteDevice(uint16_t DA) { RemoveDevice(GetDeviceRef(DA, true)); }

void TChannelRegistry::DeleteTypeDevices(TDevType DT) {
  std::vector<TDevice*> Gone;
  for (auto& D : DevicesList)
    if (D->DevType == DT) Gone.push_back(D.get());
  for (TDevice* D : Gone) RemoveDevice(D);
}

bool TChannelRegistry::DeviceExists(uint16_t DA) const {
  // Unlike GetDeviceRef, this leaves the unit's binary mode alone.
  return std::any_of(DevicesList.begin(), DevicesList.end(), [DA](const auto& D) {
    return D->DevAddr == DA || D->DevAddr + BinaryAddressOffset == DA;
  });
}

// DV is compared but not dereferenced, so GetDeviceAdr can test a reference before reading its
// address.
bool TChannelRegistry::DeviceExists(const TDevice* DV) const {
  return std::any_of(DevicesList.begin(), DevicesList.end(),
                     [DV](const auto& D) { return D.get() == DV; });
}

// The lookup also sets the unit's mode: its plain address turns binary mode off, its binary
// address turns it on. A BinAddr of 0 never matches.
TDevice* TChannelRegistry::GetDeviceRef(int32_t DA, bool SE) {
  for (auto& D : DevicesList) {
    if (D->DevAddr == DA) {
      D->SetBinMode(false);
      return D.get();
    }
    if (D->BinAddr != 0 && D->BinAddr == DA) {
      D->SetBinMode(true);
      return D.get();
    }
  }
  if (SE) Error(*M, "No device at defined Address=" + IntToOct(DA, 5));
  return nullptr;
}

uint16_t TChannelRegistry::GetDeviceAdr(const TDevice* DV, bool SE) const {
  if (DeviceExists(DV)) return static_cast<uint16_t>(DV->DevAddr);
  if (SE) Error(*M, "Unknown Device Reference");
  return 0;
}

// DI is the caller's cursor, started at 0 and left just past the unit returned: if the second unit
// is the first match, DI becomes 2. DTXXX matches every kind.
TDevice* TChannelRegistry::GetNextDevice(int32_t& DI, TDevType DT) {
  while (DI >= 0 && DI < static_cast<int32_t>(DevicesList.size())) {
    TDevice* D = DevicesList[DI++].get();
    if (DT == DTXXX || D->DevType == DT) return D;
  }
  return nullptr;
}

TDevice* TChannelRegistry::ChannelUnit(int CN, TDevType DT) {
  for (auto& D : DevicesList)
    if (D->DevType == DT && D->Channel && D->Channel->ChanNum == CN) return D.get();
  return nullptr;
}

void SetupChnDev(TMachine& M, uint8_t CC) {
  M.Registry.SetChannelCount(CC);
  if (Recorded(M, trace::TIGEN))
    trace::Trace(M, trace::TIGEN, "Channel count set to:  " + std::to_string(CC));
  // The card units come last because they need channel A to exist.
  M.Registry.AddCardUnits();
}

}  // namespace orvix::chan
