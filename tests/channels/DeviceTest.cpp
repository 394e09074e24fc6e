// The unit base: the medium, attaching and detaching files, saving, modes,
// selecting, notifications and device control requests.
#include <chrono>
#include <filesystem>

#include "ChannelTestSupport.h"

namespace orvix::test {
namespace {

using namespace chan;
namespace fs = std::filesystem;

// A1 and A1Bin name the same tape unit; they differ by 020, which selects binary mode when the
// unit is addressed.
constexpr uint16_t A1 = 01201, A1Bin = 01221, RDR = 01321, LST = 01361;

class DeviceTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(A1, DT729);
  }
  // Returns the full path, so the result can go straight into an open request.
  std::string MakeFile(const std::string& Name, const Bytes& B) {
    WriteBytes(Temp.File(Name), B);
    return Temp.File(Name);
  }
  // Files in the output folder, temporary ones included (not the trace file
  // an emulator error saves).
  std::vector<std::string> OutputFiles() {
    std::vector<std::string> Names;
    // Iterating over a missing folder would throw, and a case that expects no output may not have
    // created it.
    fs::create_directories(Temp.File("Output"));
    for (const auto& E : fs::directory_iterator(Temp.File("Output")))
      if (E.path().filename() != "Orvix.TRC") Names.push_back(E.path().filename().string());
    // Directory order is unspecified; sorting lets callers compare with a fixed list.
    std::sort(Names.begin(), Names.end());
    return Names;
  }
};

// Positions outside the data read as 0, and the cast turns -1 into the largest unsigned position.
// Seeking 10 back from 3 stops at 0. Writing at 5 after three bytes fills 3 and 4 with zeros,
// giving six bytes; the expected string needs its explicit length because of those zeros.
TEST_F(DeviceTest, PeekGivesZeroOutsideTheData) {
  TOrvoStream S;
  const uint8_t B[] = {1, 2, 3};
  S.Write(B, 3);
  EXPECT_EQ(S.Peek(2), 3);
  EXPECT_EQ(S.Peek(3), 0);
  EXPECT_EQ(S.Peek(static_cast<uint32_t>(-1)), 0);
  S.Seek(-10, TOrvoStream::soCurrent);
  EXPECT_EQ(S.Position(), 0);
  S.Seek(5, TOrvoStream::soBeginning);
  S.WriteByte(9);  // writing past the end extends with zeros
  EXPECT_EQ(S.Bytes(), std::string("\1\2\3\0\0\x09", 6));
  Control(A1, FCOPEN, 0, MakeFile("P.BIN", {0301, 0302}));
  EXPECT_EQ(Tape(A1).PeekByte(Tape(A1).DataSize()), 0);
  EXPECT_EQ(Tape(A1).PeekByte(-1), 0);
}

// Opening a .bin file turns binary mode on even though the request names the BCD address. After
// that the address decides: A1 turns it off and A1Bin shows as 01221.
TEST_F(DeviceTest, ExtensionBinSetsBinaryModeUntilTheUnitIsAddressed) {
  Control(A1, FCOPEN, 0, MakeFile("input.bin", {0301}));
  EXPECT_TRUE(Tape(A1).FBinMode);
  TIOControl PM{A1, FCOPEN, 0, nullptr};
  const std::string Name = MakeFile("other.BCD", {0301});
  // The request holds only a pointer to the name, so the string must outlive the call.
  PM.StrParm = &Name;
  Tape(A1).DeviceControl(PM);  // not through an address
  EXPECT_TRUE(Tape(A1).FBinMode);
  GetDeviceRef(A1, true);
  EXPECT_FALSE(Tape(A1).FBinMode);
  EXPECT_EQ(Tape(A1).DevAdrString(), "01201 (A1)");
  GetDeviceRef(A1Bin, true);
  EXPECT_EQ(Tape(A1).DevAdrString(), "01221 (A1)");
}

