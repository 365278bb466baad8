// The blender scene as a child plays it, on the real scene file: the milk cap,
// the row of ingredients into the bowl, the spoon, the egg, six blenders flying
// in, the choice, and mixing that goes on only while the blender is held.
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"
#include "game/input/Drag.h"
#include "game/input/Drag_Generic.h"
#include "game/ui/PushButton.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;

namespace {

class Blender : public scoop_test::WorldTest {
 protected:
  Blender() {
    InstallScenes(world, AssetsDir() + "/scenes/build.json");
    Load();
  }
  void Load() {
    world.LoadScene("blender");
    world.ApplyPendingLoad();
    player.Step();
  }
  Vec2 At(const std::string& name) { return Find(name).Position().XY(); }
  bool SpriteOn(const std::string& name) { return Find(name).Get<SpriteRenderer>().Enabled(); }
  bool HintOn(const std::string& owner) { return Find(owner).FindChild("hint").Get<SpriteRenderer>().Enabled(); }
  bool Playing(const std::string& name) { return Find(name).Get<AudioSource>().IsPlaying(); }
  int Plays(const std::string& sound) {
    int n = 0;
    for (auto& l : Trace::Of("sound")) n += l["name"] == sound && l["action"] == "play";
    return n;
  }
  void TakeTheCapOff() {
    player.Tap("milk cap");
    StepSeconds(1);
  }
  // Presses the thing and moves it toward the bowl a step a frame until the bowl
  // takes it (its drag is gone) or the way is done; lifts the finger there.
  // Returns the game time of the frame in which the bowl took it.
  // The spoon goes round the cup: first across, then down.
  double DropOnBowl(const std::string& name, Vec2 to = {-0.65f, -2.2f}, bool across = false) {
    Vec2 from = At(name);
    Vec2 via = across ? Vec2{to.x, from.y} : from;
    player.Press(from);
    double took = -1;
    for (int i = 1; i <= 40 && took < 0; ++i) {
      float t = float(i) / 40;
      player.MoveTo(t < 0.5f && across ? from + (via - from) * (2 * t) : via + (to - via) * (across ? 2 * t - 1 : t));
      if (!Find(name).TryGet<Drag>()) took = GameTime();
    }
    player.Release();
    return took;
  }
  // What the scene reaches by name, as its bindings do: the next ingredient slides in.
  void Bring(const std::string& next) {
    GameManager::Instance().nextItemName = next;
    SendMessage(Find("milk"), "MoveItem");
    StepSeconds(2.2);
  }
  void BringTheBlenderButton() {
    SendMessage(Find("egg"), "OnCompleteEggAnimaiton");
    StepSeconds(1);
  }
  std::vector<Object*> Copies() {
    std::vector<Object*> out;
    for (Object* o : FindAllWithTag("blender"))
      if (o->Name().find("(Clone)") != std::string::npos) out.push_back(o);
    return out;
  }
  // Taps the blender button; returns the game time at which the button took the press.
  double PressTheBlenderButton() {
    player.Tap("blenderBtn");
    while (tween::CountOn(Find("blenderBtn")) == 0) player.Step();
    return GameTime();
  }
  // Brings the button, presses it and steps until all six have stood still.
  void BringTheBlenders() {
    BringTheBlenderButton();
    PressTheBlenderButton();
    StepSeconds(8);
  }

