// The fridge played from its start to the blender scene with drags and one tap,
// through the real binary, read from the trace.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace {

TEST(FridgeReplay, DragsAndATapLeadToTheBlenderScene) {
  scoop_test::TempDir dir;
  std::string replay = std::string(SCOOP_SOURCE_DIR) + "/tests/e2e/replays/fridge.jsonl";
  auto r = scoop_test::RunGame("--headless --start-scene scene2 --max-seconds 9 --replay " + replay + " --trace " +
                               (dir / "t.jsonl").string());
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes, flowers;
  int goodJobs = 0;
  for (auto& l : scoop_test::ReadTrace(dir / "t.jsonl")) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "particles" && l["name"] == "flower_partical") flowers.push_back(l["name"]);
    if (l["kind"] == "sound" && l["name"] == "goodJob") goodJobs++;
    if (l["kind"] == "log") ADD_FAILURE() << l.dump();  // a clean play leaves no log lines
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"scene2", "blender"}));
  EXPECT_EQ(flowers.size(), 6u);  // the cloth and five things
  EXPECT_EQ(goodJobs, 1);
}

}  // namespace
