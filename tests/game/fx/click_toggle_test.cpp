// Click particles as a child's finger makes them, and the blinking sprite's
// timing, on small scenes built in the test.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/media/media_test.h"
#include "engine/media/particles.h"
#include "engine/ui/canvas.h"
#include "game/fx/Toggle_Sprite.h"
#include "support/player.h"

using namespace eng;

namespace {

// Real presses go through a simulated player, and bursts are counted from the trace.
class ClickParticles : public scoop_test::WorldTest {
 protected:
  // Builds a camera, the click script and a canvas with one button, with or without the emitter.
  // The emitter neither plays on awake nor loops, so a particles line can only come from a press.
  // The final Step lets the scripts start before the first press.
  void Scene(bool withEmitter) {
    // The text ends in a comma because it is pasted in front of the other objects; the empty
    // alternative leaves the list valid.
    std::string emitter = withEmitter ? R"({"name": "Click_Particale", "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "looping": false, "rateOverTime": 0, "burstCount": 6}]},)"
                                      : "";
    Build(R"({"objects": [)" + emitter + R"(
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "clicks", "components": [{"type": "Click_Particle_Script"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "next", "position": [2, -4], "components": [{"type": "UIRect", "size": [1.5, 1.5]}, {"type": "UIImage"},
          {"type": "UIButton"}]}]}]})");
    player.Step();
  }
  size_t Bursts() const { return Trace::Of("particles").size(); }
  Vec3 EmitterAt() { return Find("Click_Particale").LocalPosition(); }

  scoop_test::Player player{world};
};

// Follows one finger through press, hold, drag, release and a second press. Only the two presses
// may burst, each at its own point, and the second counts although the button claims it.
TEST_F(ClickParticles, EachNewPressBurstsOnceWherePressedAboveTheScene) {
  Scene(true);
  EXPECT_EQ(Find("Click_Particale").Get<ParticleSystem>().sortingOrder, 20);
  player.Press({1, 2});
  EXPECT_EQ(Bursts(), 1u);
  EXPECT_NEAR(EmitterAt().x, 1, 1e-3);
  EXPECT_NEAR(EmitterAt().y, 2, 1e-3);
  // Between the camera at -10 and the scene at 0, which puts the sparkles in front.
  EXPECT_EQ(EmitterAt().z, -5);
  player.Step(30);  // the finger stays down: no second burst
  player.MoveTo({0, 0});
  EXPECT_EQ(Bursts(), 1u);
  player.Release();
  player.Press({2, -4});  // on the UI's next button: it bursts all the same
  EXPECT_TRUE(Input::PressClaimed());
  EXPECT_EQ(Bursts(), 2u);
  EXPECT_NEAR(EmitterAt().x, 2, 1e-3);
  EXPECT_NEAR(EmitterAt().y, -4, 1e-3);
  EXPECT_GT(Find("Click_Particale").Get<ParticleSystem>().ParticleCount(), 0);
}

