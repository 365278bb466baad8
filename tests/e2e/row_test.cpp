// The whole game in one headless run of the real binary: the replay
// tests/e2e/replays/row.jsonl waits out the splash, leaves the menu, puts the
// fridge in order and takes every next arrow to the end of the row and home.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// FIXME-ROW: the menu is still a placeholder without a play button, so the
// run's copy of it gets a next arrow to the fridge. Once the real menu lands
// (no longer marked "placeholder") this adds nothing, and the replay's first
// tap must become a tap on its play button.
void GiveThePlaceholderMenuANextArrow(const fs::path& scene1) {
  json scene = json::parse(std::ifstream(scene1));
  if (!scene.value("placeholder", false)) return;
  scene["objects"].push_back(json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "next", "position": [2.5, -4.1, 0], "components": [
      {"type": "UIRect", "size": [1.5, 1.5]},
      {"type": "UIImage", "sprite": "common_next"},
      {"type": "NextSceneScript"},
      {"type": "UIButton", "onClick": [{"op": "OnclickNext", "arg": "scene2"}]}]}]})"));
  std::ofstream(scene1, std::ios::trunc) << scene.dump(1);
}

TEST(E2eRow, ReplayWalksTheSevenScenesInOrderAndHomeWithTheMusicPlayingThrough) {
  scoop_test::TempDir dir;
  fs::copy(fs::path(SCOOP_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  GiveThePlaceholderMenuANextArrow(dir / "assets/scenes/scene1.json");
  std::string replay = std::string(SCOOP_SOURCE_DIR) + "/tests/e2e/replays/row.jsonl";
  auto r =
      scoop_test::RunGame("--headless --max-seconds 22 --replay " + replay + " --trace " + (dir / "t.jsonl").string(),
                          "SCOOP_ASSETS=" + (dir / "assets").string());
  ASSERT_EQ(r.code, 0) << r.err;

  std::vector<std::string> scenes;
  int musicPlays = 0, musicStops = 0;
  for (auto& l : scoop_test::ReadTrace(dir / "t.jsonl")) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "sound" && l["name"] == "s_bg") (l["action"] == "play" ? musicPlays : musicStops)++;
    if (l["kind"] == "log") ADD_FAILURE() << l.dump();  // a skipped tap or a missing object: where the walk broke
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "scene1", "scene2", "blender", "machine", "decoration", "final",
                                              "scene1"}));
  // The splash's holder starts the first loop once and nothing stops it on the way.
  EXPECT_EQ(musicPlays, 1);
  EXPECT_EQ(musicStops, 0);
}

}  // namespace
