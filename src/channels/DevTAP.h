// The 729 magnetic tape drive: words as six frames of a tape image, record
// and file marks, backspacing, rewinding, and text mounted as a BCD tape.
#pragma once
#include <string>
#include <vector>

#include "channels/Device.h"
#include "channels/TapeImage.h"

namespace orvix::chan {

class TDevTAP : public TDevice {
 public:
  TDevTAP(TChannel* CH, int32_t DA);

  std::vector<int32_t> RecdCountOfFile;
  bool BegOfRec = false;
  bool FIsUsed = false;
  int32_t BIWP_Ctr = 0;
  int32_t BIBin_Ctr = 0;
  int32_t BIRD_Ctr = 0;
  int32_t BIWR_Ctr = 0;
  TTapeDisplay* DisplayForm = nullptr;
  // The image form of the mounted file, which a write-back keeps.
  TTapeImage ImageFormat = TTapeImage::P7B;

  void AttachFile(std::string FN, bool WM) override;
  void RewindFile() override;
  void ResetDevice() override;
  void WriteEndOfRecord() override { BegOfRec = true; }
  void WriteEndOfFile() override;
  void MoveToEndOfRecord() override;
  TWord ReadWord() override;
  bool TestEOR() override { return PeekByte(DataPosn() - 1) & 0x80; }
  bool TestEOF() override;
  bool TestEndOfData() override { return DataPosn() != 0 && PeekByte(DataPosn() - 1) == 0; }
  void WriteWord(TWord WW) override;
  void AddRecdCount() override { RecdCountOfFile.push_back(RecdNum); }
  void DropRecdCount() override;
  void DropAllRecdCounts() override { RecdCountOfFile.clear(); }
  void Operate(TOprFunc FC) override;
  std::string MediumFromFile(std::string Bytes, const std::string& FN) override;
  std::string MediumForFile(const std::string& FN) const override;

  // Replaces a mounted text file by a BCD tape image, one record per line.
  void ConvertAscToBCD();
  void SetIsUsed(bool NV);
  // Rewinds when the head is within the first six frames.
  bool TestTapeBeg();
  // Backspaces one record ('R') or one file ('F').
  void BackspaceTape(char BT);

 private:
  // The position reported in traces: the look-ahead frame while reading.
  int32_t HeadPosn() const;
  void RefreshDisplayForm();
  void EndBackspace(bool SavedBinMode);
};

// Writes text lines (a script's TEXTLOAD list) as a BCD tape image file.
void SaveTextListToBCD(const std::vector<std::string>& Lines, const std::string& FN);

}  // namespace orvix::chan
