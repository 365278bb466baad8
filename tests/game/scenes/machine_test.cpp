// The ice-cream machine as a child plays it, on the real scene file: the pour,
// the fruit board with its knife, the drop run, the power switch, the cone list
// and the handle. Each test starts where it needs to from the scene's start.
#include "engine/media/shine.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/ads/BannerAdClient.h"
#include "game/core/GameManager.h"
#include "game/input/Drag.h"
#include "game/scenes/machine/scene4.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;

namespace {

class Machine : public scoop_test::WorldTest {
 protected:
  Machine() {
    // A start of the game: no interstitial of an earlier test waits to cover the scene.
    BannerAdClient::interstitial.reset();
    BannerAdClient::interstitialID.clear();
    InstallScenes(world, AssetsDir() + "/scenes/build.json");
    world.LoadScene("machine");
    world.ApplyPendingLoad();
    player.Step();
  }
  Vec2 At(const std::string& name) { return Find(name).Position().XY(); }
  // Hidden ones too: the large fruits wait inactive on the board.
  Object& Any(const std::string& name) {
    Object* found = nullptr;
    world.ForEach([&](Object& o) {
      if (o.Name() == name) found = &o;
      return found == nullptr;
    });
    if (!found) throw std::runtime_error("no object named '" + name + "'");
    return *found;
  }
  SpriteRenderer& Sprite(const std::string& name) { return Find(name).Get<SpriteRenderer>(); }
  int Order(const std::string& name) { return Sprite(name).sortingOrder; }
  bool ColliderOn(const std::string& name) { return Find(name).Get<Collider>().Enabled(); }
  scene4& Script() { return Find("scene").Get<scene4>(); }
  int Plays(const std::string& sound) {
    int n = 0;
    for (auto& l : Trace::Of("sound")) n += l["name"] == sound && l["action"] == "play";
    return n;
  }
  int Clones(const std::string& of) {
    int n = 0;
    world.ForEach([&](Object& o) {
      n += o.Name() == of + "(Clone)";
      return true;
    });
    return n;
  }

  // The pour is over and the machine has settled by 7.5 s; the belt has slid in
  // 1.6 s after the fruit button.
  void OpenTheBoard() {
    StepSeconds(7.6);
    player.Tap("FLAVORS button");
    StepSeconds(1.8);
  }
  void DropOnBoard(const std::string& fruit) { player.Drag(At(fruit + " on belt"), At("board"), 0.5f); }
  // The large fruit shows 0.5 s after it lands and has grown by 2 s.
  void ChooseFruit(const std::string& fruit) {
    OpenTheBoard();
    DropOnBoard(fruit);
    StepSeconds(2);
  }
  // A stroke of the knife from where it rests, its middle ending at (x, y).
  void Stroke(float x, float y = -0.55f) { player.Drag(At("knife"), {x, y}, 0.4f); }
  // Three strokes, each across one more line, and the board's arrow has come in.
  void CutAKiwi() {
    ChooseFruit("kiwi");
    Stroke(0.9f);
    Stroke(0.45f);
    Stroke(0.0f);
    StepSeconds(2.8);
  }
  double SoundAt(const std::string& sound) {
    for (auto& l : Trace::Of("sound"))
      if (l["name"] == sound) return l["t"].get<double>();
    return -1;
  }
  int Counter() { return Script().Type().FindField("counter")->Write(Script()).get<int>(); }
  void RunTheMachine() {
    CutAKiwi();
    player.Tap(At("next (1)"));
    StepSeconds(5.2);
    player.Tap(At("onBtn"));
    StepSeconds(5.1);
    player.Tap(At("offBtn"));
  }