  scoop_test::Player player{world};
};

TEST_F(Blender, TheMilkWaitsForItsCapThenSpringsBackOffTheBowlAndStaysOnIt) {
  Vec2 start = At("milk");
  player.Drag(start, {-0.65f, -2.2f}, 0.3f);  // the cap is still on: nothing moves
  EXPECT_EQ(At("milk"), start);
  EXPECT_FALSE(HintOn("milk"));

  TakeTheCapOff();
  EXPECT_EQ(TryFind("hand_milk"), nullptr);
  EXPECT_EQ(Find("milk cap").Parent(), &Find("Main"));
  EXPECT_FALSE(Find("milk cap").Get<Collider>().Enabled());
  EXPECT_TRUE(HintOn("milk"));

  player.Drag(start, {start.x + 0.4f, 1.5f}, 0.3f);  // let go on the wall
  EXPECT_NEAR(At("milk").x, start.x, 1e-4);
  EXPECT_NEAR(At("milk").y, start.y, 1e-4);
  EXPECT_FALSE(Find("milk").Get<Animator>().Enabled());

  ASSERT_GT(DropOnBowl("milk"), 0);
  EXPECT_EQ(At("milk"), (Vec2{0.89f, -0.26f}));
  EXPECT_FALSE(Find("milk").Get<Collider>().Enabled());
  EXPECT_FALSE(HintOn("milk"));
  EXPECT_TRUE(Find("milk").Get<Animator>().Enabled());
  player.Drag(At("milk"), {2, 2}, 0.3f);  // poured: it can no longer be dragged
  EXPECT_EQ(At("milk"), (Vec2{0.89f, -0.26f}));
}

TEST_F(Blender, TheRowIsFixedAndEachHandOverKeepsItsTimes) {
  TakeTheCapOff();
  struct Step {
    const char* item;
    const char* content;
    const char* next;
  };
  for (Step s : {Step{"milk", "milk-bowl", "sugar-2"}, Step{"sugar-2", "sugar-bowl", "ice cream powder"},
                 Step{"ice cream powder", "ice cream powder-bowl", "yoghourt"}}) {
    SCOPED_TRACE(s.item);
    const int chimes = Plays("taske");
    const double poured = DropOnBowl(s.item);
    ASSERT_GT(poured, 0);
    EXPECT_EQ(GameManager::Instance().nextItemName, s.next);
    Object& stream = Find(s.item).FindChild("stream");
    StepSeconds(poured + 2.95 - GameTime());
    EXPECT_TRUE(stream.Get<ParticleSystem>().IsPlaying());
    EXPECT_EQ(Plays("taske"), chimes);
    StepSeconds(0.1);  // 3 s: the pouring stops, the step is praised
    EXPECT_GT(Plays("taske"), chimes);
    EXPECT_FALSE(Find(s.item).Get<Animator>().Enabled());
    EXPECT_NEAR(Find(s.content).LocalScale().x, 1, 1e-4);
    StepSeconds(poured + 4.05 - GameTime());  // gone to the right by 4 s
    EXPECT_NEAR(At(s.item).x, 7, 1e-3);
    EXPECT_NEAR(Find(s.item).Euler().z, 0, 1e-3);
    StepSeconds(poured + 4.45 - GameTime());  // the next one has not moved yet
    EXPECT_NEAR(At(s.next).x, 7, 1e-4);
    StepSeconds(poured + 5.56 - GameTime());  // and is in by 5.5 s, where the last one stood
    EXPECT_NEAR(At(s.next).x, 2, 1e-3);
    EXPECT_NEAR(At(s.next).y, -0.26f, 1e-3);
  }
  StepSeconds(1.5);
  EXPECT_NEAR(At("spoon1").x, 2, 1e-3);  // the yoghourt brings its spoon
  EXPECT_EQ(Find("hand (1))").Get<SpriteRenderer>().sortingOrder, 100);
}

// What is not in the row grows nothing, and an empty next name brings nothing.
TEST_F(Blender, OnlyTheRowGrowsInTheBowlAndAnEmptyNextBringsNothing) {
  GameManager::Instance().nextItemName = "sugar-2";
  SendMessage(Find("milk"), "ScaleItemInBowl", std::string("egg"));
  EXPECT_TRUE(LogHas("no bowl content for 'egg'"));
  EXPECT_EQ(GameManager::Instance().nextItemName, "sugar-2");
  Bring("");
  for (const char* waiting : {"sugar-2", "ice cream powder", "yoghourt", "spoon1", "egg"})
    EXPECT_NEAR(At(waiting).x, 7, 1e-4) << waiting;
}

TEST_F(Blender, TheSpoonPoursOnlyAfterADipAndOnALaterVisitWithout) {
  Bring("yoghourt");
  Vec2 rest = At("spoon1");
  Vec2 cup = At("yoghourt-2");
  DropOnBowl("spoon1", {-0.4f, -0.8f}, true);  // empty: it only goes back up
  EXPECT_TRUE(Find("spoon1").TryGet<Drag>());
  EXPECT_EQ(At("spoon1"), rest);
  EXPECT_EQ(Plays("water_sound (1)"), 0);

  player.Drag(rest, {cup.x, cup.y + 0.5f}, 0.3f);  // its tip in the yoghourt
  EXPECT_TRUE(GameManager::Instance().isSpoonFill);
  EXPECT_EQ(Find("spoon1").Get<SpriteRenderer>().color.a, 1);
  EXPECT_EQ(Find("hand").Get<SpriteRenderer>().sortingOrder, -100);
  player.Drag(rest, {cup.x, cup.y + 0.5f}, 0.3f);  // dipping again changes nothing more
  EXPECT_EQ(At("spoon1"), rest);

  ASSERT_GT(DropOnBowl("spoon1", {-0.4f, -0.8f}, true), 0);
  EXPECT_EQ(Plays("water_sound (1)"), 1);
  EXPECT_TRUE(Find("spoon2").FindChild("drip").Get<ParticleSystem>().IsPlaying());
  StepSeconds(3.9);  // the tip drips on over the bowl, then everything leaves and the egg comes
  EXPECT_FALSE(Playing("water_sound (1)"));
  EXPECT_EQ(Find("spoon2").Parent(), &Find("Main"));
  EXPECT_EQ(GameManager::Instance().nextItemName, "egg");
  EXPECT_FALSE(GameManager::Instance().spoon_flag);
  StepSeconds(2);
  EXPECT_NEAR(At("egg").x, 2, 1e-3);
  EXPECT_NEAR(At("yoghourt").x, 5.4f, 1e-3);

  Load();  // the flag is never reset: the next visit's spoon pours undipped
  Bring("yoghourt");
  ASSERT_GT(DropOnBowl("spoon1", {-0.4f, -0.8f}, true), 0);
  EXPECT_EQ(Plays("water_sound (1)"), 2);
}

TEST_F(Blender, TheEggCracksOverTheBowlAndBringsTheBlenderButton) {
  Bring("egg");
  player.Drag(At("egg"), {-0.65f, -2.2f}, 0.4f);
  EXPECT_EQ(Plays("egg_beaker (1)"), 1);
  EXPECT_TRUE(Find("egg").TryGet<Drag>());  // it keeps its drag, and takes no ingredient steps
  EXPECT_TRUE(Find("egg").Get<Collider>().Enabled());
  StepSeconds(1.5);
  EXPECT_TRUE(SpriteOn("egg-bowl"));
  EXPECT_NEAR(At("blenderBtn").x, 2.5f, 1e-3);
  StepSeconds(4);  // untagged, it never comes back as the next ingredient
  EXPECT_GT(At("egg").x, 3.4f);
  EXPECT_EQ(GameManager::Instance().nextItemName, "egg");
}

// A small bowl and an egg: each entry into the bowl cracks it again.
class BlenderBowl : public scoop_test::WorldTest {
 protected:
  int Plays(const std::string& sound) {
    int n = 0;
    for (auto& l : Trace::Of("sound")) n += l["name"] == sound && l["action"] == "play";
    return n;
  }
  scoop_test::Player player{world};
};

TEST_F(BlenderBowl, AnEggEnteringTwiceCracksTwice) {
  Build(R"json({"include": ["common/camera.json"], "objects": [
    {"name": "egg_beaker (1)", "components": [{"type": "AudioSource", "clip": "egg"}]},
    {"name": "bowl_front", "position": [-2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}]},
    {"name": "egg", "position": [2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Drag"},
      {"type": "scene3Trigger"}, {"type": "Animator", "enabled": false, "length": 5,
       "tracks": [{"property": "scale", "keys": [[0, 1], [5, 2]]}]}]}]})json",
        std::string(SCOOP_ASSETS_DIR) + "/scenes/test.json");
  Step();
  Trace::Clear();
  player.Press({2, 0});
  player.MoveTo({-2, 0});
  player.MoveTo({0, 2});
  StepSeconds(1);
  EXPECT_GT(Find("egg").Get<Animator>().Time(), 0.9f);
  player.MoveTo({-2, 0});
  player.Release();
  EXPECT_EQ(Plays("egg_beaker (1)"), 2);
  EXPECT_TRUE(Find("egg").Get<Animator>().Enabled());
  EXPECT_TRUE(Find("egg").TryGet<Drag>());
}

