// The fridge as a child plays it, on the real scene file: the cloth first,
// then the door, then five things put away; the arrow slides in once.
#include <algorithm>

#include "engine/media/sprite.h"
#include "game/core/GameManager.h"
#include "game/input/Drag_Generic.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;

namespace {

class Fridge : public scoop_test::WorldTest {
 protected:
  Fridge() {
    InstallScenes(world, AssetsDir() + "/scenes/build.json");
    world.LoadScene("scene2");
    world.ApplyPendingLoad();
    player.Step();
  }
  Vec2 At(const std::string& name) { return Find(name).Position().XY(); }
  bool SpriteOn(const std::string& name) { return Find(name).Get<SpriteRenderer>().Enabled(); }
  int Plays(const std::string& sound) {
    int n = 0;
    for (auto& l : Trace::Of("sound")) n += l["name"] == sound && l["action"] == "play";
    return n;
  }
  void WipeTheDoor() { player.Drag(At("cloth"), {1.6f, 2.8f}, 0.5f); }
  void OpenTheDoor() { player.Drag({0, 0.8f}, {0, 3.6f}, 0.4f); }
  void PutAway(const std::string& item) { player.Drag(At(item), At(item + " place"), 0.4f); }

  scoop_test::Player player{world};
};

TEST_F(Fridge, TheDoorCannotBePressedBeforeTheClothIsDone) {
  OpenTheDoor();
  EXPECT_NEAR(At("Door").y, 0.8f, 1e-5);
  EXPECT_FALSE(SpriteOn("Open-Door"));
  WipeTheDoor();
  EXPECT_EQ(TryFind("hand"), nullptr);
  EXPECT_TRUE(SpriteOn("hand (1)"));
  OpenTheDoor();
  EXPECT_TRUE(SpriteOn("Open-Door"));
  EXPECT_FALSE(SpriteOn("Door"));
  EXPECT_EQ(TryFind("hand (1)"), nullptr);
  for (Object* s : FindAllWithTag("shadow")) EXPECT_TRUE(s->Get<SpriteRenderer>().Enabled()) << s->Name();
}

TEST_F(Fridge, AtExactlyTheOpeningHeightTheDoorStaysClosedWhereItIsLetGo) {
  WipeTheDoor();
  Find("Door").Get<Drag_Generic>().max_y = 2.42f;
  OpenTheDoor();
  EXPECT_FLOAT_EQ(At("Door").y, 2.42f);
  EXPECT_FALSE(SpriteOn("Open-Door"));
  EXPECT_TRUE(SpriteOn("Door"));
  Find("Door").Get<Drag_Generic>().max_y = 2.43f;
  player.Drag({0, 2.42f}, {0, 3.6f}, 0.2f);
  EXPECT_TRUE(SpriteOn("Open-Door"));
}

TEST_F(Fridge, TheFifthItemCompletesOnceAndASixthDoesNotCompleteAgain) {
  Object& extra = Instantiate(Find("milk"), {-2.2f, 0.5f, 0}, Quat{});
  WipeTheDoor();
  OpenTheDoor();
  for (const char* item : {"milk", "yoghurt", "strawberries", "butter"}) PutAway(item);
  EXPECT_EQ(Plays("goodJob"), 0);
  PutAway("eggs");
  EXPECT_EQ(GameManager::Instance().objectDrag, 5);
  EXPECT_EQ(Plays("goodJob"), 1);
  player.Drag(extra.Position().XY(), At("milk place"), 0.4f);  // its place is the milk's
  EXPECT_EQ(GameManager::Instance().objectDrag, 6);
  EXPECT_EQ(Plays("goodJob"), 1);
  StepSeconds(2);
  EXPECT_NEAR(At("next").x, 2.5f, 1e-3);
  EXPECT_NEAR(Find("eggs").LocalScale().x, 1, 1e-4);
}

TEST_F(Fridge, AnItemLetGoShortOfItsPlaceGoesBack) {
  Vec2 start = At("butter");
  Vec2 place = At("butter place");
  player.Drag(start, {place.x, place.y - 0.3f}, 0.3f);
  EXPECT_NEAR(At("butter").x, start.x, 1e-4);
  EXPECT_NEAR(At("butter").y, start.y, 1e-4);
  EXPECT_EQ(GameManager::Instance().objectDrag, 0);
}

TEST_F(Fridge, TheHintHandBobsAndEveryTouchSparklesWhereTheFingerLands) {
  float lowest = 9, highest = -9;
  for (int i = 0; i < 40; ++i) {
    player.Step();
    lowest = std::min(lowest, At("hand").y);
    highest = std::max(highest, At("hand").y);
  }
  EXPECT_LT(lowest, -3.6f);  // from the cloth up toward the smudge
  EXPECT_GT(highest, -1);
  Vec2 cloth = At("cloth");
  WipeTheDoor();
  int sparkles = 0;
  for (auto& l : Trace::Of("particles")) sparkles += l["name"] == "Click_Particale";
  EXPECT_EQ(sparkles, 1);  // one burst for the whole drag
  EXPECT_NEAR(At("Click_Particale").x, cloth.x, 1e-3);
  EXPECT_NEAR(At("Click_Particale").y, cloth.y, 1e-3);
}

TEST_F(Fridge, TheCountStartsAtZeroOnEveryVisit) {
  GameManager::Instance().objectDrag = 4;
  world.LoadScene("scene2");
  player.Step(2);
  EXPECT_EQ(GameManager::Instance().objectDrag, 0);
}

}  // namespace
