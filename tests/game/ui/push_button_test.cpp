// The push button as a player meets it: presses, slides and releases by mouse
// and by finger, what it tells its target, the clips it plays (read from the
// trace) and the pictures it shows; and what it sets up when it starts.
#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "game/ui/PushButton.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::Player;

namespace {

// What a receiver of `ActionUp` got. The host converts a message's argument
// with ArgTo; this one (found beside the type) keeps "no argument" apart from 0.
struct Received {
  // Stays false when the message carries no argument, so a bare "Up" and an "Up 0" can be told
  // apart even though `value` is 0 in both.
  bool present = false;
  int value = 0;
};
// Accepts whatever is sent, so a receiver runs for any argument. An argument that isn't an int
// sets `present` and leaves `value` as it was. The parameter types must stay as they are, because
// the host's message code picks this overload by them.
[[maybe_unused]] bool ArgTo(const Arg& a, Received& out) {
  out.present = !std::holds_alternative<std::monostate>(a);
  if (const int* i = std::get_if<int>(&a)) out.value = *i;
  return true;
}

// Shared by the receivers and the fixture, in the order the messages arrive. It outlives a single
// test, so the fixture's constructor empties it.
std::vector<std::string> journal;

// Writes each message it gets to `journal`. The names registered in Reflect are the strings a
// button's `ActionDown` and `ActionUp` must use.
class ButtonTarget : public Script {
  SCOOP_TYPE(ButtonTarget)
 public:
  std::string then;  // what `Up` does next: "hide" the button, or "repoint" its `ActionUp`
  void Down() { journal.push_back("Down"); }
  // Logs before acting on `then`, so the line is there even when the button is hidden. Both
  // actions happen while the button is still delivering this message, which is the moment the hide
  // and repoint tests are about.
  void Up(Received r) {
    journal.push_back(r.present ? "Up " + std::to_string(r.value) : "Up");
    if (then == "hide") Find("button").SetActive(false);
    if (then == "repoint") Find("button").Get<PushButton>().ActionUp = "Other";
  }
  void Other() { journal.push_back("Other"); }
  static void Reflect(Reflector<ButtonTarget>& r) {
    r.Field("then", &ButtonTarget::then)
        .Op("Down", &ButtonTarget::Down)
        .Op("Up", &ButtonTarget::Up)
        .Op("Other", &ButtonTarget::Other);
  }
};
SCOOP_REGISTER(ButtonTarget);

using Lines = std::vector<std::string>;

// Looks at the button from z -10, so a smaller z is nearer to the player.
const json kCamera = json::parse(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
  "components": [{"type": "Camera"}]})");

// Sprite ids of the "next" control in the common collection.
constexpr int kUp = 0, kDown = 1, kPressed = 2;

// Tests build a button with Make, act through `player`, then compare Journal, Heard and Shown. A
// frame is 1/60 s: scaling over 0.05 s takes 3 frames, and the 0.3 s wait after a release takes
// 18. Most step counts below come from these two numbers.
class UiPushButton : public scoop_test::WorldTest {
 protected:
  UiPushButton() { journal.clear(); }

  // A 1.5 x 1.5 button at the centre, wired to "target" with clips and sprite
  // ids; `fields` change the button's, `object` the button object's own.
  PushButton& Make(const json& fields = json::object(), const json& object = json::object(),
                   const json& target = json::object()) {
    // `targetScale` and `itemNumber` are left at the button's defaults. Tests rely on both: the
    // scale grows by a tenth, and the release sends 0.
    json button = {{"type", "PushButton"},
                   {"targetObject", {{"object", "target"}}},
                   {"ActionDown", "Down"},
                   {"ActionUp", "Up"},
                   {"buttonUpSpriteId", kUp},
                   {"buttonDownSpriteId", kDown},
                   {"buttonPressedSpriteId", kPressed},
                   {"buttonDownSound", "click"},
                   {"buttonUpSound", "click2"},
                   {"buttonPressedSound", "drop"}};
    // The test's fields go in last, so they win over the defaults above.
    Merge(button, fields);
    json kit = {{"type", "KitSprite"}, {"collection", "common_buttons"}, {"spriteId", kUp}};
    json buttonObject = {{"name", "button"}, {"components", {kit, button}}};
    Merge(buttonObject, object);
    json targetScript = {{"type", "ButtonTarget"}};
    Merge(targetScript, target);
    json targetObject = {{"name", "target"}, {"components", {targetScript}}};
    Build(json{{"objects", {kCamera, targetObject, buttonObject}}}.dump());
    // Without this frame the button has not run its start. Clearing the trace afterwards keeps
    // start-up entries out of the first Heard.
    Step();  // the button starts
    Trace::Clear();
    // Taken while the button is active; the hide test goes on reading the picture through it.
    shown_ = &Find("button").Get<KitSprite>();
    return Find("button").Get<PushButton>();
  }

