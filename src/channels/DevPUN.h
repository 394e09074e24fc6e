// The 721 card punch: every 24 words written to it in row-binary order (the
// reader's order) punch one card; a write that ends sooner punches what it
// received, the rest of the card blank. The punched cards pile up in its
// medium as a column-binary deck, the form the reader reads, which is saved
// to a .CBN file on request, at Power Off and at the end of a batch run.
#pragma once
#include <cstdint>
#include <string>

#include "channels/CardImage.h"
#include "channels/Device.h"

namespace orvix::chan {

// The deck's file when none is named, in the output folder.
constexpr const char* PunchDeckFile = "Orv721.CBN";

class TDevPUN : public TDevice {
 public:
  TDevPUN(TChannel* CH, int32_t DA);

  TCardColumns CardImage = {};  // the card being punched, columns 1..80
  bool CardMoved = true;        // a card went through since the last select

  // Takes the deck of file FN into the stacker (new cards go after it); an
  // empty name empties the stacker under the punch's own file name. Cards
  // punched since the last save are saved first. A file that is not a
  // column-binary deck is refused, the stacker left empty.
  void AttachFile(std::string FN, bool WM) override;
  bool DeviceSelect(bool WR) override;
  void DeviceStop() override;
  void WriteEndOfRecord() override;
  void WriteWord(TWord WW) override;
  // FCCLEAR empties the stacker; FCSAVE and FCSAVFIL save the deck.
  void DeviceControl(const TIOControl& PM) override;

  int32_t CardCount() const { return DataSize() / CardBytes; }
  // Punches the card received so far (if any word came) and starts the next.
  void FinishCard();
  // The stacker emptied.
  void ClearDeck();
  // Writes the deck (nothing when it is empty) to the output placement of FN,
  // or of the punch's own file name when FN is empty, replacing the file whole.
  void SaveDeck(const std::string& FN);
  // The deck in the form the settings choose (the punch's own, or marked).
  std::string MediumForFile(const std::string& FN) const override;

 private:
  void ResetCard();
};

// The punch's deck at Power Off and at the end of a batch run: saved to its
// own file when cards were punched since the last save.
void SavePunchedDeck(TMachine& M);

}  // namespace orvix::chan
