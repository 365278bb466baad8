// The blender scene played from its start into the machine scene with presses,
// drags and holds only, through the real binary, read from the trace.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace {

TEST(BlenderReplay, PressesDragsAndAHoldLeadToTheMachineScene) {
  auto r = scoop_test::PlayReplay("blender.jsonl", "--start-scene blender --max-seconds 47");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes, heard;
  int pours = 0;
  for (auto& l : r.trace) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "sound" && l["action"] == "play") {
      std::string name = l["name"];
      pours += name == "pour";
      if (name != "click" && name != "taske" && (heard.empty() || heard.back() != name)) heard.push_back(name);
    }
    if (scoop_test::IsBreak(l)) ADD_FAILURE() << l.dump();  // the machine asks for an ad as it opens
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"blender", "machine"}));
  // the cap, three pourings, the yoghourt, the egg, the blender, the praise at the end
  EXPECT_EQ(heard, (std::vector<std::string>{"milk cap", "pour", "water_sound (1)", "egg_beaker (1)", "blenderBtn",
                                             "Blender-4(Clone)", "Blender_Sound (1)", "goodJob"}));
  EXPECT_EQ(pours, 3);
}

}  // namespace
