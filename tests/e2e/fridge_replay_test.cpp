// The fridge played from its start to the blender scene with drags and one tap,
// through the real binary, read from the trace.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace {

TEST(FridgeReplay, DragsAndATapLeadToTheBlenderScene) {
  auto r = scoop_test::PlayReplay("fridge.jsonl", "--start-scene scene2 --max-seconds 9");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes, flowers;
  int goodJobs = 0;
  for (auto& l : r.trace) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "particles" && l["name"] == "flower_partical") flowers.push_back(l["name"]);
    if (l["kind"] == "sound" && l["name"] == "goodJob") goodJobs++;
    if (l["kind"] == "log") ADD_FAILURE() << l.dump();  // a clean play leaves no log lines
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"scene2", "blender"}));
  EXPECT_EQ(flowers.size(), 6u);  // the cloth and five things
  EXPECT_EQ(goodJobs, 1);
}

// On a 390 x 844 phone from the very start: the back key in the first frames
// stays in the game, every thing let go over its outline (never on its exact
// spot) is placed, and the next arrow, pressed at its centre with the banner up
// below the play area, leads on. With --exact-drops the same hand gets stuck.
TEST(FridgeReplay, OnAPhoneReleasesOverTheOutlinesCompleteTheFridge) {
  for (bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact drops" : "drop assist");
    auto r = scoop_test::PlayReplay("phone.jsonl",
                                    std::string("--size 390x844 --max-seconds 15.5") + (exact ? " --exact-drops" : ""));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> scenes;
    int flowers = 0, quits = 0;
    double bannerUpAt = -1;
    for (auto& l : r.trace) {
      if (l["kind"] == "scene") scenes.push_back(l["name"]);
      if (l["kind"] == "particles" && l["name"] == "flower_partical") flowers++;
      if (l["kind"] == "quit" || l["kind"] == "link") quits++;
      if (l["kind"] == "ad" && l["network"] == "banner" && l["format"] == "banner" && l["action"] == "loaded")
        bannerUpAt = l["t"];
    }
    EXPECT_EQ(quits, 0);  // the early back key left nothing
    EXPECT_GE(bannerUpAt, 0);
    EXPECT_LT(bannerUpAt, 14.5);  // up before the arrow is pressed
    if (exact) {
      EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "scene1", "scene2"}));
      EXPECT_EQ(flowers, 0);  // not even the wipe: the cloth stopped short of the smudge
    } else {
      EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "scene1", "scene2", "blender"}));
      EXPECT_EQ(flowers, 6);  // the wipe and five things
    }
  }
}

}  // namespace
