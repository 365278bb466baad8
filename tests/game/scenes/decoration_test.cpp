// The decoration scene as a child plays it, on the real scene file: toppings,
// a unicorn horn or a tail, ears; the arrow; then eating bite by bite.
#include <algorithm>

#include "engine/media/animator.h"
#include "engine/media/render.h"
#include "engine/media/sprite.h"
#include "engine/ui/ui.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameManager.h"
#include "game/scenes/decoration/scene5.h"
#include "game/scenes/final/FinalScene.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// Plays the decoration scene loaded from the build's scene list, tapping where objects stand and
// calling scene5 directly when a test needs to skip the taps. Every test begins with Open, which
// stores the cone and flavour in the GameManager singleton and then loads the scene that reads
// them. Results are read from object state, from clones counted by name and from the Trace log.
// Trace keeps adding up, so tests that count events after some preparation clear it first.
class Decoration : public scoop_test::WorldTest {
 protected:
  // The choices must be set before the load, because the scene builds its layout from them as it
  // starts. Applying the pending load makes the switch at once, and the single step runs the first
  // frame. Calling it again within one test starts the scene afresh.
  void Open(int cone = 0, int flavour = 0) {
    GameManager::Instance().Selected_Cone = cone;
    GameManager::Instance().Selected_Flavour = flavour;
    InstallScenes(world, AssetsDir() + "/scenes/build.json");
    world.LoadScene("decoration");
    world.ApplyPendingLoad();
    player.Step();
  }
  Vec2 At(const std::string& name) { return Find(name).Position().XY(); }
  // Counts only lines whose action is "play", so other actions logged for the same sound don't
  // inflate the number. The count runs from the last Trace::Clear.
  int Plays(const std::string& sound) {
    int n = 0;
    for (auto& l : Trace::Of("sound")) n += l["name"] == sound && l["action"] == "play";
    return n;
  }
  // Clones already marked for destruction are still visited by the walk, so they are left out
  // here. Returning true keeps the walk going to the last object.
  int Copies(const std::string& name) {
    int n = 0;
    world.ForEach([&](Object& o) {
      n += o.Name() == name + "(Clone)" && !o.DestroyPending();
      return true;
    });
    return n;
  }
  bool Shows(const std::string& renderer) { return Find(renderer).Get<SpriteRenderer>().Enabled(); }
  // UI controls sit on the canvas, which the camera looks straight at: their position is where to tap.
  void TapUi(const std::string& name) { player.Tap(At(name)); }
  // Makes one push. The jar tap needs its 30 frames before Jar_Nosal is tapped, and that tap aims
  // at the collider's centre rather than the object's position.
  void PushToppings() {
    TapUi("tab (0)");
    player.Step(2);
    TapUi("jar (0)");
    player.Step(30);
    player.Tap(Find("Jar_Nosal").Get<BoxCollider2D>().WorldCentre().XY());
    player.Step(40);
  }
  // The list number selects the tab: the tests use 1 for horns, 2 for tails and 3 for ears. The
  // item must belong to that list.
  void ChooseFrom(int list, const std::string& item) {
    TapUi("tab (" + std::to_string(list) + ")");
    player.Step(2);
    TapUi(item);
    player.Step(40);  // past the cover that holds the list after a choice
  }
  // Calls Next_Button directly, so a test can reach the eating stage without first choosing any
  // decorations. The 2.1 seconds let the change of stage finish before anything is tapped.
  void StartEating() {
    Find("scene5").Get<scene5>().Next_Button();
    StepSeconds(2.1);
  }

  scoop_test::Player player{world};
};

TEST_F(Decoration, ConeLayoutFollowsTheChosenCone) {
  struct Case {
    int cone;
    Vec2 cream, front;
    float frontScaleX;
  } cases[] = {
      {0, {0, 0.3f}, {0, -1.1f}, 1},      {1, {-0.04f, 0.28f}, {0, -1.1f}, 1}, {2, {-0.06f, 0.56f}, {0, -1.1f}, 1.07f},
      {3, {0, 0.3f}, {0.15f, -1.11f}, 1}, {4, {0, 0.3f}, {0, -1.1f}, 1},       {6, {0, 0.3f}, {-0.42f, -1.76f}, 1},
  };
  // Each case reloads the scene, so the object references are looked up again inside the loop.
  // Cone 2, for example, expects the cream at (-0.06, 0.56) and the front stretched to 1.07 in x
  // alone.
  for (const Case& c : cases) {
    Open(c.cone, 5);
    Object& cream = Find("fruit-ice-cream");
    Object& front = Find("cone");
    EXPECT_NEAR(cream.LocalPosition().x, c.cream.x, 1e-6) << c.cone;
    EXPECT_NEAR(cream.LocalPosition().y, c.cream.y, 1e-6) << c.cone;
    EXPECT_NEAR(front.LocalPosition().x, c.front.x, 1e-6) << c.cone;
    EXPECT_NEAR(front.LocalPosition().y, c.front.y, 1e-6) << c.cone;
    EXPECT_FLOAT_EQ(front.LocalScale().x, c.frontScaleX) << c.cone;
    EXPECT_FLOAT_EQ(front.LocalScale().y, 1) << c.cone;
    const SpriteCatalog& art = SpriteCatalog::Get();
    EXPECT_EQ(front.Get<SpriteRenderer>().sprite.index, art.Find("decoration_cone_" + std::to_string(c.cone)));
    // The back follows the chosen cone too.
    EXPECT_EQ(Find("cone_back").Get<SpriteRenderer>().sprite.index,
              art.Find("decoration_cone_back_" + std::to_string(c.cone)));
    EXPECT_EQ(cream.Get<SpriteRenderer>().sprite.index, art.Find("decoration_icecream_5"));
  }
  // The back picture matched the cone in every case while this field stayed 0, so the picture is
  // chosen from Selected_Cone and not from here.
  EXPECT_EQ(GameManager::Instance().Selected_Cone_Back, 0);
}

