// One fuzz input as a tape image: its first byte chooses how the image is
// mounted and read, the rest is the image. The image is mounted on A1 (as a
// binary, BCD or text file), read through a channel program to its end with
// backspaces over records and files on the way, and listed by the tape
// viewer as BCD lines and as a binary dump.
#pragma once
#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

int FuzzTape(const uint8_t* Data, size_t Size);

}  // namespace orvix::fuzz
