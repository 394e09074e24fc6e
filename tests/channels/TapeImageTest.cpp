// Framed tape images (records between 32-bit lengths, 0 a file mark): how a
// drive recognises, reads, writes back and refuses them, beside P7B images.
#include "ChannelTestSupport.h"
#include "base/FileIO.h"
#include "channels/MediaForms.h"
#include "channels/TapeImage.h"

namespace orvix::test {
namespace {

using namespace chan;

// Checks the framed tape image format from both ends: first the plain conversions between framed
// images and P7B streams, then a mounted drive that opens, reads, overwrites and saves such
// images. The helpers build one sample image of 50 bytes, which most tests either convert, mount
// or damage, and the expected bytes are assembled independently from the same frames. P7B marks a
// record's start with bit 0x80 of its first frame, while the framed form states the length before
// and after the frames. The drive tests go through Control for opening and saving, and ask for the
// binary address before selecting the drive whenever binary words are read or written.
constexpr uint16_t A1 = 01201, A1Bin = 01221;

// Appends L low byte first, so a length of 12 becomes 0C 00 00 00. The same helper writes the two
// special values: 0 for a file mark and 0xFFFFFFFF for the end of the medium.
void Length(Bytes& B, uint32_t L) {
  for (int I = 0; I < 4; ++I) B.push_back(uint8_t(L >> (8 * I)));
}

// A framed record of the frames F (padded to an even length).
Bytes Framed(const Bytes& F) {
  Bytes B;
  Length(B, uint32_t(F.size()));
  Append(B, F);
  // The pad byte is counted in neither length: five frames take 4 + 5 + 1 + 4 = 14 bytes, and both
  // lengths say 5.
  if (F.size() % 2) B.push_back(0);
  Length(B, uint32_t(F.size()));
  return B;
}

// Turns a P7B record into bare frames by clearing the record mark 0x80 on its first frame; parity
// and data bits stay. The record must hold at least one frame.
Bytes Frames(const Bytes& Record) {
  Bytes F = Record;
  F[0] &= 0x7F;
  return F;
}

std::string Text(const Bytes& B) { return std::string(B.begin(), B.end()); }

// Two binary records (one of an odd length), a file mark, a BCD record.
Bytes SampleImage() {
  Bytes B = Framed(Frames(BinRecord({0123456701234, 0765432107654})));
  Bytes Odd = Frames(BinRecord({01}));
  // Dropping the last of six frames leaves five, which forces a pad byte and gives a record
  // shorter than a word.
  Odd.pop_back();
  Append(B, Framed(Odd));
  Length(B, 0);
  Append(B, Framed({BcdFrame(021), BcdFrame(022), BcdFrame(060)}));
  return B;
}

// Gives each test a machine with one tape drive at A1. Mount writes the bytes to a temporary file
// and opens it as an operator would, so recognition and conversion run on the way in.
class TapeImageTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DefineDevice(A1, DT729);
  }
  TDevTAP& Mount(const Bytes& B, const std::string& Name) {
    WriteBytes(Temp.File(Name), B);
    Control(A1, FCOPEN, 0, Temp.File(Name));
    return Tape(A1);
  }
};

// The sample shrinks from 50 framed bytes to 12 + 5 + 1 + 3 = 21 in P7B, since lengths and pads go
// and the file mark becomes a single frame.
TEST(TapeImageFormat, FramedAndP7BConvertBothWays) {
  const Bytes Image = SampleImage();
  Bytes P7B = BinRecord({0123456701234, 0765432107654});
  Bytes Odd = BinRecord({01});
  Odd.pop_back();
  Append(P7B, Odd);
  P7B.push_back(codes::FileMark);
  // BcdFrame gives a bare frame, so the record mark is set here by hand on the first one.
  Append(P7B, {uint8_t(BcdFrame(021) | 0x80), BcdFrame(022), BcdFrame(060)});
  EXPECT_EQ(FramedToP7B(Text(Image), "X.TAP"), Text(P7B));
  EXPECT_EQ(P7BToFramed(Text(P7B)), Text(Image));
  // The drive's end-of-data zero and anything after it are no records.
  EXPECT_EQ(P7BToFramed(Text(P7B) + std::string(1, '\0') + "\x85\x01"), Text(Image));
}