  // Replaces whole values at the top level only: passing "components" in `object` would drop both
  // the sprite and the button instead of adding to them.
  static void Merge(json& into, const json& more) {
    for (auto& [k, v] : more.items()) into[k] = v;  // a bare {} arrives as null
  }

  // Clip names played since the last call.
  Lines Heard() {
    // Empties the whole trace, not just its sounds, so read other kinds of entry before calling
    // this.
    Lines out;
    for (auto& l : Trace::Of("sound")) out.push_back(l["clip"].get<std::string>());
    Trace::Clear();
    return out;
  }
  // The swap hands over the lines and leaves `journal` empty, so each check sees only what came
  // since the previous one.
  Lines Journal() {
    Lines out;
    out.swap(journal);
    return out;
  }
  int Shown() const { return shown_->SpriteId(); }  // also while the button is hidden

  Player player{world};
  // Null until Make has run, so Shown must not be called before it.
  KitSprite* shown_ = nullptr;
};

// A target scale of 1 leaves nothing to animate, so each message goes out in the frame of its
// press or release. A release over the button plays the pressed clip "drop"; "click2" belongs to
// sliding off.
TEST_F(UiPushButton, UnscaledButtonSendsInThePressAndReleaseFrames) {
  PushButton& button = Make({{"targetScale", 1}});
  player.Press({0.5f, 0.5f});
  EXPECT_EQ(Journal(), Lines{"Down"});
  EXPECT_EQ(Heard(), Lines{"click"});
  EXPECT_EQ(Shown(), kDown);
  player.Step(5);
  EXPECT_EQ(Journal(), Lines{});
  player.Release();
  EXPECT_EQ(Journal(), Lines{"Up 0"});
  EXPECT_EQ(Heard(), Lines{"drop"});
  EXPECT_EQ(Shown(), kPressed);
  EXPECT_EQ(button.GetObject().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(UiPushButton, ScalesFromItsOwnScaleOverScaleTimeBeforeEachMessage) {
  Make({}, {{"scale", json::array({2, 2, 1})}});
  Object& o = Find("button");
  // Frame by frame from the press: base scale 2 times 1 + 0.1 x elapsed / 0.05.
  const float up[] = {2.0f, 2.0f * (1 + 0.1f / 3), 2.0f * (1 + 0.2f / 3)};
  // The press frame itself counts as elapsed 0, so the first check still sees 2.0. One frame later
  // it is 2 x (1 + 0.1 / 3), about 2.067, and after the third step exactly 2.2, when the message
  // goes out.
  player.Press({0, 0});
  for (float x : up) {
    EXPECT_FLOAT_EQ(o.LocalScale().x, x);
    EXPECT_EQ(Journal(), Lines{}) << "ActionDown waits for the scaling";
    player.Step();
  }
  EXPECT_EQ(o.LocalScale(), (Vec3{2.2f, 2.2f, 1.1f}));
  EXPECT_EQ(Journal(), Lines{"Down"});
  player.Step(3);

  // The way back runs from 1.1 times the base down to the base, again in three frames. The end is
  // compared exactly, so the button must land on its own scale with no rounding left over.
  const float down[] = {2.2f, 2.0f * (1.1f - 0.1f / 3), 2.0f * (1.1f - 0.2f / 3)};
  player.Release();
  for (float x : down) {
    EXPECT_FLOAT_EQ(o.LocalScale().x, x);
    EXPECT_EQ(Journal(), Lines{});
    player.Step();
  }
  EXPECT_EQ(o.LocalScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(Journal(), Lines{"Up 0"});
}

TEST_F(UiPushButton, PressedPictureHoldsForTheWaitAndSoDoesTheButton) {
  Make({{"targetScale", 1}});
  player.Tap({0, 0});
  // Drops the first tap's messages, so the next check speaks only for the second tap.
  Journal();
  player.Step(16);  // 16 of the 18 frames that make 0.3 s since the release
  EXPECT_EQ(Shown(), kPressed);
  player.Tap({0, 0});  // its release is the 18th
  EXPECT_EQ(Journal(), Lines{}) << "a press during the wait is not a press";
  EXPECT_EQ(Shown(), kUp);
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"Down", "Up 0"}));
}

