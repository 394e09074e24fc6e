/*
 * Rebuilds each byte from its low six bits alone, so marks or parity already present are dropped
 * before new ones go on.
 */
#include "channels/MediaForms.h"

#include "channels/CardImage.h"
#include "channels/CharCodes.h"

namespace orvix::chan {

std::string MarkedDeck(const std::string& Plain) {
  std::string M = Plain;
  for (size_t I = 0; I < M.size(); ++I) {
    const uint8_t V = static_cast<uint8_t>(M[I]) & 0x3F;
    uint8_t B = V | codes::OddParityTab[V];
    if (I % CardBytes == 0) B |= 0x80;
    M[I] = static_cast<char>(B);
  }
  return M;
}

}  // namespace orvix::chan
