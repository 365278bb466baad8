// The machine played from its start into the decoration scene with presses and
// drags only, through the real binary: read from the trace and from a dump taken
// in the decoration scene, which shows the choices the machine handed on.
#include <gtest/gtest.h>

#include "engine/data/json_file.h"
#include "support/run_game.h"

namespace {

TEST(MachineReplay, PressesAndDragsFillAConeAndCarryFruitFlavourAndConeOn) {
  scoop_test::TempDir dir;
  auto r = scoop_test::PlayReplay("machine.jsonl",
                                  "--start-scene machine --max-seconds 41 --dump-at 40.9:" + (dir / "d.json").string());
  ASSERT_EQ(r.code, 0) << r.err;

  std::vector<std::string> scenes;
  std::map<std::string, int> plays;
  double pulled = -1, lastAdShow = -1;
  for (auto& l : r.trace) {
    if (l["kind"] == "scene") scenes.push_back(l["name"]);
    if (l["kind"] == "sound" && l["action"] == "play") {
      plays[l["name"]]++;
      if (l["name"] == "cream_handle-Up ") pulled = l["t"];
    }
    if (l["kind"] == "ad" && l["action"] == "show") lastAdShow = l["t"];
    if (scoop_test::IsBreak(l)) ADD_FAILURE() << l.dump();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"machine", "decoration"}));
  EXPECT_EQ(plays["water_sound"], 1);
  EXPECT_EQ(plays["bubble"], 1);
  EXPECT_EQ(plays["fruit_cut (1)"], 3);
  EXPECT_EQ(plays["drop"], 3);
  EXPECT_EQ(plays["machine_run"], 1);
  EXPECT_EQ(plays["conveyor (1)"], 1);
  EXPECT_EQ(plays["goodJob"], 1);
  // The interstitial comes only once the cone is filled and the arrow pressed.
  EXPECT_GT(pulled, 0);
  EXPECT_GT(lastAdShow, pulled + 4);

  eng::Json dump = eng::ReadJsonFile((dir / "d.json").string());
  EXPECT_EQ(dump["scene"], "decoration");
  const eng::Json& g = dump["state"]["GameManager"];
  EXPECT_EQ(g["fruitName"], "kiwi");
  EXPECT_EQ(g["Selected_Flavour"], 2);
  EXPECT_EQ(g["Selected_Cone"], 6);
}

}  // namespace
