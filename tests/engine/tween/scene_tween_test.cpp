// Scene tweens: prepared by scene data, played and paused by identifier.
#include "engine/tween/scene_tween.h"

#include "support/test_world.h"

using namespace eng;
namespace tw = eng::tween;

namespace {

// Builds scenes from JSON text and checks that their SceneTween components play, pause, resume and
// complete on request. PlayScene and PauseScene address tweens by identifier, so one call can
// drive several objects; the tests then step frames and compare positions, angles and scales with
// hand-worked values. ConveyorProbe sits at the receiving end and counts the completion messages
// that scene data sends by name. Further tests cover rejected scene fields, tweens that start by
// themselves and copies of a running object.
class ConveyorProbe : public Script {
  SCOOP_TYPE(ConveyorProbe)
 public:
  int stopped = 0;
  void OnCompleteConveyerBelt() { stopped++; }
  static void Reflect(Reflector<ConveyorProbe>& r) {
    // Scene data names the operation as text, so the name given here has to match the "op" in
    // kScene exactly.
    r.Op("OnCompleteConveyerBelt", &ConveyorProbe::OnCompleteConveyerBelt);
  }
};
SCOOP_REGISTER(ConveyorProbe);

// Three tweens share the identifier 41, one of them under an inactive panel, and only the
// conveyor's has a completion message. The button's identifier differs, so it shows whether a call
// reaches too far.
constexpr const char* kScene = R"({"objects": [
  {"name": "machine", "components": [{"type": "ConveyorProbe"}]},
  {"name": "conveyor", "position": [0, 1, -1], "components": [{"type": "SceneTween", "id": "41", "form": "move",
    "to": [2, 0], "axes": "x", "time": 1, "ease": "linear",
    "onComplete": {"target": {"object": "machine"}, "op": "OnCompleteConveyerBelt"}}]},
  {"name": "handle", "components": [{"type": "SceneTween", "id": "41", "form": "rotate", "to": [0, 0, 90],
    "axes": "z", "time": 1, "ease": "linear"}]},
  {"name": "button", "components": [{"type": "SceneTween", "id": "flavour", "form": "scale", "to": [1.2, 1.2],
    "axes": "xy", "time": 0.5, "loop": "pingPong"}]},
  {"name": "panel", "active": false, "children": [{"name": "hidden", "components": [{"type": "SceneTween",
    "id": "41", "form": "move", "to": [0, 5], "axes": "y", "local": true, "time": 1, "ease": "linear"}]}]}
]})";

class TweenScene : public scoop_test::WorldTest {};

TEST_F(TweenScene, PlayPauseAndResumeByIdentifier) {
  Build(kScene);
  Object& conveyor = Find("conveyor");
  Object& handle = Find("handle");
  Object& button = Find("button");
  // The panel comes last in the scene, so the hidden object is the first child of the last root.
  Object& hidden = *world.Roots().back()->Children()[0];
  auto& machine = Find("machine").Get<ConveyorProbe>();

  Step(30);
  EXPECT_EQ(conveyor.Position().x, 0);  // nothing plays until asked

  tw::PlayScene("41");
  // At 60 frames a second this is half of the 1 s tween: x is 1 of 2 and the angle 45 of 90.
  Step(30);
  EXPECT_NEAR(conveyor.Position().x, 1, 1e-4);
  EXPECT_NEAR(handle.LocalEuler().z, 45, 1e-3);
  EXPECT_EQ(button.LocalScale(), (Vec3{1, 1, 1}));  // another identifier
  tw::PlayScene("41");                              // already running: goes on, does not start over
  tw::PauseScene("41");
  Step(60);
  EXPECT_NEAR(conveyor.Position().x, 1, 1e-4);
  EXPECT_NEAR(handle.LocalEuler().z, 45, 1e-3);
  EXPECT_FALSE(conveyor.Get<tw::SceneTween>().Playing());

  tw::PlayScene("41");  // resumes where it stopped
  Step(15);
  // 30 frames before the pause and 15 after make 45 of 60, so x = 2 * 0.75 = 1.5; the 60 paused
  // frames don't count.
  EXPECT_NEAR(conveyor.Position().x, 1.5f, 1e-4);
  EXPECT_EQ(machine.stopped, 0);
  Step(15);
  // The end is compared exactly: y and z keep their authored 1 and -1, because the axes name x
  // alone.
  EXPECT_EQ(conveyor.Position(), (Vec3{2, 1, -1}));
  EXPECT_EQ(handle.LocalEuler().z, 90);
  EXPECT_EQ(hidden.LocalPosition().y, 5);  // inactive objects answer to their identifier too
  EXPECT_EQ(machine.stopped, 1);
  EXPECT_TRUE(LogLines().empty());

  tw::PlayScene("flavour");
  Step(30);
  EXPECT_NEAR(button.LocalScale().x, 1.2f, 1e-4);
  EXPECT_EQ(button.LocalScale().z, 1);
  // A quarter second is half of the way back. With the quadratic ease-out that is 0.75 of the
  // distance: 1.2 - 0.2 * 0.75 = 1.05.
  Step(15);
  EXPECT_NEAR(button.LocalScale().x, 1.05f, 1e-4);  // on its way back, easing out towards 1
}

