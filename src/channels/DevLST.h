// The 716 line printer: every 24-word row-binary image of a 72-column card
// written to it becomes one printed line.
#pragma once
#include <cstdint>
#include <string>

#include "channels/CardImage.h"
#include "channels/Device.h"

namespace orvix::chan {

constexpr int PrintColumns = 72;

class TDevLST : public TDevice {
 public:
  TDevLST(TChannel* CH, int32_t DA);

  TCardColumns CardImage = {};  // columns 1..80; 1..72 are filled
  std::string LineString;

  bool DeviceSelect(bool WR) override;
  void WriteWord(TWord WW) override;
  void WriteEndOfRecord() override;
  void DeviceControl(const TIOControl& PM) override;

  void GeneratePrintLine();
  void ResetLine();
};

}  // namespace orvix::chan