TEST_F(Decoration, AConeTheSceneHasNoPictureForEndsTheStartWithALogLine) {
  Open(9);
  EXPECT_TRUE(LogHas("scene5.cone has no entry 9"));
  EXPECT_NEAR(Find("cone").LocalPosition().y, -1.1f, 1e-6);
}

TEST_F(Decoration, AJarOfThreeToppingsNeverMakesItsThird) {
  Open();
  TapUi("jar (0)");  // candies: round, heart, star
  player.Step(30);
  EXPECT_TRUE(Find("Jar_Nosal").ActiveSelf());
  EXPECT_TRUE(Shows("Push_Jar"));
  EXPECT_EQ(Find("Push_Jar").Get<SpriteRenderer>().sprite.index, SpriteCatalog::Get().Find("decoration_jar_0"));
  // Ten copies per push, so four pushes make 40. How they divide between the two kinds isn't
  // fixed: only the sum is exact, and each kind must turn up at least once.
  for (int push = 0; push < 4; ++push) Find("scene5").Get<scene5>().Push_Button();
  EXPECT_EQ(Copies("candy_round") + Copies("candy_heart"), 40);
  EXPECT_GT(Copies("candy_round"), 0);
  EXPECT_GT(Copies("candy_heart"), 0);
  EXPECT_EQ(Copies("candy_star"), 0);
  // They land on the scoop, inside the scene's rectangle, and belong to the cone.
  StepSeconds(1.1);
  for (Object* t : Find("pp").Children()) {
    EXPECT_GE(t->Position().x, -0.8f - 1e-4f);
    EXPECT_LE(t->Position().y, 2.3f + 1e-4f);
  }
}

TEST_F(Decoration, AnUnknownJarPushesNothingButCountsAndSounds) {
  Open();
  // Written straight into the shared state, so the value reaches Push_Button without a jar being
  // tapped.
  GameManager::Instance().Jar_Selected = 7;
  Find("scene5").Get<scene5>().Push_Button();
  EXPECT_TRUE(scene5::a);
  EXPECT_EQ(Find("pp").Children().size(), 0u);
  EXPECT_EQ(Plays("flour_s"), 1);
}

TEST_F(Decoration, ToppingsTailAndEarsInAnyOrderShowNextOnceWithOneCompletion) {
  enum Step { kToppings, kTail, kEars };
  // Each of the three steps comes first once, second once and last once, so each of them gets a
  // turn at being the one that completes the set.
  const std::vector<std::vector<Step>> orders = {
      {kToppings, kTail, kEars}, {kEars, kToppings, kTail}, {kTail, kEars, kToppings}};
  for (const auto& order : orders) {
    // Without this the goodJob of the previous order would still be counted, and the second round
    // would find two.
    Trace::Clear();
    Open();
    for (size_t k = 0; k < order.size(); ++k) {
      Step s = order[k];
      if (s == kToppings) PushToppings();
      if (s == kTail) ChooseFrom(2, "tail (1)");
      if (s == kEars) ChooseFrom(3, "ears (2)");
      // Next must stay absent after the first and second step; after the last one the check moves
      // below the loop, one frame later.
      if (k + 1 < order.size()) {
        EXPECT_EQ(TryFind("Next"), nullptr);
      }
    }
    player.Step();
    EXPECT_NE(TryFind("Next"), nullptr);
    EXPECT_EQ(Plays("goodJob"), 1);
    // Sixty more frames would reveal a completion that fires again while the scene idles.
    player.Step(60);
    EXPECT_EQ(Plays("goodJob"), 1);
    // These are statics, shared by the whole class rather than made new with each load, and all
    // three are expected to be down again after a completion.
    EXPECT_FALSE(scene5::a || scene5::b || scene5::c);
  }
}

