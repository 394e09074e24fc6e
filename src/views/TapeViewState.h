// The tape viewer as the core keeps it: which drive it shows and how, the
// listing, its top and selected lines, and the operations of its controls and
// of the scripts' TAPEVIEW command. The viewer window draws from this state
// and is told of every change through the TapeViewChanged hook.
#pragma once
#include <cstdint>
#include <string>

#include "views/TapeListing.h"

namespace orvix {
struct TMachine;
}
namespace orvix::chan {
class TDevice;
}

namespace orvix::tapeview {

inline int32_t TapAdr = 0;               // address of the drive shown; 0 for none
inline chan::TDevice* TapDev = nullptr;  // the drive shown
inline bool BCDMode = true;              // interpret the data as BCD (else binary)
inline int32_t TopLineNumb = 1;          // line to show at the top after listing (from 1)
inline int32_t BlockFactor = 0;          // deblocking line length
inline bool Deblock = false;
inline bool LinNums = false;             // BCD lines carry line numbers
inline TTapeListing Listing;             // every line of the listing
inline bool Listed = false;              // the display list is shown
inline int32_t TopIndex = 0;             // line at the top of the display list (from 0)
inline int32_t SelIndex = -1;            // selected line; -1 for none
inline int32_t MarkPtr = 0;              // line of the last Next Mark hit
inline bool DispEnabled = true;          // Redisplay can be pressed
inline uint32_t ListingSerial = 0;       // counts the listings made and cleared

// The window's caption.
std::string Caption(const TMachine& M);

// Shows the drive at DA (an emulator error when there is none), in the mode
// its file's extension asks for: binary for .BIN, BCD for .BCD (another
// extension keeps the mode).
void SelectDriveByAdr(TMachine& M, int32_t DA);
void SelectDriveByRef(TMachine& M, chan::TDevice* Dev);
// Caption and visibility follow the selected drive; the next listing starts at its top.
void ShowTapeFileName(const TMachine& M);
void SetDispMode(const TMachine& M, bool BM);
void SetLineNumb(const TMachine& M, int32_t LN);
// The scripts' deblocking size: 0 stops deblocking.
void SetDeblock(const TMachine& M, int32_t BF);
// The Deblock box and the deblocking size box (a text that is no number counts as 0).
void SetDeblockOn(const TMachine& M, bool On);
void SetBlockFactorText(const TMachine& M, const std::string& Text);
// The Line Nums box: relists, keeping the top and the selected line.
void SetLineNums(const TMachine& M, bool On);

// Lists the selected drive's medium in the current mode (Redisplay; it is
// disabled afterwards until the size of tape data is edited).
void LoadDisplay(const TMachine& M);
void WordCountChanged();
void ClearDisplay();

// The display list scrolled or a line was selected by the operator.
void SetTopIndex(int32_t Index);
void SetSelIndex(int32_t Index);
// Searches the display list, from the line after the selected one (the first
// line when none is selected), for a line containing SS in any letter case;
// a hit becomes the selected line, third from the top.
bool FindText(const std::string& SS);
// Moves to the next gap, mark or short word line of a binary listing.
bool NextMark();

// Writes every line of the listing to the output placement of FN; nothing
// when the listing is empty.
void SaveToFile(const std::string& FN);
// The Save button: the listing goes to the drive's file name + ".DMP".
void SaveListing(const TMachine& M);

// The drive at DA was deleted.
void DriveRemoved(const TMachine& M, int32_t DA);
// As at start-up.
void ResetTapeView();
// The window's start-up: BCD mode.
void Initialize();

}  // namespace orvix::tapeview
