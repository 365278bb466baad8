// The fridge as a child plays it, on the real scene file: the cloth first,
// then the door, then five things put away; the arrow slides in once.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/media/sprite.h"
#include "engine/services/app_services.h"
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

// A small hand lets go near the place, not on it: over the outline counts.
TEST_F(Fridge, AnItemLetGoOverItsOutlineIsPlacedAndElsewhereGoesBack) {
  struct Case {
    const char* item;
    Vec2 offset;  // from the place, where the finger lets go
    bool assist;
    bool placed;
  };
  WipeTheDoor();
  OpenTheDoor();
  int placed = 0;
  for (Case c : {Case{"butter", {0, -0.45f}, true, true}, Case{"milk", {0.4f, 0.3f}, true, true},
                 Case{"yoghurt", {0, -0.45f}, false, false}, Case{"eggs", {0, -1.6f}, true, false}}) {
    SCOPED_TRACE(c.item);
    OverrideSetting("dropAssist", c.assist);
    Trace::Clear();
    Vec2 start = At(c.item), place = At(std::string(c.item) + " place");
    player.Drag(start, place + c.offset, 0.3f);
    Vec2 end = c.placed ? place : start;
    EXPECT_NEAR(At(c.item).x, end.x, 1e-4);
    EXPECT_NEAR(At(c.item).y, end.y, 1e-4);
    placed += c.placed;
    EXPECT_EQ(GameManager::Instance().objectDrag, placed);
    EXPECT_EQ(Plays("pickup"), 1);  // every touch is answered: taken, then placed or missed
    EXPECT_EQ(Plays("taske") > 0, c.placed);
    EXPECT_EQ(Plays("miss"), c.placed ? 0 : 1);
  }
  OverrideSetting("dropAssist", nullptr);
}

TEST_F(Fridge, TheClothLetGoOverTheSmudgeWipesItAndTheHandPointsThere) {
  Vec2 smudge = At("mark");
  StepSeconds(1.1);  // the hint hand's way from the cloth to the smudge
  EXPECT_LT(std::hypot(At("hand").x - smudge.x, At("hand").y - smudge.y), 0.3f);
  player.Drag(At("cloth"), smudge + Vec2{-0.5f, -0.4f}, 0.3f);  // well short of the strict 0.08
  EXPECT_EQ(TryFind("hand"), nullptr);
  EXPECT_TRUE(SpriteOn("hand (1)"));
  EXPECT_NEAR(At("cloth").x, smudge.x, 1e-4);
}

// The things cannot go in through the shut door: they wait until it is open.
TEST_F(Fridge, TheThingsWaitForTheDoor) {
  Vec2 start = At("milk");
  player.Drag(start, At("milk place"), 0.4f);
  EXPECT_NEAR(At("milk").y, start.y, 1e-4);
  EXPECT_EQ(Plays("pickup"), 0);
  WipeTheDoor();
  player.Drag(start, At("milk place"), 0.4f);
  EXPECT_EQ(GameManager::Instance().objectDrag, 0);  // the door is wiped but shut
  OpenTheDoor();
  player.Drag(start, At("milk place"), 0.4f);
  EXPECT_EQ(GameManager::Instance().objectDrag, 1);
}

// Held up above the opening height for a whole pull, the door opens once: one
// jingle (its restart in the same frame is not heard again) and one burst.
TEST_F(Fridge, OnePullOfTheDoorHasOneSuccessSoundAndOneBurst) {
  WipeTheDoor();
  StepSeconds(1);
  Trace::Clear();
  player.Press({0, 0.8f});
  for (int i = 0; i < 20; ++i) player.MoveTo({0, 0.8f + 0.14f * float(i + 1)});
  for (int i = 0; i < 96; ++i) player.MoveTo({0, 3.6f});  // 1.6 s held up there
  player.Release();
  std::set<int> jingleFrames;
  for (auto& l : Trace::Of("sound"))
    if (l["name"] == "taske" && l["action"] == "play") jingleFrames.insert(l["frame"].get<int>());
  int bursts = 0;
  for (auto& l : Trace::Of("particles")) bursts += l["name"] == "hit";
  EXPECT_EQ(jingleFrames.size(), 1u);
  EXPECT_EQ(bursts, 1);
  EXPECT_TRUE(SpriteOn("Open-Door"));
}

TEST_F(Fridge, TheHintHandBobsAndEveryTouchSparklesWhereTheFingerLands) {
  float lowest = 9, highest = -9;
  for (int i = 0; i < 40; ++i) {
    player.Step();
    lowest = std::min(lowest, At("hand").y);
    highest = std::max(highest, At("hand").y);
  }
  EXPECT_LT(lowest, -3.4f);  // from the cloth up toward the smudge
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