TEST_F(UiPushButton, SlideOffAndBackBeginsOnceAndCompletesOnce) {
  Make();
  player.Press({0, 0});
  // Four frames outlast the three of the scaling, so the message is out before the pointer moves.
  player.Step(4);
  // The box reaches 0.75 from the centre, or 0.825 when scaled up, so x 2 is well outside it.
  player.MoveTo({2, 0});
  player.Step(4);
  EXPECT_EQ(Shown(), kUp);
  player.MoveTo({0.3f, 0.3f});
  player.Step(4);
  EXPECT_EQ(Shown(), kDown);
  player.Release();
  // Enough for the scale to return and the release message to go out, yet far short of 18 frames,
  // so the pressed picture is still up.
  player.Step(4);
  EXPECT_EQ(Journal(), (Lines{"Down", "Up 0"}));
  EXPECT_EQ(Heard(), (Lines{"click", "click2", "click", "drop"}));
  EXPECT_EQ(Shown(), kPressed);
}

TEST_F(UiPushButton, ReleaseAfterSlidingOffSendsNothingAndLeavesItReady) {
  PushButton& button = Make();
  player.Press({0, 0});
  player.Step(4);
  player.MoveTo({0, 2});
  player.Step(4);
  EXPECT_EQ(Journal(), Lines{"Down"});
  EXPECT_EQ(Heard(), (Lines{"click", "click2"}));
  EXPECT_EQ(Shown(), kUp);
  EXPECT_EQ(button.GetObject().LocalScale(), (Vec3{1, 1, 1}));
  player.Release();
  EXPECT_FALSE(button.buttonDown);
  // Longer than both the scaling and the wait, so a message or clip that was merely late would
  // show up here.
  player.Step(30);
  EXPECT_EQ(Journal(), Lines{});
  EXPECT_EQ(Heard(), Lines{});
  EXPECT_EQ(Shown(), kUp);
  player.Press({0, 0});
  player.Step(4);
  EXPECT_EQ(Journal(), Lines{"Down"});
}

TEST_F(UiPushButton, WhatTheReleaseSends) {
  struct Case {
    int itemNumber;
    const char* actionUp;
    bool target;
    Lines sent;
  };
  const Case cases[] = {
      {-1, "Up", true, {"Down", "Up"}},  // no argument at all
      {0, "Up", true, {"Down", "Up 0"}}, {4, "Up", true, {"Down", "Up 4"}},
      {0, "", true, {"Down"}},           {0, "Up", false, {}},
  };
  PushButton& button = Make({{"targetScale", 1}});
  // Kept so that rows after one without a target could get it back.
  ObjectRef target = button.targetObject;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.itemNumber << " '" << c.actionUp << "' " << c.target);
    button.itemNumber = c.itemNumber;
    button.ActionUp = c.actionUp;
    button.targetObject = c.target ? target : ObjectRef{};
    player.Tap({0, 0});
    EXPECT_EQ(Journal(), c.sent);
    EXPECT_EQ(Heard(), (Lines{"click", "drop"})) << "the feedback plays all the same";
    // Outlasts the 0.3 s wait; otherwise the next row's tap would be ignored.
    StepSeconds(0.5);
  }
}