TEST_F(DeviceTest, WriteProtectionUsesTheLowByteOnly) {
  Control(A1, FCWRPROT, 1);
  EXPECT_TRUE(Tape(A1).FWrProt);
  // 256 is 0x100, whose low byte is 0, so this removes the protection.
  Control(A1, FCWRPROT, 256);
  EXPECT_FALSE(Tape(A1).FWrProt);
}

// The missing file is reported for both directions, the protection only for writing. A refused
// select must not leave the channel current: CurChanNum is still 0 after three failures and
// becomes 1 only with the select that succeeds.
TEST_F(DeviceTest, SelectErrors) {
  ExpectError([] { Chan(1).SelectDevice(&Tape(A1), true); },
              "Write Select for device with no file attached: 01201 (A1)");
  ExpectError([] { Chan(1).SelectDevice(&Tape(A1), false); },
              "Read Select for device with no file attached: 01201 (A1)");
  Control(A1, FCOPEN, 0, MakeFile("P.BCD", {0301}));
  Control(A1, FCWRPROT, 1);
  ExpectError([] { Chan(1).SelectDevice(&Tape(A1), true); },
              "Write Select on Write Protected device: 01201 (A1)");
  EXPECT_EQ(CurChanNum, 0);
  Chan(1).SelectDevice(&Tape(A1), false);  // reading a protected tape is fine
  EXPECT_EQ(CurChanNum, 1);
}

TEST_F(DeviceTest, MissingInputFile) {
  ExpectError([] { Control(A1, FCOPEN, 0, "NOPE.BIN"); }, "No such input file:-\rNOPE.BIN");
  EXPECT_TRUE(ErrorFlag);
  EXPECT_EQ(Tape(A1).GetFileName(), "");
}

TEST_F(DeviceTest, FileTooLargeForAMedium) {
  const std::string FN = MakeFile("HUGE.BIN", {});
  // 2147483648 bytes is one more than a signed 32-bit position can hold. The cast keeps the shift
  // itself from overflowing an int.
  fs::resize_file(FN, uintmax_t(1) << 31);  // sparse: nothing is written
  ExpectError([&] { Control(A1, FCOPEN, 0, FN); },
              "I/O Error: File \"" + FN + "\" is too large for a unit (2147483648 bytes)");
  EXPECT_EQ(Tape(A1).GetFileName(), "");
}

// Reads 6000 frames, or 1000 words of six, beyond the image. An unchanged data pointer shows that
// the buffer was not reallocated on the way, and Modified must stay false because nothing was
// written.
TEST_F(DeviceTest, ReadingPastTheEndOfALoadedTapeLeavesTheImageWhereItIs) {
  Bytes Image;
  for (int R = 0; R < 100; ++R) Append(Image, BinRecord(std::vector<TWord>(50, TWord(R))));
  Control(A1, FCOPEN, 0, MakeFile("LONG.BIN", Image));
  TDevTAP& T = Tape(A1);
  const char* Where = T.IOStream.Bytes().data();
  while (T.DataPosn() < int32_t(Image.size()) + 6000) T.ReadWord();
  EXPECT_EQ(T.IOStream.Bytes().data(), Where);
  // Only the first Image.size() bytes are compared, so the check doesn't depend on what the medium
  // holds beyond them.
  const Bytes M = Medium(T);
  EXPECT_EQ(Bytes(M.begin(), M.begin() + std::ptrdiff_t(Image.size())), Image);
  EXPECT_FALSE(T.Modified);
}

TEST_F(DeviceTest, UnknownFunctionCodes) {
  for (uint16_t Code : {FCRESET, FCCARD, FCREWUNL, FCWFMARK, uint16_t(99)})
    ExpectError([Code] { Control(A1, Code); },
                "I/O Check. Unknown device control action code: " + std::to_string(Code) + " 0");
}

TEST_F(DeviceTest, UnknownDeviceAddress) {
  ExpectError([] { Control(01207, FCREWIND); }, "No device at defined Address=01207");
}

