// The 716 line printer: every 24-word row-binary image of a 72-column card
// written to it becomes one printed line. Under a read select it prints the
// line in the same way and gives back its echo (see EchoExchange.h).
#pragma once
#include <cstdint>
#include <string>

#include "channels/CardImage.h"
#include "channels/Device.h"

namespace orvix::chan {

constexpr int PrintColumns = 72;
// The 716 prints 120 positions: a line's second write, after SPR 9, fills
// positions 73 to 120.
constexpr int PrintPositions = 120;

class TDevLST : public TDevice {
 public:
  TDevLST(TChannel* CH, int32_t DA);

  TCardColumns CardImage = {};  // columns 1..80; 1..72 are filled
  std::string LineString;

  bool DeviceSelect(bool WR) override;
  bool NextWordOut() const override;
  void WriteWord(TWord WW) override;
  TWord ReadWord() override;
  void WriteEndOfRecord() override;
  void MoveToEndOfRecord() override;
  void DeviceControl(const TIOControl& PM) override;

  // Prints the image received and makes ready for the next line.
  void GeneratePrintLine();
  void ResetLine();
  // SPR n: the impulse to hub n of the standard control panel. 1 skips to a
  // new page, 3 double spaces, 4 and 5 give the long space and the short
  // skip, 9 makes the next write print positions 73 on of the same line.
  // Other hubs are not wired: nothing happens.
  void SenseHub(int Hub);

  int ExtraSpace = 0;      // blank lines after the next line
  bool RightSide = false;  // the next line prints from position 73 of the last
  // A read select: each line's 46 words are exchanged, its rows taken and
  // its echo given. WordNum counts the words of the exchange; the image
  // holds the rows received until the last echo word has gone.
  bool Echoing = false;

 private:
  // Adds the line of the image received to the page.
  void PrintLine();
  // A command ended the exchange before its 46th word: the printer's cycle
  // runs on, and a line not yet printed prints with the rows that came.
  void EndExchange();
};

}  // namespace orvix::chan
