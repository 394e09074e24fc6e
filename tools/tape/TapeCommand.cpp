/*
 * Picks the job or list command from the arguments and turns file and job errors into a message
 * and exit status 1. Both commands pass through the P7B medium: job builds it from text and
 * encodes it for the tape's name, list decodes an image back to it and prints its lines.
 */
#include "tape/TapeCommand.h"

#include "base/FileIO.h"
#include "channels/TapeImage.h"
#include "tape/JobTape.h"
#include "tape/TapeListing.h"

namespace orvix::tape {

namespace {

constexpr int BadUsage = 64;

int Usage(std::ostream& Err) {
  Err << "usage: orvix-tape job TEXT TAPE   write the text job TEXT as a BCD job tape\n"
         "       orvix-tape list TAPE       print the tape image TAPE, one record a line\n"
         "A job tape named .tap or .tp is a framed image, any other a P7B image.\n";
  return BadUsage;
}

int Job(const std::string& Text, const std::string& Tape) {
  // The whole medium is built before anything is written, so a bad card leaves the tape file
  // untouched.
  const std::string Medium = JobTapeMedium(ReadLines(Text));
  WriteFileAtomic(Tape, chan::EncodeTapeImage(Medium, chan::TapeImageForName(Tape, chan::TTapeImage::P7B)));
  return 0;
}

int List(const std::string& Tape, std::ostream& Out) {
  chan::TTapeImage Format = chan::TTapeImage::P7B;
  for (const std::string& L : TapeListing(chan::DecodeTapeImage(ReadWholeFile(Tape), Tape, Format))) Out << L << '\n';
  return 0;
}

}  // namespace

int TapeCommand(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  try {
    if (Args.size() == 3 && Args[0] == "job") return Job(Args[1], Args[2]);
    if (Args.size() == 2 && Args[0] == "list") return List(Args[1], Out);
  } catch (const EJobError& E) {
    // The job error knows only line and column, so the text file's name is added here.
    Err << "orvix-tape: " << Args[1] << ": " << E.what() << '\n';
    return 1;
  } catch (const EFileError& E) {
    Err << "orvix-tape: " << E.what() << '\n';
    return 1;
  }
  return Usage(Err);
}

}  // namespace orvix::tape
