// One fuzz input as the settings file read at start-up: every value of
// every section (search folders, output folder, start-up script, window
// places, trace colours, the editor's open files), the start-up script
// looked up, the configuration window's list worked through, and the
// settings as Power Off writes them read back: they must be the same.
#pragma once
#include <cstddef>
#include <cstdint>

namespace orvix::fuzz {

int FuzzSettings(const uint8_t* Data, size_t Size);

}  // namespace orvix::fuzz