TEST_F(TweenScene, BadSceneDataNamesTheField) {
  struct Case {
    const char* field;
    const char* expected;
  };
  const Case cases[] = {
      {R"("form": "wobble")", "expected a tween form"},
      {R"("ease": "easeOutBak")", "expected an ease name"},
      {R"("loop": "forever")", "expected a loop type"},
      {R"("axes": "w")", "expected the coordinates to change"},
  };
  for (const Case& c : cases) {
    // The bad field is the only one besides the type, so the error can't come from another.
    std::string text =
        std::string(R"({"objects": [{"name": "o", "components": [{"type": "SceneTween", )") + c.field + "}]}]}";
    try {
      BuildSceneText(world, text, "bad.json");
      // Reached only when the build did not throw, which would let the bad value pass unnoticed.
      ADD_FAILURE() << c.field << " was accepted";
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("bad.json: object 'o' field 'SceneTween."), std::string::npos) << e.what();
    }
  }
}

}  // namespace

namespace {

using SceneTweenStart = scoop_test::WorldTest;

TEST_F(SceneTweenStart, PlayOnStartMovesWithoutBeingAsked) {
  Build(R"({"objects": [{"name": "bob", "components": [
    {"type": "SceneTween", "id": "hand", "form": "move", "to": [0, 1], "axes": "y", "time": 0.5, "ease": "linear",
     "playOnStart": true}]},
    {"name": "still", "components": [{"type": "SceneTween", "id": "other", "form": "move", "to": [0, 1], "time": 0.5}]}]})");
  // Runs past the 0.5 s both tweens take, so "still" stays at 0 because nobody asked it to play,
  // not for lack of time.
  StepSeconds(0.6);
  EXPECT_NEAR(eng::Find("bob").Position().y, 1, 1e-4);
  EXPECT_EQ(eng::Find("still").Position().y, 0);
}

// A copy made while its template's tween runs plays a tween of its own.
TEST_F(TweenScene, ACopyPlaysItsOwnTweenNotItsTemplates) {
  Build(R"({"objects": [{"name": "hint", "components": [{"type": "SceneTween", "form": "move", "to": [2, 0],
    "axes": "x", "time": 1, "ease": "linear", "playOnStart": true}]}]})");
  Step(30);
  Object& copy = Instantiate(Find("hint"), {0, 3, 0}, Quat{});
  // The template has run 45 frames and stands at 1.5; the copy has run about 15 and stands near
  // 0.5. The wide tolerance leaves room for a start some frames off, at about 0.033 a frame.
  Step(15);
  EXPECT_NEAR(Find("hint").Position().x, 1.5f, 1e-3);  // the template goes on
  EXPECT_NEAR(copy.Position().x, 0.5f, 0.1f);          // from its own start, a quarter of the way
  EXPECT_TRUE(copy.Get<tw::SceneTween>().Playing());
}

}  // namespace
