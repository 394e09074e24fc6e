// The tape viewer as the core keeps it: which drive it shows and how, the
// listing, its top and selected lines, and the operations of its controls and
// of the scripts' TAPEVIEW command. The viewer window draws from this state
// and is told of every change through the TapeViewChanged hook.
#pragma once
#include <cstdint>
#include <string>

#include "base/Folders.h"
#include "operator/FormRegistry.h"
#include "views/TapeListing.h"

namespace orvix {
struct TMachine;
}
namespace orvix::chan {
class TDevice;
}

namespace orvix::tapeview {

// The tape viewer as it starts: no drive, BCD, nothing listed.
struct TTapeView {
  int32_t TapAdr = 0;               // address of the drive shown; 0 for none
  chan::TDevice* TapDev = nullptr;  // the drive shown
  bool BCDMode = true;              // interpret the data as BCD (else binary)
  int32_t TopLineNumb = 1;          // line to show at the top after listing (from 1)
  int32_t BlockFactor = 0;          // deblocking line length
  bool Deblock = false;
  bool LinNums = false;             // BCD lines carry line numbers
  TTapeListing Listing;             // every line of the listing
  bool Listed = false;              // the display list is shown
  int32_t TopIndex = 0;             // line at the top of the display list (from 0)
  int32_t SelIndex = -1;            // selected line; -1 for none
  int32_t MarkPtr = 0;              // line of the last Next Mark hit
  bool DispEnabled = true;          // Redisplay can be pressed
  // Counts the listings made and cleared; the empty listing a view starts
  // with is the first.
  uint32_t ListingSerial = 1;
};

// The window's caption.
std::string Caption(const TTapeView& V, const TMachine& M);

// Shows the drive at DA (an emulator error when there is none), in the mode
// its file's extension asks for: binary for .BIN, BCD for .BCD (another
// extension keeps the mode).
void SelectDriveByAdr(TTapeView& V, TMachine& M, forms::TFormRegistry& F, int32_t DA);
void SelectDriveByRef(TTapeView& V, TMachine& M, forms::TFormRegistry& F, chan::TDevice* Dev);
// Caption and visibility follow the selected drive; the next listing starts at its top.
void ShowTapeFileName(TTapeView& V, const TMachine& M, forms::TFormRegistry& F);
void SetDispMode(TTapeView& V, const TMachine& M, bool BM);
void SetLineNumb(TTapeView& V, const TMachine& M, int32_t LN);
// The scripts' deblocking size: 0 stops deblocking.
void SetDeblock(TTapeView& V, const TMachine& M, int32_t BF);
// The Deblock box and the deblocking size box (a text that is no number counts as 0).
void SetDeblockOn(TTapeView& V, const TMachine& M, bool On);
void SetBlockFactorText(TTapeView& V, const TMachine& M, const std::string& Text);
// The Line Nums box: relists, keeping the top and the selected line.
void SetLineNums(TTapeView& V, const TMachine& M, bool On);

// Lists the selected drive's medium in the current mode (Redisplay; it is
// disabled afterwards until the size of tape data is edited).
void LoadDisplay(TTapeView& V, const TMachine& M);
void WordCountChanged(TTapeView& V);
void ClearDisplay(TTapeView& V);

// The display list scrolled or a line was selected by the operator.
void SetTopIndex(TTapeView& V, int32_t Index);
void SetSelIndex(TTapeView& V, int32_t Index);
// Searches the display list, from the line after the selected one (the first
// line when none is selected), for a line containing SS in any letter case;
// a hit becomes the selected line, third from the top.
bool FindText(TTapeView& V, const std::string& SS);
// Moves to the next gap, mark or short word line of a binary listing.
bool NextMark(TTapeView& V);

// Writes every line of the listing to the output placement of FN among the
// folders F; nothing when the listing is empty.
void SaveToFile(const TTapeView& V, const paths::TFolders& F, const std::string& FN);
// The Save button: the listing goes to the drive's file name + ".DMP".
void SaveListing(const TTapeView& V, const TMachine& M);

// The drive at DA was deleted.
void DriveRemoved(TTapeView& V, const TMachine& M, int32_t DA);
// The window's start-up: BCD mode.
void Initialize(TTapeView& V);

}  // namespace orvix::tapeview
