// What the media tests share: the fixture sprite catalogue, a folder of sound
// definitions, and a stand-in synthesizer that turns {"seconds": s} into s
// seconds of silence, so clip lengths are exact and known.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/json_file.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace scoop_test {

inline std::string ArtFixture() { return std::string(SCOOP_SOURCE_DIR) + "/tests/fixtures/art/sprites.json"; }

inline int& SynthCalls() {
  static int calls = 0;
  return calls;
}

inline std::vector<float> StandInSynth(const std::string& path, int rate) {
  SynthCalls()++;
  auto def = eng::ReadJsonFile(path);
  return std::vector<float>(size_t(def["seconds"].get<double>() * rate), 0.0f);
}

// click 0.25 s, music 2 s; written once per process into its own folder.
inline std::string SoundFixtureDir() {
  static const TempDir dir;  // removed when the test process ends
  static const std::string path = [] {
    std::ofstream(dir / "click.json") << R"({"seconds": 0.25})";
    std::ofstream(dir / "music.json") << R"({"seconds": 2})";
    std::ofstream(dir / "broken.json") << R"({"wave": "sine"})";
    return (*dir).string();
  }();
  return path;
}

class MediaTest : public WorldTest {
 protected:
  MediaTest() {
    eng::SpriteCatalog::Use(ArtFixture());
    eng::Audio::SetSoundDir(SoundFixtureDir());
    eng::Audio::SetSynthesizer(&StandInSynth);
    eng::Audio::SetGlobalVolume(1);
  }
  // Later tests in the same process get the game's own art and sounds.
  ~MediaTest() override {
    eng::SpriteCatalog::Use(eng::AssetsDir() + "/art/sprites.json");
    eng::Audio::SetSoundDir({});
    eng::Audio::SetSynthesizer(nullptr);
    eng::Audio::SetGlobalVolume(1);
  }
  int SpriteIndex(const std::string& name) const { return eng::SpriteCatalog::Get().Find(name); }
};

}  // namespace scoop_test
