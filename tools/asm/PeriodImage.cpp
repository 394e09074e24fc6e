/*
 * Converts between an assembly's punches and a map of words by address. Towards the image, the
 * parts are merged in order and a clash of addresses stops the conversion. In the other direction
 * the part gets only punches and a start; its lines, headings and symbols stay empty.
 */
#include "asm/PeriodImage.h"

#include <stdexcept>

#include "asm/Assembler.h"
#include "channels/CharCodes.h"

namespace orvix::assembler {

TProgramImage PeriodImage(const TPeriodAssembly& A) {
  TProgramImage Image;
  for (const TPeriodPart& Part : A.Parts) {
    for (const TPunch& P : Part.Punches)
      for (size_t K = 0; K < P.Words.size(); ++K) {
        const TAddr At = TAddr((P.Address + TAddr(K)) & AddrMask);
        // An occupied address is refused even when both words are equal.
        if (!Image.Place(At, P.Words[K]))
          throw std::runtime_error("Location " + codes::IntToOct(At, 5) +
                                   " is loaded by two assemblies: only --deck ibm punches them one after the other");
      }
    Image.Start = Part.Start;
  }
  if (Image.Assembled(LoaderEntry))
    throw std::runtime_error("Location 00001 is kept for the loader's transfer to the start address: "
                             "--deck ibm punches the program as it is");
  return Image;
}

TPeriodAssembly ImageAssembly(const TProgramImage& Image) {
  TPeriodAssembly A;
  TPeriodPart Part;
  // Runs come in address order, which need not be the order of the source.
  for (const TWordRun& R : Image.Runs()) Part.Punches.push_back({false, R.Address, R.Words});
  Part.Start = Image.Start;
  A.Parts.push_back(std::move(Part));
  return A;
}

}  // namespace orvix::assembler
