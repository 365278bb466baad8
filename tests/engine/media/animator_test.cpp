// Animation controllers: events by name, play-throughs, pausing by disabling,
// the tracks, and what a scene file gets told about a bad clip.
#include "engine/media/animator.h"

#include "engine/core/time.h"
#include "engine/media/media_test.h"
#include "engine/ui/canvas.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::kFrame;
using scoop_test::WorldTest;

namespace {

// Clip events call operations on the probe, which append a name and the game time to one list
// shared by the whole file; the tests step the world and then read that list. Tracks are checked
// the other way, by reading the animated objects after stepping. Each test writes its controller
// as JSON and builds it through the fixture, so loading and playing are exercised together, and
// clips that cannot load must throw instead.
struct Mark {
  std::string what;
  double at;
};
std::vector<Mark> marks;

class AnimProbe : public Script {
  SCOOP_TYPE(AnimProbe)
 public:
  // Inside this class the name Mark means the method, so the braces build the list element without
  // naming the struct.
  void Mark(std::string what) { marks.push_back({what, GameTime()}); }
  void Off() { GetObject().Get<Animator>().SetEnabled(false); }
  // The strings given to Op are what a clip's "op" key must spell. Mark receives the event's
  // "arg", and Off takes none.
  static void Reflect(Reflector<AnimProbe>& r) { r.Op("Mark", &AnimProbe::Mark).Op("Off", &AnimProbe::Off); }
};
SCOOP_REGISTER(AnimProbe);

// Stands in for a particle system: a built-in component with Play and Stop.
class FakeEmitter : public Component {
  SCOOP_TYPE(FakeEmitter)
 public:
  // Counters rather than flags, so a key applied twice shows up as 2.
  int plays = 0, stops = 0;
  void Play() { plays++; }
  void Stop() { stops++; }
  static void Reflect(Reflector<FakeEmitter>& r) { r.Op("Play", &FakeEmitter::Play).Op("Stop", &FakeEmitter::Stop); }
};
SCOOP_REGISTER(FakeEmitter);

class AnimatorTest : public WorldTest {
 protected:
  // The list and the sprite catalogue both outlive a test. The list is emptied here, and the
  // destructor puts the game's own catalogue back for whatever runs next.
  AnimatorTest() {
    marks.clear();
    SpriteCatalog::Use(scoop_test::ArtFixture());
  }
  ~AnimatorTest() override { SpriteCatalog::Use(AssetsDir() + "/art/sprites.json"); }
  // A null reference gives an empty string, so the catalogue is not indexed with it.
  static std::string NameOf(SpriteRef r) { return r ? SpriteCatalog::Get().At(r.index).name : std::string(); }
  // One object "hand" with a probe and a controller; `animator` is the rest of its JSON.
  Animator& Make(const std::string& animator, const std::string& children = "[]") {
    // A comma already stands before the inserted text, so `animator` must hold at least one key
    // and no outer braces, while `children` must be a whole JSON array.
    Build(R"({"objects": [{"name": "hand", "components": [{"type": "AnimProbe"},
             {"type": "Animator", )" +
          animator + "}], \"children\": " + children + "}]}");
    return Find("hand").Get<Animator>();
  }
  int Count(const std::string& what) const {
    return int(std::count_if(marks.begin(), marks.end(), [&](const Mark& m) { return m.what == what; }));
  }
};

TEST_F(AnimatorTest, EventCallsItsOperationByNameAtItsTime) {
  Make(R"("length": 1, "events": [{"time": 0.5, "op": "Mark", "arg": "half"}])");
  // The two steps straddle the event: nothing by 0.45 s, exactly one call by 0.55 s.
  StepSeconds(0.45);
  EXPECT_TRUE(marks.empty());
  StepSeconds(0.1);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].what, "half");
  // An event may come up to a frame late, but the next check lets it be early only by rounding.
  EXPECT_NEAR(marks[0].at, 0.5, kFrame + 1e-4);
  EXPECT_GE(marks[0].at, 0.5 - 1e-4);
}