TEST_F(Blender, SixBlendersCopiedInSlotOrderPressableOnlyOnceTheSixthHasLanded) {
  BringTheBlenderButton();
  const double pressed = PressTheBlenderButton();
  StepSeconds(pressed + 4.0 - GameTime());
  ASSERT_EQ(Copies().size(), 5u);
  player.Tap(At("Blender-1(Clone)"));  // before the sixth has landed: nothing
  EXPECT_TRUE(Find("blender_Bg").ActiveSelf());
  for (Object* c : Copies()) EXPECT_FALSE(c->Get<PushButton>().Enabled()) << c->Name();
  auto hintAlpha = [&] { return Find("Blender-1(Clone)").FindChild("hint").Get<SpriteRenderer>().color.a; };
  EXPECT_EQ(hintAlpha(), 0);  // the hand waits until the six can be pressed

  StepSeconds(pressed + 4.85 - GameTime());
  ASSERT_EQ(Copies().size(), 6u);
  for (Object* c : Copies()) EXPECT_TRUE(c->Get<PushButton>().Enabled()) << c->Name();
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    Object& copy = Find("Blender-" + std::to_string(k) + "(Clone)");
    EXPECT_EQ(copy.Parent(), &Find("blender_Bg"));
    EXPECT_EQ(copy.Get<SpriteRenderer>().sprite, Find("Blender-" + std::to_string(k)).Get<SpriteRenderer>().sprite);
    EXPECT_EQ(copy.Get<SpriteRenderer>().sortingOrder, 9);
    EXPECT_EQ(copy.Get<PushButton>().itemNumber, k);
  }

  BringTheBlenderButton();  // the button back (a second crack) and pressed again: no seventh
  player.Tap("blenderBtn");
  StepSeconds(pressed + 9 - GameTime());
  EXPECT_EQ(Copies().size(), 6u);
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    Vec3 slot = Find("slot " + std::to_string(k)).Position();
    EXPECT_NEAR(At("Blender-" + std::to_string(k) + "(Clone)").x, slot.x, 1e-3);
    EXPECT_NEAR(At("Blender-" + std::to_string(k) + "(Clone)").y, slot.y, 1e-3);
  }
  for (const std::string& l : LogLines()) EXPECT_EQ(l.find("Blender-7"), std::string::npos) << l;
  EXPECT_EQ(hintAlpha(), 1);
}