TEST_F(Decoration, AUnicornAfterATailHidesTheTailAndTheReverse) {
  Open();
  ChooseFrom(2, "tail (0)");
  EXPECT_TRUE(Shows("Tail"));
  EXPECT_FALSE(Shows("Unicorn"));
  ChooseFrom(1, "horn (2)");
  EXPECT_TRUE(Shows("Unicorn"));
  EXPECT_FALSE(Shows("Tail"));
  EXPECT_EQ(Find("Unicorn").Get<SpriteRenderer>().sprite.index, SpriteCatalog::Get().Find("decoration_horn_2"));
  ChooseFrom(2, "tail (2)");
  EXPECT_TRUE(Shows("Tail"));
  EXPECT_FALSE(Shows("Unicorn"));
}

TEST_F(Decoration, TheBackButtonTakesTheConeBackBeforeLoadingThePreviousScene) {
  Open();
  // Puts the cone under the persistent holder first, so the back button has something to take
  // back.
  Find("DontDestroy").Get<DontDestroy>().setElementToChaild(&Find("cone_ob"));
  ASSERT_TRUE(Find("cone_ob").Persistent());
  TapUi("back arrow");
  EXPECT_EQ(Find("cone_ob").Parent(), &Find("Main"));
  EXPECT_FALSE(Find("cone_ob").Persistent());
  // The cone returns to Main at once while the load comes about a tenth of a second later. A cone
  // still persistent at that moment would outlive the scene.
  EXPECT_EQ(world.CurrentSceneName(), "decoration");
  StepSeconds(0.12);
  EXPECT_EQ(world.CurrentSceneName(), "machine");
  EXPECT_EQ(TryFind("cone_ob"), nullptr);  // it ended with its scene
}

TEST_F(Decoration, ThirtyBitesMakeThirtyMasksAndTheThirtyFirstBringsTheEndButtons) {
  Open();
  StartEating();
  EXPECT_TRUE(Find("eat_click").ActiveSelf());
  EXPECT_EQ(TryFind("barr"), nullptr);  // the decoration controls are gone
  Trace::Clear();
  // The taps run diagonally from (-1.2, 1.5) to (1.12, 0.05), so no two bites share a point.
  for (int i = 0; i < 30; ++i) player.Tap({-1.2f + 0.08f * float(i), 1.5f - 0.05f * float(i)});
  EXPECT_EQ(Copies("DPM"), 30);
  EXPECT_EQ(Plays("eatingsound"), 30);
  EXPECT_EQ(FinalScene::counter, 30);
  EXPECT_FALSE(Find("Buttons").Get<Animator>().Enabled());
  EXPECT_EQ(Plays("goodJob"), 0);
  EXPECT_EQ(Trace::Of("log").size(), 0u);
  // The thirty-first tap still leaves its own mask, then enables the buttons' animator and sets
  // the counter back to 0.
  player.Tap({0.3f, 0.2f});
  EXPECT_EQ(Copies("DPM"), 31);
  EXPECT_TRUE(Find("Buttons").Get<Animator>().Enabled());
  EXPECT_EQ(Plays("goodJob"), 1);
  EXPECT_EQ(FinalScene::counter, 0);
}

TEST_F(Decoration, ABiteLandsExactlyUnderTheFingerAtDepthZero) {
  Open();
  StartEating();
  player.Press({0.7f, 1.3f});
  player.Release();
  Object* bite = nullptr;
  world.ForEach([&](Object& o) {
    if (o.Name() == "DPM(Clone)") bite = &o;
    // Returning false ends the walk at the first match. The full name with "(Clone)" keeps the DPM
    // template from being taken for the bite.
    return !bite;
  });
  ASSERT_NE(bite, nullptr);
  EXPECT_NEAR(bite->Position().x, 0.7f, 1e-4);
  EXPECT_NEAR(bite->Position().y, 1.3f, 1e-4);
  EXPECT_EQ(bite->Position().z, 0);
  EXPECT_EQ(bite->Parent(), nullptr);
}

TEST_F(Decoration, BitesAreDrawnAsMasksThatCutTheConeButNotTheKitchen) {
  Open();
  StartEating();
  for (int i = 0; i < 3; ++i) player.Tap({-0.5f + 0.5f * float(i), 1.2f});
  const RenderList& list = LastRenderList();
  EXPECT_EQ(list.masks.size(), 4u);  // three bites and the template waiting off the view
  bool coneCut = false, backgroundCut = false;
  int cream = SpriteCatalog::Get().Find("decoration_icecream_0");
  int kitchen = SpriteCatalog::Get().Find("scenes_decoration");
  // A sprite may be drawn more than once, so the flags accumulate: one masked draw of the cream is
  // enough, and one masked draw of the kitchen fails the test.
  for (const DrawItem& d : list.items) {
    coneCut |= d.sprite == cream && d.masked;
    backgroundCut |= d.sprite == kitchen && d.masked;
  }
  EXPECT_TRUE(coneCut);
  EXPECT_FALSE(backgroundCut);
}

}  // namespace