TEST(TapeImageFormat, EndOfMediumMarkEndsTheImage) {
  Bytes B = SampleImage();
  Length(B, 0xFFFFFFFF);
  // These bytes do not form a valid record; they must be ignored because they follow the end mark.
  Append(B, {1, 2, 3, 0xFF, 9});
  EXPECT_EQ(FramedToP7B(Text(B), "X.TAP"), FramedToP7B(Text(SampleImage()), "X.TAP"));
}

// The decision rests on the bytes alone, no name being passed. Read as a length, the text "$JOB"
// would be 0x424F4A24, far beyond the six bytes present. An empty string does not count as framed.
TEST(TapeImageFormat, RecognisedByContent) {
  const struct {
    Bytes Image;
    bool Framed;
  } Cases[] = {
      {SampleImage(), true},
      {{0, 0, 0, 0}, true},                    // a file mark first
      {{0xFF, 0xFF, 0xFF, 0xFF}, true},        // an empty medium
      {BinRecord({0123456701234, 1}), false},  // P7B
      {{'$', 'J', 'O', 'B', ' ', ' '}, false}, // text
      {{}, false},
  };
  for (const auto& C : Cases) EXPECT_EQ(LooksFramed(Text(C.Image)), C.Framed) << Text(C.Image);
}

// The message must name the file and the offset of the length field at fault. A record that runs
// past the end, or a length cut short, is reported where its leading length begins, byte 50 here;
// a mismatch is reported at the trailing length, 4 + 2 = byte 6.
TEST(TapeImageFormat, DamagedImagesAreRefusedWithTheirOffset) {
  const Bytes Good = SampleImage();
  Bytes RunsPast = Good;
  Append(RunsPast, {200, 0, 0, 0, 1, 2});
  Bytes Mismatch = Framed({BinFrame(1), BinFrame(2)});
  Mismatch[6] = 3;  // the trailing length says 3
  Bytes CutShort = Good;
  Append(CutShort, {4, 0});
  const struct {
    Bytes Image;
    std::string Offset;
  } Cases[] = {
      {RunsPast, "byte " + std::to_string(Good.size()) + ":"},
      {Mismatch, "byte 6:"},
      {CutShort, "byte " + std::to_string(Good.size()) + ":"},
  };
  for (const auto& C : Cases) {
    try {
      FramedToP7B(Text(C.Image), "BAD.TAP");
      ADD_FAILURE() << "accepted a damaged image";
    } catch (const EFileError& E) {
      const std::string M = E.what();
      EXPECT_NE(M.find("BAD.TAP"), std::string::npos) << M;
      EXPECT_NE(M.find(C.Offset), std::string::npos) << M;
    }
  }
}

// Letter case does not matter, and an unknown extension keeps the current format. A dot in a
// folder name is no extension, so "dir.tap/A" stays P7B.
TEST(TapeImageFormat, SaveFormatFollowsTheExtension) {
  const struct {
    const char* Name;
    TTapeImage Current, Want;
  } Cases[] = {
      {"A.tap", TTapeImage::P7B, TTapeImage::Framed}, {"dir.x/A.TP", TTapeImage::P7B, TTapeImage::Framed},
      {"A.bin", TTapeImage::Framed, TTapeImage::P7B}, {"A.BCD", TTapeImage::Framed, TTapeImage::P7B},
      {"A.DAT", TTapeImage::Framed, TTapeImage::Framed}, {"dir.tap/A", TTapeImage::P7B, TTapeImage::P7B},
  };
  for (const auto& C : Cases) EXPECT_EQ(TapeImageForName(C.Name, C.Current), C.Want) << C.Name;
}

