// The spine of the game: the shared state, the splash timer, the next step
// between kitchen scenes and the holder that outlives scene changes.
#include "engine/services/prefs.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameManager.h"
#include "game/core/NextSceneScript.h"
#include "support/temp_scenes.h"
#include "support/test_world.h"

using namespace eng;

namespace {

class SceneFlow : public scoop_test::WorldTest {
 protected:
  // LoadScene only records the request; applying it at once spares a frame, so the new scene has
  // not been stepped when this returns.
  void Load(int index) {
    world.LoadScene(index);
    world.ApplyPendingLoad();
  }
  // Names in load order, taken from the trace, so a scene loaded twice appears twice.
  std::vector<std::string> ScenesLoaded() const {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("scene")) out.push_back(l["name"].get<std::string>());
    return out;
  }
  // A scene's index is its place in this list: 0 splash, 1 scene1, 2 scene2, 3 blender. The tests
  // load by these numbers, so reordering the names breaks them.
  scoop_test::TempScenes row{
      world,
      {"splash", "scene1", "scene2", "blender"},
      {{"splash", R"({"objects": [{"name": "timer", "components": [{"type": "SceneSwitch", "time": 2}]}]})"},
       {"scene2", R"({"objects": [
          {"name": "next", "components": [{"type": "NextSceneScript"}]},
          {"name": "holder", "components": [{"type": "DontDestroy"}], "children": [{"name": "cone_ob"}]},
          {"name": "cone", "position": [1, 2, 0]}]})"}}};
};

// Both reads must give the same object, and the values written to it must outlast two scene loads.
TEST_F(SceneFlow, GameManagerIsMadeOnFirstReadAndKeepsItsValues) {
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(&gm, &GameManager::Instance());
  EXPECT_EQ(gm.objectDrag, 0);
  EXPECT_TRUE(gm.nextItemName.empty());
  EXPECT_EQ(gm.Selected_Cone_Back, 0);
  gm.fruitName = "kiwi";
  gm.Selected_Cone = 3;
  Load(2);
  Load(1);
  EXPECT_EQ(GameManager::Instance().fruitName, "kiwi");
  EXPECT_EQ(GameManager::Instance().Selected_Cone, 3);
}

TEST_F(SceneFlow, SplashStoresSoundOnAndLoadsTheMenuAfterItsTime) {
  Prefs::SetInt("sounds", 0);
  Load(0);
  Step();
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
  StepSeconds(1.9);
  EXPECT_EQ(CurrentLevelIndex(), 0);
  StepSeconds(0.2);
  EXPECT_EQ(CurrentLevelIndex(), 1);
  EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"splash", "scene1"}));
}

// The delay runs from the first press: at 0.25 + 0.3 = 0.55 seconds the scene has changed, though
// the second press is only 0.3 old. The extra second passes the moment when the second press would
// fall due, and blender must still have loaded just once.
TEST_F(SceneFlow, NextLoadsTheNamedSceneHalfASecondLaterAndASecondPressDoesNoHarm) {
  Load(2);
  Step();
  Object& next = Find("next");
  SendMessage(next, "OnclickNext", std::string("blender"));
  StepSeconds(0.25);
  SendMessage(next, "OnclickNext", std::string("blender"));
  EXPECT_EQ(CurrentLevelIndex(), 2);
  StepSeconds(0.3);
  EXPECT_EQ(CurrentLevelIndex(), 3);
  StepSeconds(1);
  EXPECT_EQ(ScenesLoaded(), (std::vector<std::string>{"scene2", "blender"}));
}

// The cone starts as a separate root and is moved under the holder, so it survives the load
// together with the holder's own child, while "next" goes with its scene.
TEST_F(SceneFlow, HolderAndItsChildrenSurviveAndASecondCopyIsKept) {
  Load(2);
  Step();
  Object& holder = Find("holder");
  SendMessage(holder, "setElementToChaild", Find("cone").Ref());
  EXPECT_EQ(Find("cone").Parent(), &holder);
  EXPECT_NEAR(Find("cone").Position().x, 1, 1e-5);  // keeps its world position
  Load(3);
  Step();
  EXPECT_NE(TryFind("cone_ob"), nullptr);
  EXPECT_NE(TryFind("cone"), nullptr);
  EXPECT_EQ(TryFind("next"), nullptr);
  Load(2);  // coming back adds another holder: holders are not de-duplicated
  Step();
  int holders = 0;
  // The comma expression adds to the count and then returns true, which keeps the visit going over
  // the remaining objects.
  world.ForEach([&](Object& o) { return holders += o.Name() == "holder", true; });
  EXPECT_EQ(holders, 2);
}

}  // namespace
