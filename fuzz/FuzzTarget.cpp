// One libFuzzer target; KORVANEL_FUZZ_FILE names the file of the data set
// that the input replaces (see FuzzHarness.h).
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvfuzz::RunOnFile(KORVANEL_FUZZ_FILE, data, size);
    return 0;
}
