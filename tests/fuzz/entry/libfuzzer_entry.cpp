// libFuzzer's entry: one program per target, named by SCOOP_FUZZ_TARGET at compile time.
#include <cstdlib>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const scoop_fuzz::Target run = scoop_fuzz::Find(SCOOP_FUZZ_TARGET);
  if (!run) std::abort();
  run(data, size);
  return 0;
}
