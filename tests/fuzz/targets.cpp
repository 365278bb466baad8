#include "fuzz/targets.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/replay.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_file.h"
#include "engine/media/sprite.h"
#include "engine/media/synth.h"
#include "engine/services/app_services.h"
#include "engine/services/parental_gate.h"
#include "engine/services/prefs.h"
#include "support/temp_dir.h"

namespace scoop_fuzz {

namespace {

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Readers that take a path get the input as a file of this process's own.
std::string AsFile(const uint8_t* data, size_t size, const char* name) {
  static const scoop_test::TempDir dir;  // removed when the process ends
  std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
  return path;
}

void Quiet() {
  eng::SetLogQuiet(true);
  eng::Trace::Clear();
}

// A scene is read, committed and played for a few frames: what a scene file can
// ask for must hold up once its scripts run.
void Scene(const uint8_t* data, size_t size) {
  Quiet();
  eng::World w;
  try {
    auto roots = eng::BuildSceneText(w, Text(data, size), eng::AssetsDir() + "/scenes/fuzz.json");
    w.Commit(roots);
    for (int i = 0; i < 3; ++i) w.Step(1.0f / 60.0f);
  } catch (const eng::SceneError&) {
  }
}

void Build(const uint8_t* data, size_t size) {
  Quiet();
  try {
    eng::ReadBuildOrder(AsFile(data, size, "build.json"));
  } catch (const eng::SceneError&) {
  }
}

void Settings(const uint8_t* data, size_t size) {
  Quiet();
  eng::SetSettingsFile(AsFile(data, size, "settings.json"));
  eng::World w;
  try {
    eng::Settings();
    eng::AppIdentifier();
  } catch (const eng::JsonError&) {
  }
  // The readers of settings after the start each keep to their defaults on a bad file.
  eng::gate::Enabled();
  eng::SetSettingsFile("");
}

void Sprites(const uint8_t* data, size_t size) {
  Quiet();
  try {
    eng::SpriteCatalog::Read(AsFile(data, size, "sprites.json"));
  } catch (const eng::SceneError&) {
  }
}

void Sound(const uint8_t* data, size_t size) {
  Quiet();
  try {
    eng::SoundDef def = eng::ParseSoundDef(eng::ParseJson(Text(data, size), "fuzz-sound.json"), "fuzz-sound.json");
    eng::Synthesize(def, 8000);
  } catch (const std::runtime_error&) {  // the sound reader's errors are runtime errors naming the file
  }
}

void Replay(const uint8_t* data, size_t size) {
  Quiet();
  try {
    app::ParseReplay(Text(data, size), "fuzz.jsonl");
  } catch (const std::runtime_error&) {  // "<file>:<line>: what"
  }
}

// The preference blob as the platform hands it over.
class BlobPlatform : public eng::Platform {
 public:
  std::optional<std::string> blob;
  std::optional<std::string> ReadPrefs() override { return blob; }
  bool WritePrefs(const std::string& b) override { return blob = b, true; }
  std::string SetAsidePrefs() override { return blob.reset(), "(memory)"; }
};

void Prefs(const uint8_t* data, size_t size) {
  Quiet();
  BlobPlatform p;
  p.blob = Text(data, size);
  eng::SetPlatform(&p);
  eng::Prefs::Reload();
  eng::Prefs::GetInt("sounds");
  eng::Prefs::SetInt("RateUs", 1);
  eng::Prefs::Reload();
  eng::Prefs::GetInt("RateUs");
  eng::SetPlatform(nullptr);
}

}  // namespace

const std::vector<NamedTarget>& Targets() {
  static const std::vector<NamedTarget> all = {{"scene", Scene},     {"build", Build}, {"settings", Settings},
                                               {"sprites", Sprites}, {"sound", Sound}, {"replay", Replay},
                                               {"prefs", Prefs}};
  return all;
}

Target Find(const std::string& name) {
  for (auto& t : Targets())
    if (name == t.name) return t.run;
  return nullptr;
}

}  // namespace scoop_fuzz
