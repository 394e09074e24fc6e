// The tape viewer's settings as the core keeps them: which drive it shows and
// how. The viewer window draws the listing from them; scripts set them.
#pragma once
#include <cstdint>
#include <string>

namespace orvix::chan {
class TDevice;
}

namespace orvix::tapeview {

inline int32_t TapAdr = 0;       // address of the drive shown; 0 for none
inline chan::TDevice* TapDev = nullptr;  // the drive shown
inline bool BCDMode = true;      // interpret the data as BCD (else binary)
inline int32_t TopLineNumb = 1;  // first line shown
inline int32_t BlockFactor = 0;  // records per block when deblocking
inline bool Deblock = false;

// Shows the drive at DA (an emulator error when there is none).
void SelectDriveByAdr(int32_t DA);
void SetDispMode(bool BM);
void SetLineNumb(int32_t LN);
void SetDeblock(int32_t BF);
void SaveToFile(const std::string& FN);
void DriveRemoved(int32_t DA);
// As at start-up.
void ResetTapeView();

}  // namespace orvix::tapeview