TEST_F(AnimatorTest, EndEventFiresOncePerPlayThrough) {
  struct Case {
    bool loop;
    double seconds;
    int ends, starts;
  } cases[] = {{false, 3.2, 1, 1}, {true, 3.2, 3, 4}, {true, 0.5, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loop ? "loop " : "once ") + std::to_string(c.seconds));
    marks.clear();
    // Every round reuses the name "hand", so the previous object is destroyed and a frame stepped
    // before the next is built and looked up.
    if (Object* old = TryFind("hand")) {
      world.Destroy(*old);
      Step();
    }
    // The end event is listed before the start event, so the counts must hold for events not
    // written in time order.
    Make(std::string("\"length\": 1, \"loop\": ") + (c.loop ? "true" : "false") +
         R"(, "events": [{"time": 1, "op": "Mark", "arg": "end"}, {"time": 0, "op": "Mark", "arg": "start"}])");
    StepSeconds(c.seconds);
    EXPECT_EQ(Count("end"), c.ends);
    EXPECT_EQ(Count("start"), c.starts);
  }
}

TEST_F(AnimatorTest, FinishedClipPlaysAgainWhenEnabledAgain) {
  Animator& a = Make(R"("length": 0.5, "events": [{"time": 0.5, "op": "Mark", "arg": "end"}])");
  StepSeconds(1);
  EXPECT_TRUE(a.Finished());
  a.SetEnabled(true);  // already on: nothing starts over
  StepSeconds(1);
  EXPECT_EQ(Count("end"), 1);
  // Unlike the call above, this is a real off and on, so the finished clip runs again and marks a
  // second end.
  a.SetEnabled(false);
  a.SetEnabled(true);
  StepSeconds(1);
  EXPECT_EQ(Count("end"), 2);
}

// Off fires at the same time as the last mark, so the clip is disabled while standing at its end.
// Enabling must then start from zero; continuing from the stored time, as a clip disabled halfway
// does, would leave the count at 1.
TEST_F(AnimatorTest, ClipThatSwitchesItselfOffAtItsEndPlaysAgainWhenEnabled) {
  Animator& a =
      Make(R"("length": 0.5, "events": [{"time": 0.5, "op": "Mark", "arg": "end"}, {"time": 0.5, "op": "Off"}])");
  StepSeconds(1);
  EXPECT_FALSE(a.Enabled());
  a.SetEnabled(true);
  StepSeconds(1);
  EXPECT_EQ(Count("end"), 2);
}

TEST_F(AnimatorTest, DisableThenEnableContinuesWhereItStopped) {
  // The path starts below the controller's object, so "arm/hand" is the grandchild, not the root
  // that is also called "hand".
  Animator& a = Make(R"("length": 1, "tracks": [{"path": "arm/hand", "property": "position",
                         "keys": [[0, [0, 0]], [1, [10, 0]]]}],
                       "events": [{"time": 0.25, "op": "Mark", "arg": "quarter"}])",
                     R"([{"name": "arm", "children": [{"name": "hand", "position": [0, 0, 3]}]}])");
  Object& hand = Find("hand").FindChild("arm").FindChild("hand");
  StepSeconds(0.5);
  // The measured x is kept, because the stop may fall a frame off 0.5 s. Later checks compare with
  // it: unchanged while disabled, then 2.5 more after 0.25 s at 10 units a second.
  float x = hand.LocalPosition().x;
  EXPECT_NEAR(x, 5, 0.2);
  EXPECT_EQ(hand.LocalPosition().z, 3);  // [x, y] keys leave z alone
  a.SetEnabled(false);
  StepSeconds(1);
  EXPECT_EQ(hand.LocalPosition().x, x);
  a.SetEnabled(true);
  StepSeconds(0.25);
  EXPECT_NEAR(hand.LocalPosition().x, x + 2.5, 0.2);
  EXPECT_EQ(Count("quarter"), 1);
}