// Uses the game's shared include files, so the asset path is needed to find them. The empty log
// shows that they bring everything the script looks for.
TEST_F(ClickParticles, TheCommonIncludeGivesAKitchenSceneItsSparklesInOneLine) {
  Build(R"({"include": ["common/camera.json", "common/click_particles.json"], "objects": []})",
        AssetsDir() + "/scenes/kitchen.json");
  player.Step();
  player.Press({-1, 3});
  EXPECT_EQ(Bursts(), 1u);
  EXPECT_NEAR(EmitterAt().x, -1, 1e-3);
  EXPECT_NEAR(EmitterAt().y, 3, 1e-3);
  EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

// The missing emitter must be reported by name, without a burst and without an error reaching the
// player.
TEST_F(ClickParticles, WithoutTheEmitterAPressOnlyLeavesALogLine) {
  Scene(false);
  player.Tap({1, 2});
  EXPECT_EQ(Bursts(), 0u);
  EXPECT_TRUE(LogHas("Click_Particale"));
}

class ToggleSprite : public scoop_test::MediaTest {
 protected:
  // Both arguments are raw JSON pieces: renderers must end with a comma, and fields, when given,
  // must begin with one.
  Object& Blinker(const std::string& renderers, const std::string& fields = "") {
    Build(R"({"objects": [{"name": "star", "components": [)" + renderers +
          R"({"type": "Toggle_Sprite", "spritesToToggle": ["dot", "box"])" + fields + "}]}]}");
    return Find("star");
  }
  // Looks at the SpriteRenderer first and falls back to the UIImage, the same preference the
  // script has.
  int Shown(const Object& o) {
    if (auto* r = o.TryGet<SpriteRenderer>()) return r->sprite.index;
    return o.Get<UIImage>().sprite.index;
  }
  size_t Sounds() const { return Trace::Of("sound").size(); }
};

// The default pace is one second. The sprite is on "box" at odd seconds and back on "dot" at even
// ones, and the sound comes only with the return: one by 2.0, two by 4.0, three by 6.0.
TEST_F(ToggleSprite, WithTheDefaultsItChangesEverySecondAndSoundsOnEachReturn) {
  Object& o = Blinker(R"({"type": "SpriteRenderer", "sprite": "dot"}, {"type": "AudioSource", "clip": "click"},)");
  int dot = SpriteIndex("dot"), box = SpriteIndex("box");
  struct Row {
    double at;
    int shown;
    size_t sounds;
  } rows[] = {{0.98, dot, 0}, {1.0, box, 0}, {1.98, box, 0}, {2.0, dot, 1},
              {3.0, box, 1},  {4.0, dot, 2}, {5.0, box, 2},  {6.0, dot, 3}};
  for (const Row& r : rows) {
    // Steps to an absolute time, so rounding to whole frames does not add up from row to row.
    StepSeconds(r.at - GameTime());
    SCOPED_TRACE(r.at);
    EXPECT_EQ(Shown(o), r.shown);
    EXPECT_EQ(Sounds(), r.sounds);
  }
}

// With both renderers only the SpriteRenderer changes and the image keeps "play"; with the image
// alone, that is what changes.
TEST_F(ToggleSprite, TheSpriteRendererWinsOverAUIImageAndAUIImageAloneServesToo) {
  Object& both = Blinker(R"({"type": "SpriteRenderer", "sprite": "dot"}, {"type": "UIImage", "sprite": "play"},)");
  StepSeconds(1.01);
  EXPECT_EQ(both.Get<SpriteRenderer>().sprite.index, SpriteIndex("box"));
  EXPECT_EQ(both.Get<UIImage>().sprite.index, SpriteIndex("play"));
  // The first object stays in the world, so it is renamed to let Find("star") return the second.
  both.SetName("gone");
  Object& image = Blinker(R"({"type": "UIImage", "sprite": "dot"},)");
  StepSeconds(1.01);
  EXPECT_EQ(Shown(image), SpriteIndex("box"));
}

// One object has nothing to draw with and the other has a single sprite. Each must log its reason
// and end its sequence, so none is running after 3.5 seconds, and the short one keeps its "dot".
TEST_F(ToggleSprite, WithNothingToChangeOrTooFewSpritesItStopsWithALogLine) {
  Build(R"({"objects": [{"name": "bare", "components": [{"type": "Toggle_Sprite", "spritesToToggle": ["dot", "box"]}]},
    {"name": "short", "components": [{"type": "SpriteRenderer", "sprite": "dot"},
      {"type": "Toggle_Sprite", "spritesToToggle": ["box"]}]}]})");
  StepSeconds(3.5);
  EXPECT_TRUE(LogHas("UIImage"));
  EXPECT_TRUE(LogHas("needs two sprites"));
  EXPECT_EQ(Find("short").Get<SpriteRenderer>().sprite.index, SpriteIndex("dot"));
  EXPECT_EQ(world.RunningSequences(), 0u);
}

// Enables the same object three times. Each time it reads the pace drawn, times three changes
// against it, checks that the pace has not moved, then disables and enables again to draw the
// next.
TEST_F(ToggleSprite, ARandomPaceIsDrawnOncePerEnablingAndHeldForEveryChange) {
  // A fixed seed makes the drawn paces the same on every run, which the comparisons at the end
  // depend on.
  SeedRandom(7);
  Object& o = Blinker(R"({"type": "SpriteRenderer", "sprite": "dot"},)",
                      R"(, "onOffRandomly": true, "minRange": 1, "maxRange": 3)");
  auto& toggle = o.Get<Toggle_Sprite>();
  std::vector<float> paces;
  for (int visit = 0; visit < 3; ++visit) {
    // Already drawn by the time the object is enabled, so it can be read before any frame runs.
    float t = toggle.onOffAfterTime;
    SCOPED_TRACE(t);
    ASSERT_GE(t, 1);
    ASSERT_LE(t, 3);
    paces.push_back(t);
    // Every change comes one pace after the one before (the first one after the
    // enabling), on the first frame at or past it.
    double previous = GameTime();
    int last = Shown(o), changes = 0;
    while (changes < 3) {
      Step();
      if (Shown(o) == last) continue;
      last = Shown(o);
      ++changes;
      EXPECT_GE(GameTime() - previous, t - 1e-5);
      // A change can only happen on a frame, so it may be up to 1/60 second late; 1e-5 covers
      // rounding.
      EXPECT_LE(GameTime() - previous, t + 1.0 / 60 + 1e-5);
      // The next interval counts from the frame of this change, not from the ideal time, so
      // lateness does not build up.
      previous = GameTime();
    }
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(toggle.onOffAfterTime, t);
    o.SetActive(false);
    // Lets a frame pass while disabled, so the old sequence is over before the sprite is reset.
    Step();
    o.Get<SpriteRenderer>().sprite.index = SpriteIndex("dot");  // so the first change shows
    o.SetActive(true);
  }
  // Differing neighbours show that each enabling draws anew instead of keeping the first pace.
  EXPECT_NE(paces[0], paces[1]);
  EXPECT_NE(paces[1], paces[2]);
}

}  // namespace