// A patch takes two requests, first the position and then the value. Positions count from 0, so 2
// is the third byte and 3 is already outside; only the low byte of the value is stored, which
// makes 0x1FF into 0xFF.
TEST_F(DeviceTest, ZapPatchesOneByteOfTheMedium) {
  Control(A1, FCOPEN, 0, MakeFile("Z.BIN", {0301, 0102, 0103}));
  Control(A1, FCZAPA, 2);
  Control(A1, FCZAPV, 0x1FF);
  EXPECT_EQ(Medium(Tape(A1)), (Bytes{0301, 0102, 0xFF}));
  EXPECT_TRUE(Tape(A1).Modified);
  ExpectError([] { Control(A1, FCZAPA, 3); },
              "I/O Check. Zap position 3 is outside the medium of 01201 (A1) (3 bytes)");
  ExpectError([] { Control(A1, FCZAPA, -1); },
              "I/O Check. Zap position -1 is outside the medium of 01201 (A1) (3 bytes)");
}

// With no position given beforehand, the value request finds -1 and is refused like any other
// position outside the medium.
TEST_F(DeviceTest, ZapWithoutAPositionIsAnIOCheck) {
  Control(A1, FCOPEN, 0, MakeFile("Z.BIN", {0301}));
  ExpectError([] { Control(A1, FCZAPV, 1); },
              "I/O Check. Zap position -1 is outside the medium of 01201 (A1) (1 bytes)");
}

// The reader already holds byte 0 as its look-ahead when the patch arrives, so changing the medium
// alone would still read an A. The byte forms the upper six of the column's twelve bits: 0x14
// shifted left by six is 0x500.
TEST_F(DeviceTest, ZapOfTheLookAheadByteIsSeenByTheNextRead) {
  Control(RDR, FCOPEN, 0, MakeFile("D.CBN", CbnCard("A")));
  Control(RDR, FCZAPA, 0);
  Control(RDR, FCZAPV, 0x14);  // rows 11 and 1 in place of 12 and 1
  auto& R = dynamic_cast<TDevRDR&>(Unit(RDR));
  R.ReadNextCard();
  EXPECT_EQ(R.CardImage[1], 0x500);  // J
}

// The name is taken relative to the output folder. The folder listing shows that no temporary file
// stays behind, and the successful save clears Modified.
TEST_F(DeviceTest, SavingWritesAModifiedTapeAtomically) {
  const std::string FN = MakeFile("S.BIN", BinRecord({1}));
  Control(A1, FCOPEN, 0, FN);
  Control(A1, FCZAPA, 1);
  Control(A1, FCZAPV, 0101);
  Control(A1, FCSAVE, 0, "COPY.BIN");
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"COPY.BIN"});
  EXPECT_EQ(ReadBytes(Temp.File("Output/COPY.BIN"))[1], 0101);
  EXPECT_FALSE(Tape(A1).Modified);
  EXPECT_EQ(ReadBytes(FN), BinRecord({1}));  // the attached file is untouched
}

TEST_F(DeviceTest, AnUnchangedTapeIsSavedOnlyToAnotherFile) {
  const std::string FN = MakeFile("S.BIN", BinRecord({1}));
  // The file is dated a day back so that a rewrite shows as a newer time, even if the bytes
  // written were the same.
  const auto Old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(FN, Old);
  Control(A1, FCOPEN, 0, FN);
  // Its own file, by any spelling of its name: nothing to write.
  for (const std::string& Same : {std::string(), FN, Temp.Path() + "/./S.BIN"}) {
    Control(A1, FCSAVE, 0, Same);
    EXPECT_EQ(fs::last_write_time(FN), Old) << Same;
  }
  EXPECT_TRUE(OutputFiles().empty());
  // Another file: a copy, also of a write-protected tape.
  Control(A1, FCSAVE, 0, "COPY.BIN");
  Control(A1, FCWRPROT, 1);
  Control(A1, FCSAVE, 0, "PROT.BCD");
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"COPY.BIN", "PROT.BCD"}));
  EXPECT_EQ(ReadBytes(Temp.File("Output/COPY.BIN")), BinRecord({1}));
  EXPECT_EQ(ReadBytes(Temp.File("Output/PROT.BCD")), BinRecord({1}));
  EXPECT_EQ(fs::last_write_time(FN), Old);
}

