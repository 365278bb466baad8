// The whole game in one headless run of the real binary: the replay
// tests/e2e/replays/row.jsonl waits out the splash, presses play, puts the
// fridge in order and takes every next arrow to the end of the row and home.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace fs = std::filesystem;
using json = eng::Json;

namespace {

TEST(E2eRow, ReplayWalksTheSevenScenesInOrderAndHomeWithTheMusicPlayingThrough) {
  scoop_test::TempDir dir;
  fs::copy(fs::path(SCOOP_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  auto r = scoop_test::PlayReplay("row.jsonl", "--max-seconds 126", "SCOOP_ASSETS=" + (dir / "assets").string());
  ASSERT_EQ(r.code, 0) << r.err;

  std::vector<std::string> scenes;
  int musicPlays = 0, musicStops = 0;
  for (auto& l : r.trace) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "sound" && l["name"] == "s_bg") (l["action"] == "play" ? musicPlays : musicStops)++;
    if (scoop_test::IsBreak(l)) ADD_FAILURE() << l.dump();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "scene1", "scene2", "blender", "machine", "decoration", "final",
                                              "scene1"}));
  // The fridge's holder starts the kitchen loop once and nothing stops it on the way.
  EXPECT_EQ(musicPlays, 1);
  EXPECT_EQ(musicStops, 0);
}

}  // namespace
