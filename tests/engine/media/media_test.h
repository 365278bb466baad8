// What the media tests share: the fixture sprite catalogue, a folder of sound
// definitions, and a stand-in synthesizer that turns {"seconds": s} into s
// seconds of silence, so clip lengths are exact and known.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/json_file.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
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
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("scoop_media_sounds_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    std::ofstream(d / "click.json") << R"({"seconds": 0.25})";
    std::ofstream(d / "music.json") << R"({"seconds": 2})";
    std::ofstream(d / "broken.json") << R"({"wave": "sine"})";
    return d.string();
  }();
  return dir;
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