TEST_F(TapeImageTest, FramedImageOfAnyNameReadsAsItsRecords) {
  TDevTAP& T = Mount(SampleImage(), "SYSTEM.DAT");
  EXPECT_EQ(T.ImageFormat, TTapeImage::Framed);
  GetDeviceRef(A1Bin, true);
  Chan(1).SelectDevice(&T, false);
  EXPECT_EQ(T.ReadWord(), 0123456701234);
  EXPECT_EQ(T.ReadWord(), 0765432107654);
  EXPECT_TRUE(T.FEndOfRec);
  // The third read takes the five-frame record and the fourth meets the file mark.
  T.ReadWord();
  T.ReadWord();
  EXPECT_TRUE(T.FEndOfFile);
  EXPECT_FALSE(Chan(1).TckInd);
}

TEST_F(TapeImageTest, WrittenBackInTheFormatItWasReadIn) {
  TDevTAP& T = Mount(SampleImage(), "OUT.TAP");
  Control(A1, FCCLOSE);  // nothing written: the medium is unchanged
  EXPECT_EQ(ReadBytes(Temp.File("OUT.TAP")), SampleImage());
  Mount(SampleImage(), "OUT.TAP");
  GetDeviceRef(A1Bin, true);
  Chan(1).SelectDevice(&T, false);
  // Three reads are needed because the second record, though short, takes a read of its own.
  // Writing then starts where the file mark stood.
  T.ReadWord(), T.ReadWord(), T.ReadWord();  // past the two records
  Chan(1).SelectDevice(&T, true);
  T.WriteWord(0111111111111);
  T.WriteEndOfRecord();
  Control(A1, FCCLOSE);
  Bytes Want = Framed(Frames(BinRecord({0123456701234, 0765432107654})));
  Bytes Odd = Frames(BinRecord({01}));
  Odd.pop_back();
  // The old file mark and BCD record are absent from the expected file: a write ends the tape at
  // the new record.
  Append(Want, Framed(Odd));
  Append(Want, Framed(Frames(BinRecord({0111111111111}))));
  EXPECT_EQ(ReadBytes(Temp.File("OUT.TAP")), Want);
}

TEST_F(TapeImageTest, SaveToFileHonoursTheExtensionAskedFor) {
  Mount(SampleImage(), "IN.TAP");
  Control(A1, FCSAVE, 0, Temp.File("COPY.BIN"));
  Control(A1, FCSAVE, 0, Temp.File("COPY.XYZ"));  // an unknown name keeps the tape's format
  const Bytes P7B = ReadBytes(Temp.File("COPY.BIN"));
  EXPECT_EQ(Text(P7B), FramedToP7B(Text(SampleImage()), ""));
  EXPECT_EQ(ReadBytes(Temp.File("COPY.XYZ")), SampleImage());
  // And back: the P7B copy mounted and saved framed gives the first image.
  Mount(P7B, "COPY2.BIN");
  EXPECT_EQ(Tape(A1).ImageFormat, TTapeImage::P7B);
  Control(A1, FCSAVE, 0, Temp.File("AGAIN.tap"));
  EXPECT_EQ(ReadBytes(Temp.File("AGAIN.tap")), SampleImage());
}

TEST_F(TapeImageTest, DamagedImageIsRefusedAndTheMountedTapeKept) {
  TDevTAP& T = Mount(SampleImage(), "GOOD.TAP");
  Bytes Bad = SampleImage();
  // This is the high byte of a little-endian length, so 3 becomes 0x09000003. The length field
  // starts four bytes before the end, at byte 46, which is the offset expected below.
  Bad[Bad.size() - 1] = 9;  // the last trailing length
  WriteBytes(Temp.File("BAD.TAP"), Bad);
  try {
    Control(A1, FCOPEN, 0, Temp.File("BAD.TAP"));
    ADD_FAILURE() << "a damaged image was mounted";
  } catch (const std::exception& E) {
    EXPECT_NE(std::string(E.what()).find("BAD.TAP"), std::string::npos) << E.what();
    EXPECT_NE(std::string(E.what()).find("byte " + std::to_string(Bad.size() - 4)), std::string::npos)
        << E.what();
  }
  // Name, format and medium must still be those of the first tape, so a failed open may change
  // none of them.
  EXPECT_EQ(T.GetFileName(), "GOOD.TAP");
  EXPECT_EQ(T.ImageFormat, TTapeImage::Framed);
  EXPECT_EQ(Text(Medium(T)), FramedToP7B(Text(SampleImage()), ""));
}