TEST_F(AnimatorTest, TracksInterpolateLinearlyAndStepDiscreteValues) {
  Make(R"("length": 1, "tracks": [
      {"property": "rotation", "keys": [[0, 0], [1, 90]]},
      {"property": "scale", "keys": [[0, 0], [0.5, 2]]},
      {"path": "img", "property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"path": "img", "property": "sprite", "keys": [[0.5, "dot"]]},
      {"path": "shadow", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "stream", "component": "FakeEmitter", "property": "particles",
       "keys": [[0.3, "Play"], [0.8, "Stop"]]}])",
       R"([{"name": "img", "components": [{"type": "UIImage", "sprite": "box", "color": [1, 0.5, 0, 1]}]},
           {"name": "shadow"},
           {"name": "stream", "components": [{"type": "FakeEmitter"}]}])");
  Object& o = Find("hand");
  UIImage& img = o.FindChild("img").Get<UIImage>();
  Object& shadow = o.FindChild("shadow");
  FakeEmitter& stream = o.FindChild("stream").Get<FakeEmitter>();
  // Values no key mentions are set after loading, so a track that overwrote the other axes would
  // be caught.
  o.SetLocalEuler({10, 20, 0});
  o.SetLocalScale({1, 1, 7});

  // At 0.25 s the rotation is a quarter of 90, the scale half of 2, and the step keys at 0.3 and
  // 0.5 are still ahead.
  StepSeconds(0.25);
  EXPECT_NEAR(o.LocalEuler().z, 22.5, 1.5);
  EXPECT_EQ(o.LocalEuler().x, 10);  // a rotation number turns about z only
  EXPECT_NEAR(o.LocalScale().x, 1, 0.07);
  EXPECT_EQ(o.LocalScale().z, 7);  // a scale number sets x and y
  EXPECT_NEAR(img.color.a, 0.25, 0.02);
  EXPECT_EQ(img.color.g, 0.5f);  // alpha leaves the tint alone
  EXPECT_EQ(NameOf(img.sprite), "box");
  EXPECT_FALSE(shadow.ActiveSelf());
  EXPECT_EQ(stream.plays, 0);

  StepSeconds(0.5);                        // 0.75 s
  EXPECT_NEAR(o.LocalScale().y, 2, 1e-5);  // held at the last key
  EXPECT_EQ(NameOf(img.sprite), "dot");
  EXPECT_TRUE(shadow.ActiveSelf());
  EXPECT_EQ(stream.plays, 1);
  EXPECT_EQ(stream.stops, 0);

  // The sprite is changed by hand after its key has passed; a track that reapplied the key each
  // frame would turn it back to "dot".
  img.sprite = SpriteRef{SpriteCatalog::Get().Find("play")};
  StepSeconds(0.5);
  EXPECT_EQ(NameOf(img.sprite), "play");  // a step key applies once, when reached
  EXPECT_EQ(stream.plays, 1);
  EXPECT_EQ(stream.stops, 1);
  // At 1.25 s the clip is past its length, and without "loop" it holds the last key.
  EXPECT_NEAR(o.LocalEuler().z, 90, 1e-3);
}

TEST_F(AnimatorTest, TrackWithoutItsTargetLogsOnceAndTheClipGoesOn) {
  Make(R"("length": 1, "tracks": [{"path": "gone", "property": "position", "keys": [[0, [0, 0]], [1, [1, 1]]]}],
         "events": [{"time": 0.5, "op": "Mark", "arg": "half"}])");
  StepSeconds(1);
  EXPECT_EQ(Count("half"), 1);
  auto lines = LogLines();
  // A whole second of frames leaves one line, so the missing target is not reported every frame.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'gone'"), std::string::npos);
}

TEST_F(AnimatorTest, BadClipStopsTheSceneWithThePlaceAndTheProblem) {
  struct Case {
    const char* animator;
    const char* message;
  } cases[] = {
      {R"("tracks": [{"property": "colour", "keys": [[0, 1]]}])", "unknown track property 'colour'"},
      {R"("tracks": [{"property": "position", "keys": [[1, [0, 0]], [0.5, [1, 1]]]}])", "go forward in time"},
      {R"("tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [1, 1, 1]]]}])", "the same form"},
      {R"("tracks": [{"property": "position", "keys": [[0, 3]]}])", "[x, y] or [x, y, z]"},
      {R"("tracks": [{"property": "active", "keys": [[0, "yes"]]}])", "true or false"},
      {R"("tracks": [{"property": "alpha"}])", "needs \"keys\""},
      {R"("events": [{"op": "Mark"}])", "an event is {\"time\""},
      {R"("events": [{"time": 1, "op": "Mark", "when": 2}])", "unknown key 'when'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator);
    try {
      Make(c.animator);
      // Reached only when Make did not throw, which means the bad clip was accepted.
      ADD_FAILURE() << "the scene loaded";
    } catch (const SceneError& e) {
      std::string what = e.what();
      // The prefix stops after "Animator." because the field that follows differs between the
      // cases.
      EXPECT_NE(what.find("test.json: object 'hand' field 'Animator."), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

}  // namespace
