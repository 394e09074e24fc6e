// libFuzzer entry point for the script scanner and interpreter.
#include "ScriptFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return orvix::fuzz::FuzzScript(Data, Size);
}
