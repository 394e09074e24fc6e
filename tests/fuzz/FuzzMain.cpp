// libFuzzer entry point of one fuzz target: the build names the body it
// drives in ORVIX_FUZZ_ENTRY.
#include "AsmFuzzBody.h"
#include "DeckFuzzBody.h"
#include "ScriptFuzzBody.h"
#include "SettingsFuzzBody.h"
#include "TapeFuzzBody.h"
#include "TraceFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return orvix::fuzz::ORVIX_FUZZ_ENTRY(Data, Size);
}