TEST_F(UiPushButton, ReceiverThatRepointsTheButtonChangesOnlyTheNextPress) {
  Make({{"targetScale", 1}}, {}, {{"then", "repoint"}});
  // This one has no `then`. It gets its message after the first has changed `ActionUp`, and still
  // logs "Up 0": the name is fixed for the whole delivery.
  Find("target").Add<ButtonTarget>();  // a second receiver on the target
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"Down", "Down", "Up 0", "Up 0"}));
  StepSeconds(0.5);
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"Down", "Down", "Other", "Other"}));
}

TEST_F(UiPushButton, NearerColliderBlocksThePress) {
  struct Case {
    float blockerZ;  // the button's box is 0.2 deep, its face at z -0.1
    bool enabled;
    bool blocks;
  };
  // A blocker at -0.12 is 0.02 in front of the face and takes the press; at -0.105 it is only
  // 0.005 in front and does not. At z 1 it lies behind the button.
  const Case cases[] = {
      {-1, true, true},       {-0.12f, true, true},
      {-0.105f, true, false},  // within 0.01 of the face: the button's own plane
      {-1, false, false},     {1, true, false},
  };
  Build(R"({"objects": [{"name": "blocker", "components": [{"type": "BoxCollider2D", "size": [4, 4]}]}]})");
  Make({{"targetScale", 1}});
  Object& blocker = Find("blocker");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blocker at z " << c.blockerZ << (c.enabled ? "" : ", disabled"));
    blocker.SetLocalPosition({0, 0, c.blockerZ});
    blocker.Get<BoxCollider2D>().SetEnabled(c.enabled);
    player.Tap({0, 0});
    EXPECT_EQ(Journal(), c.blocks ? Lines{} : (Lines{"Down", "Up 0"}));
    StepSeconds(0.5);
  }
}

TEST_F(UiPushButton, SecondFingerOnAPressedButtonIsIgnored) {
  Make({{"targetScale", 1}});
  player.Touch(0, TouchPhase::Began, {0, 0});
  EXPECT_EQ(Journal(), Lines{"Down"});
  player.Touch(1, TouchPhase::Began, {0.4f, 0.4f});
  // Had this finger taken over the press, sliding off would have played "click2" and its end would
  // have dropped the release message.
  player.Touch(1, TouchPhase::Moved, {2, 2});
  player.Touch(1, TouchPhase::Ended, {2, 2});
  EXPECT_EQ(Journal(), Lines{}) << "the first finger still holds the press";
  EXPECT_EQ(Heard(), Lines{"click"});
  player.Touch(0, TouchPhase::Ended, {0, 0});
  EXPECT_EQ(Journal(), Lines{"Up 0"});
}

TEST_F(UiPushButton, EachFingerHoldsItsOwnButton) {
  Make({{"targetScale", 1}});
  // Spans x 1.25 to 2.75, clear of the first button. It has no `ActionDown`, so its press logs
  // nothing, and its item number 2 shows which button a release came from.
  Build(R"({"objects": [{"name": "other", "position": [2, 0, 0], "components": [
    {"type": "PushButton", "ActionUp": {"late": "Up"}, "itemNumber": 2, "targetScale": 1}]}]})");
  Find("other").Get<PushButton>().targetObject = Find("target").Ref();
  Step();
  player.Touch(1, TouchPhase::Began, {2, 0});  // the first finger down drives the primary pointer
  player.Touch(0, TouchPhase::Began, {0, 0});
  EXPECT_EQ(Journal(), Lines{"Down"});
  player.Touch(1, TouchPhase::Ended, {2, 0});
  EXPECT_EQ(Journal(), Lines{"Up 2"});
  player.Touch(0, TouchPhase::Ended, {0, 0});
  EXPECT_EQ(Journal(), Lines{"Up 0"});
}