  scoop_test::Player player{world};
};

TEST_F(Machine, TheFlavoursButtonWaitsForTheMachineToSettleThenOpensTheBoard) {
  StepSeconds(5);
  EXPECT_FALSE(ColliderOn("FLAVORS button"));
  StepSeconds(2.6);
  EXPECT_NEAR(At("machine").y, -0.79f, 1e-4);
  EXPECT_EQ(Order("hand (1)"), 100);
  EXPECT_TRUE(Find("FLAVORS button").Get<Shine>().On());
  player.Tap("FLAVORS button");
  StepSeconds(0.2);
  EXPECT_EQ(TryFind("machine"), nullptr) << "the machine view hides behind the board";
  EXPECT_TRUE(Find("fruit panel").ActiveInHierarchy());
  EXPECT_EQ(Order("hand (2)"), 33);
}

TEST_F(Machine, AFruitOnTheBoardLeavesTheBeltAndNoOtherCanFollow) {
  OpenTheBoard();
  DropOnBoard("kiwi");
  EXPECT_EQ(TryFind("kiwi on belt"), nullptr);
  EXPECT_EQ(Find("board").TryGet<Collider>(), nullptr);
  for (const char* other : {"Manra", "blueberry", "grape", "pineapple", "raspberry"}) {
    Object& o = Find(std::string(other) + " on belt");
    EXPECT_EQ(o.TryGet<Drag>(), nullptr) << other;
    EXPECT_EQ(o.TryGet<Collider>(), nullptr) << other;
  }
  Vec2 grape = At("grape on belt");
  player.Drag(grape, At("board"), 0.5f);
  EXPECT_NEAR(At("grape on belt").x, grape.x, 1e-4) << "it cannot be picked up";
  StepSeconds(2);
  EXPECT_EQ(GameManager::Instance().fruitName, "kiwi");
  EXPECT_TRUE(Find("kiwi").ActiveSelf());
  EXPECT_FALSE(Any("grape").ActiveSelf());
  EXPECT_NEAR(Find("kiwi").LocalScale().x, 1, 1e-4);
  EXPECT_EQ(Plays("bubble"), 1);
}

TEST_F(Machine, AKiwiTakesThreeCutsWithTheHandsInTurnAndEndsWithTheArrowAt2_5) {
  ChooseFruit("kiwi");
  EXPECT_EQ(Order("hand (2))"), 100);
  EXPECT_FALSE(Sprite("hand (1)").Enabled());
  Stroke(0.9f);  // across the right-hand line only
  EXPECT_EQ(Order("hand (2))"), -100);
  EXPECT_TRUE(Sprite("hand (1)").Enabled());
  EXPECT_TRUE(ColliderOn("hand (1)"));
  EXPECT_EQ(Plays("fruit_cut (1)"), 1);
  StepSeconds(1);
  EXPECT_EQ(Order("knife"), 7);
  EXPECT_FALSE(ColliderOn("hand (2)"));
  Stroke(0.45f);
  StepSeconds(1);
  EXPECT_TRUE(Sprite("hand (2)").Enabled());
  EXPECT_TRUE(ColliderOn("hand (2)"));
  EXPECT_EQ(Order("knife"), 9);
  int tasks = Plays("taske");
  Stroke(0.0f);
  EXPECT_EQ(Plays("fruit_cut (1)"), 3);
  StepSeconds(1.3);
  EXPECT_EQ(Plays("taske"), tasks);
  StepSeconds(2);
  EXPECT_GT(Plays("taske"), tasks);
  EXPECT_NEAR(At("next (1)").x, 2.5f, 1e-3);
  EXPECT_GT(At("knife").x, 3.4f) << "the knife has left";
  EXPECT_EQ(Find("knife").TryGet<Drag>(), nullptr);
}

TEST_F(Machine, AGrapeIsDone1_6sAfterItsOneCutWithTheArrowAt2AndNoChime) {
  ChooseFruit("grape");
  int tasks = Plays("taske");
  Stroke(-0.5f);  // right across the fruit: one line
  while (Find("knife").TryGet<Drag>()) Step();
  EXPECT_NEAR(GameTime() - SoundAt("fruit_cut (1)"), 1.6, 1.5 / 60);
  StepSeconds(2);
  EXPECT_NEAR(At("next (1)").x, 2.0f, 1e-3);
  EXPECT_EQ(Plays("taske"), tasks);
}

// The knife forgives: a stroke crossing a line near its top or its bottom cuts
// as well as one through the middle; one that stops short cuts nothing.
TEST_F(Machine, TheKnifeCutsWhereverItCrossesALineAndAShortStrokeOnlyReturnsIt) {
  ChooseFruit("kiwi");
  Vec2 rest = At("knife");
  Stroke(1.3f);
  EXPECT_EQ(Plays("fruit_cut (1)"), 0);
  EXPECT_NEAR(At("knife").x, rest.x, 1e-4);
  EXPECT_NEAR(At("knife").y, rest.y, 1e-4);
  Stroke(0.9f, 0.5f);  // high
  EXPECT_EQ(Plays("fruit_cut (1)"), 1);
  StepSeconds(1);
  Stroke(0.45f, -1.6f);  // low
  EXPECT_EQ(Plays("fruit_cut (1)"), 2);
}

// A fourth line (one more than the code counts on) repeats the third cut's row.
TEST_F(Machine, AFourthLineRepeatsTheThirdCutWithAnotherChime) {
  ChooseFruit("kiwi");
  Instantiate(*Find("kiwi2").Children()[0], {-0.8f, -0.55f, 0}, Quat{}, &Find("kiwi1"));
  int tasks = Plays("taske");
  Stroke(-1.2f);  // one stroke across all four
  EXPECT_EQ(Plays("fruit_cut (1)"), 4);
  StepSeconds(2.5);
  EXPECT_EQ(Plays("taske"), tasks + 4) << "two endings, each playing the chime twice";
  EXPECT_NEAR(Find("kiwi1").LocalPosition().x, 0.8f, 1e-3);
  EXPECT_NEAR(Find("kiwi2").LocalPosition().x, 0.8f, 1e-3);
}

TEST_F(Machine, TheDropRunPlaysThreeDropsMakesSixPiecesAndEndsAtZero) {
  CutAKiwi();
  int drops = Plays("drop");
  player.Tap(At("next (1)"));
  EXPECT_TRUE(Find("machine").ActiveInHierarchy());
  EXPECT_EQ(TryFind("board"), nullptr);
  EXPECT_EQ(Sprite("fruit").sprite.index, SpriteCatalog::Get().Find("machine_kiwi_1"));
  EXPECT_EQ(Sprite("fruit2").sprite.index, SpriteCatalog::Get().Find("machine_kiwi_2"));
  StepSeconds(5.3);
  EXPECT_EQ(Plays("drop") - drops, 3);
  EXPECT_EQ(Clones("fruit"), 3);
  EXPECT_EQ(Clones("fruit2"), 3);
  EXPECT_EQ(Counter(), 0);
  EXPECT_TRUE(Find("onBtn").ActiveSelf());
  EXPECT_TRUE(Sprite("hand").Enabled());
  EXPECT_EQ(GameManager::Instance().Selected_Flavour, 2);
  // The pieces fell into the machine and lie on its catch, hidden behind it.
  StepSeconds(1.5);
  world.ForEach([&](Object& o) {
    if (o.Name().find("(Clone)") != std::string::npos) {
      EXPECT_LT(o.Position().y, At("machine").y + 1.3f) << o.Name();
    }
    return true;
  });
}

// "Manra" is the apple. A name outside the table changes nothing but still
// makes the cream in the window show.
TEST_F(Machine, EachFruitGivesItsFlavourAndAnUnknownOneOnlyShowsTheCream) {
  StepSeconds(0.1);
  struct Row {
    const char* fruit;
    int flavour;
    SpriteRef scene4::*cream;
  };
  for (Row row : {Row{"Manra", 0, &scene4::creamAppleMachine}, Row{"raspberry", 5, &scene4::creamreapberryMachine}}) {
    GameManager::Instance().fruitName = row.fruit;
    SendMessage(Find("scene"), "SetMachineCreamFruit");
    EXPECT_EQ(GameManager::Instance().Selected_Flavour, row.flavour) << row.fruit;
    EXPECT_EQ(Sprite("Cream fruit").sprite, Script().*row.cream) << row.fruit;
    EXPECT_EQ(Sprite("iceCreamOnCone").sprite, Script().coneFlavour[size_t(row.flavour)]) << row.fruit;
  }
  for (const char* unknown : {"apple", "", "Kiwi"}) {
    Sprite("Cream fruit").color = {1, 1, 1, 0};
    GameManager::Instance().fruitName = unknown;
    SendMessage(Find("scene"), "SetMachineCreamFruit");
    EXPECT_EQ(GameManager::Instance().Selected_Flavour, 5) << unknown;
    EXPECT_EQ(Sprite("Cream fruit").sprite, Script().creamreapberryMachine) << unknown;
    EXPECT_EQ(Sprite("iceCreamOnCone").sprite, Script().coneFlavour[5]) << unknown;
    EXPECT_EQ(Sprite("Cream fruit").color.a, 1) << unknown;
  }
}

TEST_F(Machine, TheMachineSpinsExactlyTheOnButtonsSeconds) {
  CutAKiwi();
  player.Tap(At("next (1)"));
  StepSeconds(5.2);
  player.Tap(At("onBtn"));
  double on = GameTime();
  Object& cream = Find("Cream fruit");
  EXPECT_FALSE(Find("offBtn").Get<UIButton>().Enabled());
  StepSeconds(4.9);
  EXPECT_GT(tween::CountOn(cream), 0);
  EXPECT_FALSE(Find("offBtn").Get<UIButton>().Enabled());
  while (tween::CountOn(cream) > 0) Step();
  EXPECT_NEAR(GameTime() - on, 5, 1.5 / 60);
  EXPECT_TRUE(Find("offBtn").Get<UIButton>().Enabled());
  Step(2);
  EXPECT_EQ(TryFind("power idle"), nullptr) << "the cover is off the off button";
  float turn = cream.LocalEuler().z;
  StepSeconds(1);
  EXPECT_EQ(cream.LocalEuler().z, turn);
}

// Cone 3 (the short cup) holds the ice cream low, cone 6 (the tall leaning one)
// high and to the right, every other cone at one height.
TEST_F(Machine, TheIceCreamSitsOnEachConeWhereThatConeHoldsIt) {
  StepSeconds(0.1);
  Any("cone-front").SetActive(true);  // as the off button does
  struct Row {
    int cone;
    Vec2 at;
  };
  for (Row row : {Row{3, {0, 0.027f}}, Row{6, {0.082f, 0.335f}}, Row{1, {-0.022f, 0.305f}}}) {
    SendMessage(Find("scene"), "OnclickCone", Arg{row.cone});
    EXPECT_EQ(GameManager::Instance().Selected_Cone, row.cone);
    Vec3 at = Find("iceCreamOnCone").LocalPosition();
    EXPECT_NEAR(at.x, row.at.x, 1e-6) << row.cone;
    EXPECT_NEAR(at.y, row.at.y, 1e-6) << row.cone;
    EXPECT_EQ(Sprite("cone-back").sprite, Script().coneBack[size_t(row.cone)]) << row.cone;
  }
}

// After off, the empty stand asks for a cone; the list opens, the cone rides to
// the nozzle and only then can the handle be pulled, once.
TEST_F(Machine, TheHandleWorksOnlyAfterAConeAndOnlyOnce) {
  RunTheMachine();
  EXPECT_EQ(TryFind("hand"), nullptr);
  EXPECT_FALSE(ColliderOn("cream_handle-Up "));
  player.Tap(At("cream_handle-Up ") + Vec2{0.5f, 0.35f});
  StepSeconds(0.5);
  EXPECT_FALSE(Sprite("cream_handle-Down").Enabled());
  EXPECT_TRUE(Sprite("hand_cone").Enabled());
  player.Tap("cone-front");
  StepSeconds(0.3);
  EXPECT_FALSE(Sprite("hand_cone").Enabled());
  EXPECT_FALSE(ColliderOn("cone-front"));
  player.Tap(At("cone (2)"));
  EXPECT_EQ(GameManager::Instance().Selected_Cone, 2);
  EXPECT_EQ(TryFind("coneScroll"), nullptr);
  EXPECT_EQ(Order("handd"), 100);
  StepSeconds(1.4);
  EXPECT_NEAR(At("cone").x, 0, 1e-4) << "under the nozzle";
  EXPECT_EQ(Plays("conveyor (1)"), 1);
  EXPECT_TRUE(ColliderOn("cream_handle-Up "));

  Trace::Clear();
  player.Tap("cream_handle-Up ");
  StepSeconds(0.2);
  EXPECT_FALSE(Sprite("cream_handle-Up ").Enabled());
  EXPECT_TRUE(Sprite("cream_handle-Down").Enabled());
  EXPECT_EQ(Order("handd"), -100);
  player.Tap(At("cream_handle-Up ") + Vec2{0.5f, 0.35f});
  StepSeconds(2);
  EXPECT_EQ(Plays("cream_handle-Up "), 1) << "pressed once";
  EXPECT_NEAR(Find("iceCreamOnCone").LocalScale().x, 1, 1e-4);
}

TEST_F(Machine, AfterThePullTheSceneCompletesAt1sAndTheArrowStartsAt4s) {
  RunTheMachine();
  player.Tap("cone-front");
  StepSeconds(0.3);
  player.Tap(At("cone (1)"));
  StepSeconds(1.4);
  Trace::Clear();
  float start = At("next").x;
  player.Press(At("cream_handle-Up ") + Vec2{0.5f, 0.35f});
  player.Release();
  while (!Sprite("cream_handle-Down").Enabled()) Step();
  double pulled = GameTime();
  while (Plays("goodJob") == 0) Step();
  EXPECT_NEAR(GameTime() - pulled, 1, 0.1);
  while (At("next").x == start) Step();
  EXPECT_NEAR(GameTime() - pulled, 4, 0.1);
  StepSeconds(1.5);
  EXPECT_NEAR(At("next").x, 2.6f, 1e-3);
}

TEST_F(Machine, TheAdPlacementIsOffAfter2sAndTheArrowSwitchesItOnAsTheSceneEnds) {
  Object& ads = Find("ads");
  StepSeconds(2.1);
  EXPECT_FALSE(ads.ActiveSelf());
  Find("next").SetPosition({2.6f, -3.3f, 0});
  player.Tap(At("next"));
  EXPECT_TRUE(ads.ActiveSelf());
  StepSeconds(0.6);
  EXPECT_EQ(world.CurrentSceneName(), "decoration");
}

}  // namespace

namespace {

class FruitTrigger : public scoop_test::WorldTest {};

// A fruit vanishes at the first trigger it meets; anything else with the script stays.
TEST_F(FruitTrigger, OnlyAnObjectTaggedFruitVanishesWhenATriggerMeetsIt) {
  Build(R"({"objects": [
    {"name": "gate", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}]},
    {"name": "apple", "tag": "fruit", "position": [3, 0, 0],
     "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "fruitTrigger"}]},
    {"name": "stone", "position": [3, 2, 0],
     "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "fruitTrigger"}]}]})");
  Step();
  EXPECT_NE(TryFind("apple"), nullptr) << "nothing met yet";
  Find("apple").SetPosition({0.2f, 0, 0});
  Find("stone").SetPosition({-0.2f, 0, 0});
  Step(2);
  EXPECT_EQ(TryFind("apple"), nullptr);
  EXPECT_NE(TryFind("stone"), nullptr);
}

}  // namespace