TEST_F(TapeImageTest, ScratchTapesTakeTheFormTheSettingsChoose) {
  Control(A1, FCOPEN);
  EXPECT_EQ(Tape(A1).ImageFormat, TTapeImage::P7B);
  EXPECT_EQ(Tape(A1).GetFileName(), "SCRATCH.A1.BIN");
  MediaForms.ScratchTapes = TTapeImage::Framed;
  Control(A1, FCOPEN);
  // The setting is shared, so it goes back straight after the open. The checks below thereby also
  // show that the tape keeps the form it was opened with.
  MediaForms.ScratchTapes = TTapeImage::P7B;
  EXPECT_EQ(Tape(A1).ImageFormat, TTapeImage::Framed);
  EXPECT_EQ(Tape(A1).GetFileName(), "SCRATCH.A1.TAP");
  GetDeviceRef(A1Bin, true);
  Chan(1).SelectDevice(&Tape(A1), true);
  Tape(A1).WriteWord(5);
  Control(A1, FCSAVE, 0, Temp.File("OUT.DAT"));  // an unknown name: the tape's own form
  EXPECT_EQ(ReadBytes(Temp.File("OUT.DAT")), Framed(Frames(BinRecord({5}))));
}

// The same six even-parity frames are read once at the BCD address and once at the binary one;
// only the binary read, which expects odd parity, may raise the check.
TEST_F(TapeImageTest, FrameWithTheOtherModesParitySetsTheRedundancyCheck) {
  const struct {
    bool ReadBinary;
    bool Check;
  } Cases[] = {{false, false}, {true, true}};
  for (const auto& C : Cases) {
    // A BCD record of "AB": even parity frames.
    TDevTAP& T = Mount(Framed({BcdFrame(021), BcdFrame(022), BcdFrame(023), BcdFrame(024), BcdFrame(025),
                               BcdFrame(026)}),
                       "BCD.TAP");
    // Cleared before each read so that the indicator seen below belongs to this read.
    Chan(1).TckInd = false;
    GetDeviceRef(C.ReadBinary ? A1Bin : A1, true);
    Chan(1).SelectDevice(&T, false);
    T.ReadWord();
    EXPECT_EQ(Chan(1).TckInd, C.Check) << "read in binary: " << C.ReadBinary;
  }
}

// Goes framed to P7B to framed on a real system tape, and is skipped where the tape is not
// installed.
TEST_F(TapeImageTest, PeriodSystemTapeRoundTripsThroughBothFormats) {
  const std::string Sys = std::string(ORVIX_SOFTWARE_DIR) + "/ibsys/IBSYS13.TAP";
  if (!FileExists(Sys)) GTEST_SKIP() << "the IBSYS system tape is not at " << Sys;
  const std::string Image = ReadWholeFile(Sys);
  WriteText(Temp.File("SYS.TAP"), Image);
  Control(A1, FCOPEN, 0, Temp.File("SYS.TAP"));
  Control(A1, FCSAVE, 0, Temp.File("SYS.BIN"));
  Control(A1, FCOPEN, 0, Temp.File("SYS.BIN"));
  Control(A1, FCSAVE, 0, Temp.File("AGAIN.TAP"));
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole tape images.
  EXPECT_TRUE(ReadWholeFile(Temp.File("AGAIN.TAP")) == Image) << "a record was lost or changed";
}

}  // namespace
}  // namespace orvix::test