TEST_F(DeviceTest, ASaveByNameOfADriveWithNothingMountedIsReported) {
  ExpectError([] { Control(A1, FCSAVE, 0, "COPY.BIN"); },
              "Save for device with no file attached: " + Tape(A1).DevAdrString() +
                  " (nothing written to COPY.BIN)");
  EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(DeviceTest, ASaveThatCannotBeWrittenLeavesNoTemporaryFile) {
  Control(A1, FCOPEN);
  Tape(A1).PutBytes(reinterpret_cast<const uint8_t*>("\1"), 1);
  // A folder in place of the target makes the final replacement fail after the data has been
  // prepared. The folder itself must then be the only entry left.
  fs::create_directories(Temp.File("Output/BUSY.BIN"));
  ExpectError([] { Control(A1, FCSAVE, 0, "BUSY.BIN"); },
              "I/O Error: Cannot replace file \"" + Temp.File("Output") + "/BUSY.BIN\"");
  EXPECT_EQ(OutputFiles(), std::vector<std::string>{"BUSY.BIN"});
}

// An open without a name gives a scratch tape, saved to the output folder on detaching before the
// medium is emptied. A protected tape loses its file name but keeps its bytes.
TEST_F(DeviceTest, DetachSavesAndEmptiesUnlessProtected) {
  Control(A1, FCOPEN);  // SCRATCH.A1.BIN
  Tape(A1).PutBytes(reinterpret_cast<const uint8_t*>("\1\2"), 2);
  Control(A1, FCCLOSE);
  EXPECT_EQ(Tape(A1).DataSize(), 0);
  EXPECT_EQ(Tape(A1).GetFileName(), "");
  EXPECT_EQ(ReadBytes(Temp.File("Output/SCRATCH.A1.BIN")).size(), 2u);

  Control(A1, FCOPEN, 0, MakeFile("P.BIN", {0301, 0302}));
  Control(A1, FCWRPROT, 1);
  Control(A1, FCCLOSE);
  EXPECT_EQ(Medium(Tape(A1)), (Bytes{0301, 0302}));
  EXPECT_EQ(Tape(A1).GetFileName(), "");
}

// The old tape has to be saved before the new image replaces it; otherwise the byte written to the
// scratch tape would be lost.
TEST_F(DeviceTest, MountingAnotherFileKeepsTheWrittenTape) {
  Control(A1, FCOPEN);
  Tape(A1).PutBytes(reinterpret_cast<const uint8_t*>("\1"), 1);
  Control(A1, FCOPEN, 0, MakeFile("N.BIN", {0301}));
  EXPECT_EQ(ReadBytes(Temp.File("Output/SCRATCH.A1.BIN")).size(), 1u);
  EXPECT_EQ(Medium(Tape(A1)), Bytes{0301});
}

// Deletion is the last chance to save, since the medium goes with the unit.
TEST_F(DeviceTest, ADeletedUnitSavesItsWrittenTape) {
  Control(A1, FCOPEN);
  Tape(A1).PutBytes(reinterpret_cast<const uint8_t*>("\1"), 1);
  DeleteDevice(A1);
  EXPECT_FALSE(DeviceExists(A1));
  EXPECT_EQ(ReadBytes(Temp.File("Output/SCRATCH.A1.BIN")).size(), 1u);
}

// Neither kind of save writes anything for a reader, whereas a dump copies its deck as it stands.
TEST_F(DeviceTest, DumpWritesTheMediumWhateverTheFlags) {
  Control(RDR, FCOPEN, 0, MakeFile("D.CBN", CbnCard("HELLO")));
  Unit(RDR).SaveFile("");  // a reader never writes its deck back
  Control(RDR, FCSAVE, 0, "R.CBN");
  EXPECT_FALSE(fs::exists(Temp.File("Output/R.CBN")));
  Unit(RDR).DumpToFile("READER.DMP");
  EXPECT_EQ(ReadBytes(Temp.File("Output/READER.DMP")), CbnCard("HELLO"));
}

TEST_F(DeviceTest, ReloadAttachesTheLastFileAgain) {
  const std::string FN = MakeFile("R.BIN", {0301});
  Control(A1, FCOPEN, 0, FN);
  // The file changes on disk behind the attached unit, so the two new bytes can come only from
  // reading it again.
  WriteBytes(FN, {0302, 0303});
  Control(A1, FCRELOAD);
  EXPECT_EQ(Medium(Tape(A1)), (Bytes{0302, 0303}));
}

TEST_F(DeviceTest, NotificationsReachTheWindow) {
  std::vector<std::string> Seen;
  TDevice& T = Tape(A1);
  T.FOnFileChange = [&](TDevice& D) { Seen.push_back("file " + D.GetFileName()); };
  T.FOnStatusChange = [&](TDevice&) { Seen.push_back("status"); };
  Control(A1, FCOPEN, 0, MakeFile("N.BIN", {0301}));
  EXPECT_EQ(Seen.back(), "status");  // every request ends with a status refresh
  // The notification carries the name without its folder, though the open was given the full path.
  EXPECT_NE(std::find(Seen.begin(), Seen.end(), "file N.BIN"), Seen.end());
  Seen.clear();
  Control(A1, FCCLOSE);
  // Closing notifies with an empty name, so the name is already cleared when the callback runs.
  EXPECT_NE(std::find(Seen.begin(), Seen.end(), "file "), Seen.end());
}

// The first record fills frames 0-11, the file mark is frame 12 and the second record starts at
// 13. The tests look back over the word just read: at 19 that word began at 13, directly behind
// the mark, so it begins both a record and a file.
TEST_F(DeviceTest, RecordAndFileBeginningsForTheDataTrace) {
  Bytes Image = BinRecord({1, 2});
  Image.push_back(codes::FileMark);
  Append(Image, BinRecord({3, 4}));
  Control(A1, FCOPEN, 0, MakeFile("B.BIN", Image));
  TDevTAP& T = Tape(A1);
  T.SetDataPosition(6);  // just after the first word (the look-ahead at 6)
  EXPECT_TRUE(T.TestBOR());
  EXPECT_TRUE(T.TestBOF());
  T.SetDataPosition(12);  // after the second word: no mark in frames 6-11
  EXPECT_FALSE(T.TestBOR());
  EXPECT_FALSE(T.TestBOF());
  T.SetDataPosition(19);  // after the first word behind the file mark
  EXPECT_TRUE(T.TestBOR());
  EXPECT_TRUE(T.TestBOF());
}

// The reader is opened twice, to cover both the .CBN and the .TXT form of an empty deck. Selecting
// it then gives end of file at once, while the printer, whose empty file is no obstacle to
// writing, puts out one line for the 24 words of a card image.
TEST_F(DeviceTest, EmptyFilesOnEveryUnit) {
  Control(RDR, FCOPEN, 0, MakeFile("E.CBN", {}));
  Control(LST, FCOPEN, 0, MakeFile("E.PRN", {}));
  Control(A1, FCOPEN, 0, MakeFile("E.BIN", {}));
  Control(RDR, FCOPEN, 0, MakeFile("E.TXT", {}));
  Chan(1).SelectDevice(GetDeviceRef(RDR, true), false);
  StartProgram(1, 0100, {Ccw(CCIOCD, 24, 0200)});
  RunChannel(1);
  EXPECT_TRUE(Chan(1).FEOFInd);
  Chan(1).SelectDevice(GetDeviceRef(LST, true), true);
  StartProgram(1, 0100, {Ccw(CCIOCD, 24, 0200)});
  RunChannel(1);
  EXPECT_EQ(Machine.PrintOut.Count(), 1u);
}

}  // namespace
}  // namespace orvix::test
