// libFuzzer's entry for one target; GLIDEPUCK_FUZZ_ENTRY names its function.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return Quillon::Glidepuck::Fuzz::GLIDEPUCK_FUZZ_ENTRY(data, size);
}
