// The pause menus in the real binary: in each kitchen scene a replay opens the
// menu that scene carries and leaves by one of its actions; the trace shows the
// press sounds and the scenes that follow. Then the rate call-out, whose count
// outlives a restart of the game.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace {

struct SceneRow {
  const char* scene;
  const char* sound;  // the menu's press sound, heard on both taps
  std::vector<std::string> scenes;
  double leaveAt;  // when the first scene after it loads
};

TEST(E2ePause, EachKitchenSceneLeavesByItsPauseMenu) {
  const SceneRow rows[] = {
      {"scene2", "pause click", {"scene2", "scene1"}, 2.0},                 // back: 1 s after the tap at 1.0
      {"blender", "pauseMenuSound", {"blender", "splash", "scene1"}, 1.7},  // home: 0.5 s, by the splash
      {"machine", "pause click", {"machine", "machine"}, 2.0},              // restart
      {"decoration", "pauseMenuSound", {"decoration", "machine"}, 1.7},     // back
      {"final", "pause click", {"final", "scene1"}, 2.0},                   // home
  };
  for (const SceneRow& row : rows) {
    SCOPED_TRACE(row.scene);
    auto r = scoop_test::PlayReplay("pause_" + std::string(row.scene) + ".jsonl",
                                    "--start-scene " + std::string(row.scene) + " --max-seconds 5.5");
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> scenes;
    double leftAt = -1;
    int presses = 0;
    for (auto& l : r.trace) {
      if (l["kind"] == "scene") {
        scenes.push_back(l["name"]);
        if (scenes.size() == 2) leftAt = l["t"];
      }
      if (l["kind"] == "sound" && l["name"] == row.sound && l["action"] == "play" && scenes.size() == 1) presses++;
      // The scenes' own lines are theirs to judge; a line of the menu's is a broken menu.
      std::string text = l["kind"] == "log" ? l["text"].get<std::string>() : "";
      for (const char* menu : {"pause", "Pause", "Paused_Menu", "Sound_Manager"})
        if (text.find(menu) != std::string::npos) ADD_FAILURE() << l.dump();
    }
    EXPECT_EQ(scenes, row.scenes);
    EXPECT_NEAR(leftAt, row.leaveAt, 0.05);
    EXPECT_EQ(presses, 2);
  }
}

// Two runs of the game on one preference file: the first opening of the older
// panel is only counted, the second, in the next run, shows the call-out.
TEST(E2ePause, TheRateCallOutCountsAcrossARestart) {
  scoop_test::TempDir dir;
  std::ofstream(dir / "open.jsonl") << R"({"at": 0.5, "do": "tap", "object": "pause button"})"
                                    << "\n";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    auto r = scoop_test::PlayReplay((dir / "open.jsonl").string(),
                                    "--start-scene scene2 --max-seconds 1 --prefs " + (dir / "prefs").string());
    ASSERT_EQ(r.code, 0) << r.err;
    int count = -1, twinkles = 0;
    for (auto& l : r.trace) {
      if (l["kind"] == "pref" && l["key"] == "ratecount") count = l["value"];
      if (l["kind"] == "sound" && l["name"] == "rate call-out sound") twinkles++;
    }
    EXPECT_EQ(count, run);
    EXPECT_EQ(twinkles, run == 2 ? 1 : 0);
  }
}

}  // namespace
