// The whole game in one headless run of the real binary: the replay
// tests/e2e/replays/row.jsonl waits out the splash, leaves the menu, puts the
// fridge in order and takes every next arrow to the end of the row and home.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

std::vector<json> ReadLines(const fs::path& p) {
  std::vector<json> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

// FIXME-ROW: the menu is still a placeholder without a play button, so the
// run's copy of it gets a next arrow to the fridge. Once the real menu lands
// (it is then no longer marked "placeholder") this adds nothing, and the
// replay's first tap must become a tap on its play button.
void GiveThePlaceholderMenuANextArrow(const fs::path& scene1) {
  json scene = ReadJson(scene1);
  if (!scene.value("placeholder", false)) return;
  scene["objects"].push_back(json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "next", "position": [2.5, -4.1, 0], "components": [
      {"type": "UIRect", "size": [1.5, 1.5]},
      {"type": "UIImage", "sprite": "common_next"},
      {"type": "NextSceneScript"},
      {"type": "UIButton", "onClick": [{"op": "OnclickNext", "arg": "scene2"}]}]}]})"));
  std::ofstream(scene1, std::ios::trunc) << scene.dump(1);
}

class E2eRow : public ::testing::Test {
 protected:
  E2eRow() : dir(fs::temp_directory_path() / ("scoop-row-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(SCOOP_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    GiveThePlaceholderMenuANextArrow(dir / "assets" / "scenes" / "scene1.json");
  }
  ~E2eRow() override { fs::remove_all(dir); }

  // Runs the binary on the copied assets; the exit code.
  int Run(const std::string& args) {
    std::string cmd = "SCOOP_ASSETS=" + (dir / "assets").string() + " " + SCOOP_BIN + " " + args + " >/dev/null 2>" +
                      (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_F(E2eRow, ReplayWalksTheSevenScenesInOrderAndHomeWithTheMusicPlayingThrough) {
  fs::path replay = fs::path(SCOOP_SOURCE_DIR) / "tests" / "e2e" / "replays" / "row.jsonl";
  fs::path trace = dir / "trace.jsonl";
  ASSERT_EQ(Run("--headless --max-seconds 22 --replay " + replay.string() + " --trace " + trace.string()), 0);

  std::vector<std::string> scenes, logs;
  int musicPlays = 0, musicStops = 0;
  for (const json& l : ReadLines(trace)) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "log") logs.push_back(l["text"]);
    if (l["kind"] == "sound" && l["name"] == "s_bg") (l["action"] == "play" ? musicPlays : musicStops)++;
  }
  std::string why;
  for (auto& s : logs) why += "\n  log: " + s;  // a skipped tap or a missing object says where the walk broke
  EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "scene1", "scene2", "blender", "machine", "decoration", "final",
                                              "scene1"}))
      << why;
  // The splash's holder starts the first loop once and nothing stops it on the way.
  EXPECT_EQ(musicPlays, 1);
  EXPECT_EQ(musicStops, 0);
}

}  // namespace
