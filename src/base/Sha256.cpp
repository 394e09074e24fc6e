/*
 * Hashes a byte string held whole in memory. Sha256Hex keeps the eight-word state and passes it to
 * Compress with one 64-byte block at a time, then builds the padded end of the message in a buffer
 * of its own. Blocks must go in order, because each starts from the state the one before it left.
 */
#include "base/Sha256.h"

#include <array>
#include <cstdint>

namespace orvix {

namespace {

constexpr std::array<uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// N must lie between 1 and 31: with N = 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
inline uint32_t Rotr(uint32_t X, int N) { return (X >> N) | (X << (32 - N)); }

// One 64-byte block into the hash state H.
void Compress(std::array<uint32_t, 8>& H, const uint8_t* Block) {
  std::array<uint32_t, 64> W{};
  for (int T = 0; T < 16; ++T)
    W[T] = uint32_t(Block[4 * T]) << 24 | uint32_t(Block[4 * T + 1]) << 16 | uint32_t(Block[4 * T + 2]) << 8 |
           uint32_t(Block[4 * T + 3]);
  // Each word is made from those 2, 7, 15 and 16 places back, so the array is filled in ascending
  // order.
  for (int T = 16; T < 64; ++T) {
    const uint32_t S0 = Rotr(W[T - 15], 7) ^ Rotr(W[T - 15], 18) ^ (W[T - 15] >> 3);
    const uint32_t S1 = Rotr(W[T - 2], 17) ^ Rotr(W[T - 2], 19) ^ (W[T - 2] >> 10);
    W[T] = W[T - 16] + S0 + W[T - 7] + S1;
  }
  uint32_t A = H[0], B = H[1], C = H[2], D = H[3], E = H[4], F = H[5], G = H[6], Hh = H[7];
  for (int T = 0; T < 64; ++T) {
    const uint32_t T1 = Hh + (Rotr(E, 6) ^ Rotr(E, 11) ^ Rotr(E, 25)) + ((E & F) ^ (~E & G)) + K[T] + W[T];
    const uint32_t T2 = (Rotr(A, 2) ^ Rotr(A, 13) ^ Rotr(A, 22)) + ((A & B) ^ (A & C) ^ (B & C));
    Hh = G;
    G = F;
    F = E;
    E = D + T1;
    D = C;
    C = B;
    B = A;
    A = T1 + T2;
  }
  H[0] += A, H[1] += B, H[2] += C, H[3] += D, H[4] += E, H[5] += F, H[6] += G, H[7] += Hh;
}

}  // namespace

std::string Sha256Hex(const std::string& Data) {
  std::array<uint32_t, 8> H = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const auto* P = reinterpret_cast<const uint8_t*>(Data.data());
  const size_t N = Data.size();
  size_t Done = 0;
  for (; Done + 64 <= N; Done += 64) Compress(H, P + Done);
  // The last bytes, a 1 bit, zeros and the length in bits.
  std::array<uint8_t, 128> Tail{};
  const size_t Rest = N - Done;
  for (size_t I = 0; I < Rest; ++I) Tail[I] = P[Done + I];
  Tail[Rest] = 0x80;
  // The 0x80 byte and the eight length bytes need nine places after the rest. With Rest = 55 they
  // end exactly at 64; with Rest = 56 they would need 65, so a second block is added.
  const size_t TailSize = Rest < 56 ? 64 : 128;
  const uint64_t Bits = uint64_t(N) * 8;
  // The lowest byte of the length goes last. Three bytes of data are 24 bits, so the final byte is
  // 24 and the seven before it are 0.
  for (int I = 0; I < 8; ++I) Tail[TailSize - 1 - I] = static_cast<uint8_t>(Bits >> (8 * I));
  for (size_t B = 0; B < TailSize; B += 64) Compress(H, Tail.data() + B);
  static const char Hex[] = "0123456789abcdef";
  std::string Out;
  for (uint32_t V : H)
    for (int S = 28; S >= 0; S -= 4) Out += Hex[(V >> S) & 15];
  return Out;
}

}  // namespace orvix