// Each blender spins until 3.6 s after it was copied, then stands upright at once.
TEST_F(Blender, EachBlenderStandsUprightThreePointSixSecondsAfterItsCopy) {
  BringTheBlenderButton();
  const double pressed = PressTheBlenderButton();
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const double copied = pressed + 0.2 + 0.8 * (k - 1);
    const std::string name = "Blender-" + std::to_string(k) + "(Clone)";
    StepSeconds(copied + 3.5 - GameTime());
    EXPECT_GT(std::fabs(Find(name).Euler().z), 1);  // still spinning
    StepSeconds(0.15);
    EXPECT_NEAR(Find(name).Euler().z, 0, 1e-3);
  }
}

TEST_F(Blender, TheFourthChoiceGivesTheMixerItsPicture) {
  BringTheBlenders();
  player.Tap(At("Blender-4(Clone)"));
  StepSeconds(0.2);
  EXPECT_EQ(Find("Blender-Selected").Get<SpriteRenderer>().sprite, Find("Blender-4 (1)").Get<SpriteRenderer>().sprite);
  EXPECT_EQ(TryFind("blender_Bg"), nullptr);  // hidden, and the six with it
  EXPECT_TRUE(Copies().empty());
  StepSeconds(1);
  EXPECT_NEAR(At("Blender-Selected").x, -0.6f, 1e-3);  // its scene tween brought it over the bowl
}

TEST_F(Blender, MixingGoesOnOnlyWhileHeldAndItsEndCompletesTheScene) {
  BringTheBlenders();
  player.Tap(At("Blender-2(Clone)"));
  StepSeconds(1);
  player.Press(At("Blender-Selected"));
  EXPECT_TRUE(Playing("Blender_Sound (1)"));
  EXPECT_TRUE(SpriteOn("mixxing-1"));
  EXPECT_FALSE(SpriteOn("milk-bowl"));
  StepSeconds(1.5);
  player.Release();  // let go early: mixing and its sound stop where they are
  EXPECT_FALSE(Playing("Blender_Sound (1)"));
  EXPECT_FALSE(Find("mixxing-1").Get<Animator>().Enabled());
  EXPECT_FALSE(Find("4").Get<Animator>().Enabled());
  StepSeconds(4);
  EXPECT_GT(At("next").x, 3.4f);
  EXPECT_EQ(Plays("goodJob"), 0);

  player.Press(At("Blender-Selected"));  // held again: it goes on from there to the end
  StepSeconds(1.9);
  EXPECT_EQ(Plays("goodJob"), 0);
  StepSeconds(0.2);
  EXPECT_EQ(Plays("goodJob"), 1);
  EXPECT_FALSE(Playing("Blender_Sound (1)"));
  EXPECT_EQ(Find("Blender-Selected").TryGet<Drag_Generic>(), nullptr);
  player.Release();
  StepSeconds(2.5);
  EXPECT_NEAR(At("next").x, 2.5f, 1e-3);
  EXPECT_GT(At("Blender-Selected").x, 3.4f);
}

}  // namespace
