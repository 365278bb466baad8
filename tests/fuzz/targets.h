// The fuzz targets: each takes one input file's bytes and feeds them to one of
// the game's readers the way the game does. A reader may refuse the input only
// with its own named error; anything else (a crash, a sanitizer report, another
// exception, a hang) is a fault. libFuzzer drives them (./dev fuzz TARGET SECONDS);
// the suite replays the corpus in tests/fuzz/corpus/<target>/ through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace scoop_fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

struct NamedTarget {
  const char* name;
  Target run;
};

// scene, build, settings, sprites, sound, replay, prefs.
const std::vector<NamedTarget>& Targets();
Target Find(const std::string& name);  // null when unknown

}  // namespace scoop_fuzz
