/*
 * Keeps one panel for each 729 drive to be shown and lays the panels out in two columns. Adding,
 * deleting and the All/Used choice change the registry or the view and then call the hook;
 * DisplayDrives rebuilds the panels from the registry. A drive points at its panel without owning
 * it, so these links are cut before a panel is destroyed.
 */
#include "views/TapeDrives.h"

#include <algorithm>

#include "channels/DevTAP.h"
#include "channels/XChanDevs.h"
#include "base/Hooks.h"

namespace orvix::tapedrvs {

namespace {
// Add Drive takes the first free one of B1 .. B9, B0.
constexpr uint16_t FirstAddDrive = 02201;
// The addresses are octal, so 02201 to 02212 are ten drives.
constexpr uint16_t LastAddDrive = 02212;
}  // namespace

void DefineDrive(TMachine& M, int32_t DA) {
  const auto A = static_cast<uint16_t>(DA & 0xFFFF);
  if (!M.Registry.GetDeviceRef(A, false)) M.Registry.DefineDevice(A, chan::DT729);
}

void DeleteDrive(TMachine& M, int32_t DA) {
  const auto A = static_cast<uint16_t>(DA & 0xFFFF);
  if (A == 0)
    M.Registry.DeleteTypeDevices(chan::DT729);
  else
    M.Registry.DeleteDevice(A);
  // A deleted drive's panel goes at once.
  Hooks().DisplayDrives();
}

void DisplayDrives(TTapeDrivesView& V, tapeview::TTapeView& Viewer, forms::TFormRegistry& F, TMachine& M) {
  std::vector<std::shared_ptr<TTapeUnitPanel>> Panels;
  int Rows[2] = {0, 0};
  int32_t DI = 0;
  while (chan::TDevice* D = M.Registry.GetNextDevice(DI, chan::DT729)) {
    auto& T = static_cast<chan::TDevTAP&>(*D);
    // Unlinked even when the drive gets no new panel, because the old one is destroyed at the end
    // of this function.
    T.DisplayForm = nullptr;
    T.FOnStatusChange = nullptr;
    T.FOnFileChange = nullptr;
    if (V.UsedOnly && !T.FIsUsed) continue;
    auto P = std::make_shared<TTapeUnitPanel>(T, Viewer, F);
    P->Column = DriveColumn(T);
    P->Row = Rows[P->Column]++;
    T.DisplayForm = P.get();
    P->Initialize();
    Panels.push_back(std::move(P));
  }
  V.DriveForms.swap(Panels);
}

void AddDrive(TMachine& M) {
  for (uint16_t A = FirstAddDrive; A <= LastAddDrive; ++A) {
    if (M.Registry.DeviceExists(A)) continue;
    DefineDrive(M, A);
    break;
  }
  Hooks().DisplayDrives();
}

void SetUsedOnly(TTapeDrivesView& V, bool On) {
  V.UsedOnly = On;
  Hooks().DisplayDrives();
}

void FinishTapeDisplays(const TTapeDrivesView& V) {
  for (const auto& P : V.DriveForms) P->FinishDisplay();
}

int DriveColumn(const chan::TDevice& Drive) {
  int K = Drive.Channel->ChanNum;
  // Channel 3 halves to 1 and goes left, 4 halves to 2 and goes right.
  if (K > 2) K /= 2;
  return K == 1 ? 0 : 1;
}

TWindowSize WindowSize(const TTapeDrivesView& V, int CtrlHeight) {
  int Rows[2] = {0, 0};
  // Rows count from 0, so three panels on the left and one on the right need 3 * 68 = 204 below
  // the controls.
  for (const auto& P : V.DriveForms) Rows[P->Column] = std::max(Rows[P->Column], P->Row + 1);
  return {V.DriveForms.empty() ? EmptyWidth : 2 * PanelWidth,
          CtrlHeight + std::max(Rows[0], Rows[1]) * PanelHeight};
}

void ReleasePanels(TTapeDrivesView& V) {
  for (const auto& P : V.DriveForms) P->Detach();
  V.DriveForms.clear();
}

}  // namespace orvix::tapedrvs