TEST_F(UiPushButton, GameTimeScaleZeroDoesNotStopIt) {
  Make();
  SetTimeScale(0);
  // Compared again at the end: scaling and wait both finish although the game clock has not moved.
  const double paused = GameTime();
  player.Press({0, 0});
  player.Step(4);
  EXPECT_EQ(Journal(), Lines{"Down"});
  player.Release();
  player.Step(4);
  EXPECT_EQ(Journal(), Lines{"Up 0"});
  EXPECT_EQ(Find("button").LocalScale(), (Vec3{1, 1, 1}));
  // With the four frames since the release this makes 24, past the 18 of the wait.
  player.Step(20);
  EXPECT_EQ(Shown(), kUp);
  player.Press({0, 0});
  player.Step(4);
  EXPECT_EQ(Journal(), Lines{"Down"});
  EXPECT_EQ(GameTime(), paused);
}

TEST_F(UiPushButton, HiddenButtonIsReadyWhenShownAgain) {
  PushButton& button = Make({{"targetScale", 1}}, {}, {{"then", "hide"}});
  Object& o = button.GetObject();
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"Down", "Up 0"}));
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_FALSE(button.buttonDown) << "no wait for the pressed picture";
  EXPECT_EQ(Shown(), kUp);
  o.SetActive(true);
  // Follows at once, with no frames for the wait: hiding has already reset the button.
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"Down", "Up 0"}));

  // Hidden by the game in the middle of a press (the tap above hid it once more).
  o.SetActive(true);
  player.Press({0, 0});
  o.SetActive(false);
  // Comes while the button is hidden, so it sends nothing, and the press is not resumed when the
  // button is shown again.
  player.Release();
  EXPECT_EQ(Journal(), Lines{"Down"});
  o.SetActive(true);
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"Down", "Up 0"}));
}

TEST_F(UiPushButton, StartFindsCameraSpriteColliderAndSource) {
  Build(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "plain", "components": [{"type": "KitSprite", "collection": "common_buttons"}, {"type": "PushButton"}]},
    {"name": "ui camera", "position": [0, 0, -10], "components": [{"type": "Camera"}], "children": [
      {"name": "child", "position": [0, 0, 10], "components": [
        {"type": "KitSprite", "collection": "common_buttons"}, {"type": "PushButton", "buttonPressedSound": "drop"}]}]},
    {"name": "flat", "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "AudioSource"},
      {"type": "PushButton", "buttonUpSound": "click2", "viewCamera": {"object": "ui camera"}}]}]})");
  Step();
  struct Case {
    const char* button;
    const char* camera;
    bool box;  // a 1.5 x 1.5 x 0.2 box added
    size_t sources;
    bool sprite;
  };
  // With no camera given, "plain" falls back to the main one and "child" takes the one on its
  // parent; "flat" keeps the one it names. A box is added only where there is no collider yet, so
  // the 2D one on "flat" is enough. "plain" names no clip and gets no source, "child" gets one for
  // its clip, and "flat" keeps its single source.
  const Case cases[] = {
      {"plain", "Main Camera", true, 0, true},
      {"child", "ui camera", true, 1, true},
      {"flat", "ui camera", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Object& o = Find(c.button);
    PushButton& b = o.Get<PushButton>();
    EXPECT_EQ(b.viewCamera.Get(), &Find(c.camera).Get<Camera>());
    EXPECT_EQ(b.sprite.Get(), o.TryGet<KitSprite>());
    EXPECT_EQ(bool(b.sprite), c.sprite);
    BoxCollider* box = o.TryGet<BoxCollider>();
    ASSERT_EQ(box != nullptr, c.box);
    if (box) {
      EXPECT_EQ(box->size, (Vec3{1.5f, 1.5f, 0.2f}));
      EXPECT_EQ(box->center, (Vec3{0, 0, 0}));
    }
    auto sources = o.GetAll<AudioSource>();
    ASSERT_EQ(sources.size(), c.sources);
    for (AudioSource* s : sources) EXPECT_FALSE(s->playOnAwake);
  }
  EXPECT_EQ(Trace::Of("sound").size(), 0u) << "an added source stays silent";
}

}  // namespace
