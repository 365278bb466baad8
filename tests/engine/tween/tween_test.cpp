// Tween timing, loop modes, forms, completions and stops, driven through the
// frame loop the way the game drives them.
#include "engine/tween/tween.h"

#include <cmath>
#include <functional>

#include "engine/tween/tween_runner.h"
#include "support/test_world.h"

using namespace eng;
namespace tw = eng::tween;
using scoop_test::kFrame;

namespace {

// Receives completion messages; notes where "second" stood when each arrived.
class TweenProbe : public Script {
  SCOOP_TYPE(TweenProbe)
 public:
  int done = 0;
  std::vector<float> secondX;
  void Done() {
    done++;
    // Several tests use this probe without an object called "second", so a miss adds nothing to
    // the list.
    if (Object* o = TryFind("second")) secondX.push_back(o->LocalPosition().x);
  }
  // OnComplete and "oncomplete" find the method through this name, so it must stay in step with
  // the "Done" strings in the tests.
  static void Reflect(Reflector<TweenProbe>& r) { r.Op("Done", &TweenProbe::Done); }
};
SCOOP_REGISTER(TweenProbe);

// Stands in for the sprite renderer: fades reach it through the alpha hook.
class AlphaProbe : public Component {
  SCOOP_TYPE(AlphaProbe)
 public:
  float alpha = 1;
};

class Tweens : public scoop_test::WorldTest {
 protected:
  // The hook is shared by the whole process, so the one in place before is kept and the destructor
  // puts it back for later tests.
  Tweens() { previous_ = tw::SetAlphaHook({&GetAlpha, &SetAlpha}); }
  ~Tweens() override { tw::SetAlphaHook(previous_); }

  // The false result tells the caller that the object has nothing to fade, and then the output is
  // left as it was.
  static bool GetAlpha(const Object& o, float& a) {
    auto* p = o.TryGet<AlphaProbe>();
    if (p) a = p->alpha;
    return p != nullptr;
  }
  static void SetAlpha(Object& o, float a) {
    if (auto* p = o.TryGet<AlphaProbe>()) p->alpha = a;
  }

  Object& Make(const std::string& name, Vec3 pos = {}, Object* parent = nullptr) {
    Object& o = world.Create(name, parent);
    o.SetLocalPosition(pos);
    return o;
  }
  float Alpha(const Object& o) const { return o.Get<AlphaProbe>().alpha; }

  tw::AlphaHook previous_;
};

TEST_F(Tweens, SpeedTurnsDistanceIntoDuration) {
  struct Case {
    const char* what;
    std::function<void(Object&)> request;
    double seconds;
  };
  const Case cases[] = {
      {"move x 2.5 at 2/s", [](Object& o) { tw::MoveX(o, 2.5f).Speed(2); }, 1.25},
      {"move x and y (3, 4) at 5/s",
       [](Object& o) {
         tw::MoveXY(o, {3, 4}).Speed(5);
       },
       1.0},
      {"scale y 1 -> 3 at 0.5/s",
       [](Object& o) {
         tw::ScaleXY(o, {1, 3}).Speed(0.5f);
       },
       4.0},
      {"rotate z 15 degrees at 29/s", [](Object& o) { tw::RotateZ(o, 15).Local().Speed(29); }, 15.0 / 29.0},
      {"fade 1 -> 0 at 0.5/s", [](Object& o) { tw::Fade(o, 0).Speed(0.5f); }, 2.0},
      {"30 turns at 80 degrees/s; the time has no say",
       [](Object& o) {
         // The amount is in turns and the speed in degrees: 30 * 360 / 80 = 135 s. The "time" of
         // 0.5 must lose to the speed, or the tween would be gone long before the first check.
         tw::RotateBy(o, {{"z", 30}, {"time", 0.5f}, {"easetype", "linear"}, {"speed", 80}});
       },
       135.0},
  };
  for (const Case& c : cases) {
    Object& o = Make(c.what);
    // Only the fade row needs the alpha, but every object gets one so that the rows can share this
    // loop.
    o.Add<AlphaProbe>();
    c.request(o);
    // Brackets the expected duration: 0.03 s before it the tween must still be alive, and 0.02 s
    // after it must be gone. Both margins are wider than one frame of about 0.017 s, so rounding
    // to frames doesn't decide the result.
    StepSeconds(c.seconds - 0.03);
    EXPECT_EQ(tw::CountOn(o), 1) << c.what;
    StepSeconds(0.05);
    EXPECT_EQ(tw::CountOn(o), 0) << c.what;
  }
}

TEST_F(Tweens, DelayHoldsTheStartAndSpeedMeasuresFromWhereTheTweenBegins) {
  Object& o = Make("o");
  tw::MoveX(o, 2).Speed(1).Delay(0.5f).Ease(Ease::Linear);
  StepSeconds(0.25);
  EXPECT_EQ(o.LocalPosition().x, 0);
  o.SetLocalPosition({1, 0, 0});  // moved while waiting: 1 unit to go, so 1 s
  // One second has passed in all: 0.5 s of delay and 0.5 s of movement at 1 unit a second from x =
  // 1, which gives 1.5. A start captured at the request would give 0.5 instead.
  StepSeconds(0.75);
  EXPECT_NEAR(o.LocalPosition().x, 1.5f, 1e-4);
  StepSeconds(0.5);
  EXPECT_EQ(o.LocalPosition().x, 2);
  EXPECT_EQ(tw::CountOn(o), 0);
}

TEST_F(Tweens, LoopModes) {
  struct Case {
    LoopType loop;
    float at[4];  // x at 0.25, 1.25, 1.75 and 2.5 s
  };
  const Case cases[] = {
      {LoopType::None, {0.25f, 1, 1, 1}},
      {LoopType::Loop, {0.25f, 0.25f, 0.75f, 0.5f}},
      {LoopType::PingPong, {0.25f, 0.75f, 0.25f, 0.5f}},
  };
  for (const Case& c : cases) {
    Object& o = Make(LoopName(c.loop));
    tw::MoveX(o, 1).Time(1).Ease(Ease::Linear).Loop(c.loop);
    // The steps add up to 15, 75, 105 and 150 frames, which are the times named in Case. For
    // PingPong, 1.25 s lies a quarter into the way back, so x is 0.75, and 2.5 s lies halfway
    // along the third leg, forward again.
    const int frames[4] = {15, 60, 30, 45};
    for (int i = 0; i < 4; ++i) {
      Step(frames[i]);
      EXPECT_NEAR(o.LocalPosition().x, c.at[i], 1e-4) << LoopName(c.loop) << " sample " << i;
    }
    // A single run has ended by now, while the looping ones never leave by themselves.
    EXPECT_EQ(tw::CountOn(o), c.loop == LoopType::None ? 0 : 1);
  }
}

TEST_F(Tweens, EachLoopCycleRestartsFromTheFirstCyclesStart) {
  // A quarter turn a second: a restart goes back to 0, never on to 180.
  Object& spin = Make("spin");
  tw::Spin(spin, {0, 0, 0.25f}).Time(1).Ease(Ease::Linear).Loop(LoopType::Loop);
  // The pulse grows to 1.1 and starts over from the authored scale.
  Object& pulse = Make("pulse");
  tw::ScaleTo(pulse, {{"x", 1.1f}, {"y", 1.1f}, {"time", 1}, {"easetype", "linear"}, {"looptype", "loop"}});
  // Frame 61 is the first frame of the second cycle, so the pulse has grown by only 0.1 / 60. The
  // next 29 frames bring both to the middle of that cycle: 45 degrees and 1.05. Cycles that built
  // on each other would put the spin at 135.
  Step(61);
  EXPECT_NEAR(pulse.LocalScale().x, 1 + 0.1f / 60, 1e-4);
  Step(29);
  EXPECT_NEAR(spin.LocalEuler().z, 45, 1e-3);
  EXPECT_NEAR(pulse.LocalScale().y, 1.05f, 1e-4);
  EXPECT_EQ(pulse.LocalScale().z, 1);
}

TEST_F(Tweens, CompletionArrivesAsANamedMessageAfterEveryTweenHasStepped) {
  Object& holder = Make("holder");
  auto& probe = holder.Add<TweenProbe>();
  Object& first = Make("first");
  Object& second = Make("second");
  Object& self = Make("self");
  auto& selfProbe = self.Add<TweenProbe>();
  Object& looping = Make("looping");
  // Requested before the tween of "second" and equally long, so both finish in the same frame. A
  // message sent in the middle of stepping would find "second" one step short of its end.
  tw::MoveX(first, 2).Time(0.5f).OnComplete(holder, "Done");
  tw::MoveTo(second, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "Done"}, {"oncompletetarget", holder}});
  tw::MoveTo(self, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "Done"}});  // no target: the tweened object
  // Reaches the end of a leg every quarter second, so the count of 2 below also shows that turning
  // round sends no message.
  tw::MoveX(looping, 1).Time(0.25f).Loop(LoopType::PingPong).OnComplete(holder, "Done");
  StepSeconds(0.45);
  EXPECT_EQ(probe.done, 0);
  StepSeconds(0.1);
  EXPECT_EQ(probe.done, 2);
  EXPECT_EQ(selfProbe.done, 1);
  // The first message found "second" already at its end: messages go out after the step.
  ASSERT_FALSE(probe.secondX.empty());
  EXPECT_EQ(probe.secondX[0], 1);
  StepSeconds(2);
  EXPECT_EQ(probe.done, 2);  // a looping tween never completes
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(Tweens, CompletionWhoseTargetIsGoneLeavesOneLogLine) {
  Object& holder = Make("holder");
  holder.Add<TweenProbe>();
  Object& o = Make("o");
  tw::MoveX(o, 1).Time(0.2f).OnComplete(holder, "Done");
  // Only the receiver goes away; the tweened object lives on and must still reach its target. The
  // lost message is reported once, with the name of the operation.
  Destroy(holder);
  StepSeconds(0.3);
  EXPECT_EQ(o.LocalPosition().x, 1);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_TRUE(LogHas("tween completion 'Done': its target object is gone"));
}

TEST_F(Tweens, SomeCoordinatesOnlyLeaveTheOthersAlone) {
  struct Case {
    const char* what;
    std::function<void(Object&)> request;
    // Index into Vec3: 0 is x and 1 is y. The end value is read in the same space that the request
    // used.
    int axis;    // the coordinate that moves
    bool local;  // in the parent's space
    bool scale;
    float end;
  };
  const Case cases[] = {
      {"move x, world", [](Object& o) { tw::MoveX(o, 3).Time(1); }, 0, false, false, 3},
      {"move y, local", [](Object& o) { tw::MoveY(o, -1).Local().Time(1); }, 1, true, false, -1},
      {"named x only",
       [](Object& o) {
         tw::MoveTo(o, {{"x", 3}, {"time", 1}});
       },
       0, false, false, 3},
      {"scale y only", [](Object& o) { tw::ScaleY(o, 4).Time(1); }, 1, true, true, 4},
  };
  for (const Case& c : cases) {
    // The parent stands away from the origin, so the child's world position (1.5, 2.5, -2) differs
    // from its local one. A request carried out in the wrong space then misses its end value.
    Object& parent = Make(std::string("parent of ") + c.what, {1, 2, 0});
    Object& o = Make(c.what, {0.5f, 0.5f, -2}, &parent);
    o.SetLocalScale({1, 1, 2});
    // Scale is tested first, so the local flag has no say in the scale row.
    auto read = [&] { return c.scale ? o.LocalScale() : (c.local ? o.LocalPosition() : o.Position()); };
    Vec3 before = read();
    c.request(o);
    StepSeconds(0.5);
    int other = c.axis == 0 ? 1 : 0;
    EXPECT_EQ(read()[other], before[other]) << c.what;
    EXPECT_EQ(read()[2], before[2]) << c.what;
    // Something else moves a coordinate the tween leaves alone: it stays moved.
    Vec3 nudged = read();
    // Shifts the untouched coordinate by 5 in the middle of the tween. A tween that wrote back the
    // whole vector from its start would undo the shift, and the check for before + 5 would fail.
    nudged[other] += 5;
    c.scale ? o.SetLocalScale(nudged) : (c.local ? o.SetLocalPosition(nudged) : o.SetPosition(nudged));
    StepSeconds(0.6);
    EXPECT_NEAR(read()[c.axis], c.end, 1e-5) << c.what;
    EXPECT_NEAR(read()[other], before[other] + 5, 1e-5) << c.what;
    EXPECT_NEAR(read()[2], before[2], 1e-5) << c.what;
  }
}

// Tweens of one property write it in request order, the last request winning,
// also once the records of ended tweens before them have been swept away; their
// handles still reach them, and an ended tween's handle reads as gone for good.
TEST_F(Tweens, OverlappingTweensApplyInRequestOrderAcrossSweeps) {
  Object& o = Make("o");
  tw::TweenRunner& runner = tw::TweenRunner::Of(world);
  tw::TweenId early = tw::MoveX(o, 10).Time(0.25f).Id();
  tw::MoveX(o, 4).Time(1).Delay(0.5f).Ease(Ease::Linear);                           // 10 -> 4 from 0.5 s
  tw::TweenId last = tw::MoveX(o, 8).Time(1).Delay(0.75f).Ease(Ease::Linear).Id();  // from about 8.5
  // The second tween goes from 10 to 4 and is at 8.5 when the third starts at 0.75 s. A quarter of
  // the way from 8.5 to 8 is 8.375, and that wins because the third was requested last.
  StepSeconds(1);
  EXPECT_FALSE(runner.Find(early));
  EXPECT_NEAR(o.LocalPosition().x, 8.375f, 0.05f);  // the earlier one would stand at 7
  // With the last writer paused, the one before it shows through: after 31 of its 60 frames it
  // writes 10 - 6 * 31 / 60 = 6.9.
  tw::TweenRunner::SetPaused(*runner.Find(last).r, true);
  Step();
  EXPECT_NEAR(o.LocalPosition().x, 6.9f, 0.05f);  // the earlier one's alone
  // The paused frame did not count for this tween, so it goes on with its 16th frame: 8.5 - 0.5 *
  // 16 / 60, about 8.37.
  tw::TweenRunner::SetPaused(*runner.Find(last).r, false);
  Step();
  EXPECT_NEAR(o.LocalPosition().x, 8.36f, 0.05f);
  StepSeconds(1);
  EXPECT_EQ(o.LocalPosition().x, 8);
  EXPECT_FALSE(runner.Find(last));
  tw::TweenId reused = tw::MoveX(o, 0).Id();  // takes a freed slot
  // The new handle works while both old ones stay invalid, so a slot used again must not make an
  // earlier handle point at its new tenant.
  EXPECT_TRUE(runner.Find(reused));
  EXPECT_FALSE(runner.Find(early));
  EXPECT_FALSE(runner.Find(last));
}

TEST_F(Tweens, StopAllStopsEveryTweenOfThatObjectOnly) {
  Object& holder = Make("holder");
  auto& probe = holder.Add<TweenProbe>();
  Object& o = Make("o");
  Object& other = Make("other");
  tw::MoveX(o, 2).Time(1).OnComplete(holder, "Done");
  tw::ScaleXY(o, {3, 3}).Time(1);
  tw::Spin(o, {0, 0, 30}).Speed(45).Ease(Ease::Linear);
  tw::MoveX(other, 2).Time(1);
  StepSeconds(0.5);
  tw::StopAll(o);
  // Read after the stop, so the later comparison shows that the object stays where the tweens left
  // it, neither snapping to the end nor going back to the start.
  Vec3 pos = o.LocalPosition(), scale = o.LocalScale(), euler = o.LocalEuler();
  EXPECT_EQ(tw::CountOn(o), 0);
  StepSeconds(1);
  EXPECT_EQ(o.LocalPosition(), pos);
  EXPECT_EQ(o.LocalScale(), scale);
  EXPECT_EQ(o.LocalEuler(), euler);
  // Being stopped doesn't count as completing, so no message goes out although the full second has
  // passed.
  EXPECT_EQ(probe.done, 0);
  EXPECT_EQ(other.LocalPosition().x, 2);
}

TEST_F(Tweens, TweensOfADestroyedObjectEndSilently) {
  Object& holder = Make("holder");
  auto& probe = holder.Add<TweenProbe>();
  Object& o = Make("o");
  o.Add<AlphaProbe>();
  Make("child", {}, &o).Add<AlphaProbe>();
  tw::MoveX(o, 2).Time(1).OnComplete(holder, "Done");
  tw::Fade(o, 0, true).Time(1);
  // A looping shake has no end of its own, so only the destruction of its object can bring the
  // live count to 0.
  tw::Shake(o, tw::Channel::Rotation, 30).Time(1).Loop(LoopType::Loop);
  StepSeconds(0.5);
  Destroy(o);
  StepSeconds(1);
  EXPECT_EQ(probe.done, 0);
  // Unlike a missing completion target, a destroyed tweened object is an ordinary end and leaves
  // no log line.
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(tw::TweenRunner::Of(world).Live(), 0u);
}

TEST_F(Tweens, ShakesAndPunchesEndExactlyWhereTheyBegan) {
  struct Case {
    const char* what;
    std::function<void(Object&)> request;
  };
  const Case cases[] = {
      {"shake position", [](Object& o) { tw::Shake(o, tw::Channel::Position, 1).Time(0.5f).Vibrato(10); }},
      {"shake scale",
       [](Object& o) {
         tw::Shake(o, tw::Channel::Scale, {0.2f, 0.3f, 0}).Time(0.5f);
       }},
      {"shake rotation", [](Object& o) { tw::Shake(o, tw::Channel::Rotation, 90).Time(0.5f).Randomness(90); }},
      {"named shake, one swing",
       [](Object& o) {
         tw::ShakePosition(o, {{"amount", Vec3{1, 1, 0}}, {"time", 0.3f}, {"vibrato", 1}, {"randomness", 90}});
       }},
      {"punch scale",
       [](Object& o) {
         tw::Punch(o, tw::Channel::Scale, {0.5f, 0.5f, 0}).Time(0.5f);
       }},
      {"punch rotation",
       [](Object& o) {
         tw::PunchRotation(o, {{"z", 45}, {"time", 0.5f}});
       }},
  };
  for (const Case& c : cases) {
    // Starting values such as 0.3 and -1.7 have no exact binary form. The exact comparisons at the
    // end therefore need the stored start put back; offsets added and taken away again could leave
    // a rounding error.
    Object& o = Make(c.what, {0.3f, -1.7f, 2});
    o.SetLocalScale({1.5f, 0.5f, 1});
    o.SetLocalEuler({0, 0, 30});
    c.request(o);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
      Step();
      // Gathered over 20 frames because a swing may pass through the start on any single one.
      // Without this check, a request that did nothing would pass the comparisons below.
      moved |= o.LocalPosition() != Vec3{0.3f, -1.7f, 2} || o.LocalScale() != Vec3{1.5f, 0.5f, 1} ||
               o.LocalEuler() != Vec3{0, 0, 30};
    }
    EXPECT_TRUE(moved) << c.what;
    StepSeconds(0.5);
    EXPECT_EQ(tw::CountOn(o), 0) << c.what;
    EXPECT_EQ(o.LocalPosition(), (Vec3{0.3f, -1.7f, 2})) << c.what;
    EXPECT_EQ(o.LocalScale(), (Vec3{1.5f, 0.5f, 1})) << c.what;
    EXPECT_EQ(o.LocalEuler(), (Vec3{0, 0, 30})) << c.what;
  }
}

TEST_F(Tweens, SnappedShakeStandsOnWholeUnits) {
  Object& o = Make("o", {0.3f, -1.7f, 0.25f});
  tw::Shake(o, tw::Channel::Position, 2).Time(0.5f).Snapping();
  // 25 frames are about 0.42 s, so every sample falls inside the 0.5 s shake. Afterwards the
  // object returns to its unrounded start, 0.3 and not 0.
  for (int i = 0; i < 25; ++i) {
    Step();
    EXPECT_EQ(o.LocalPosition().x, std::round(o.LocalPosition().x));
    EXPECT_EQ(o.LocalPosition().y, std::round(o.LocalPosition().y));
    EXPECT_EQ(o.LocalPosition().z, 0.25f);  // no strength in depth: untouched
  }
  StepSeconds(0.2);
  EXPECT_EQ(o.LocalPosition(), (Vec3{0.3f, -1.7f, 0.25f}));
}

TEST_F(Tweens, TargetTakenFromAnotherObjectIsCapturedAtTheRequest) {
  Object& o = Make("o");
  Object& slot = Make("slot", {2, 3, 0});
  tw::MoveTo(o, {{"position", slot}, {"time", 0.5f}});
  // Moved after the request but before the first step, so a tween that looked at the slot later
  // would head for -5.
  slot.SetPosition({-5, -5, 0});
  StepSeconds(0.6);
  EXPECT_EQ(o.Position(), (Vec3{2, 3, 0}));
}

TEST_F(Tweens, GameTimeDrivesTweens) {
  Object& o = Make("o");
  tw::MoveX(o, 1).Time(1).Ease(Ease::Linear);
  SetTimeScale(0.5f);
  // Sixty frames at half speed are 0.5 s of game time, half the way. At scale 0 the next sixty add
  // nothing, and thirty at full speed supply the rest.
  Step(60);
  EXPECT_NEAR(o.LocalPosition().x, 0.5f, 1e-4);
  SetTimeScale(0);
  Step(60);
  EXPECT_NEAR(o.LocalPosition().x, 0.5f, 1e-4);
  SetTimeScale(1);
  Step(30);
  EXPECT_EQ(o.LocalPosition().x, 1);
}

TEST_F(Tweens, EachRequestStyleHasItsOwnDefaults) {
  // Both default to 1 s, no delay and world space; named arguments ease out
  // exponentially, direct calls quadratically.
  Object& parent = Make("parent", {10, 0, 0});
  Object& named = Make("named", {}, &parent);
  Object& direct = Make("direct", {}, &parent);
  // The parent stands at x = 10, so both children begin at 10 in world space and have one unit to
  // go to 11.
  tw::MoveTo(named, {{"x", 11}});
  tw::MoveX(direct, 11);
  Step(30);
  // Halfway in time the exponential ease is at 1 - 2^-5 = 0.96875 and the quadratic at 0.75, far
  // enough apart to tell a mixed-up default.
  EXPECT_NEAR(named.Position().x, 10 + Evaluate(Ease::OutExpo, 0.5f), 1e-4);
  EXPECT_NEAR(direct.Position().x, 10 + Evaluate(Ease::OutQuad, 0.5f), 1e-4);
  Step(30);
  EXPECT_NEAR(named.Position().x, 11, 1e-5);
  EXPECT_NEAR(direct.Position().x, 11, 1e-5);
  EXPECT_EQ(tw::CountOn(named) + tw::CountOn(direct), 0);
}

TEST_F(Tweens, FromShowsTheTargetAtOnceAndTweensBack) {
  Object& o = Make("o");
  o.SetLocalScale({2, 2, 5});
  tw::ScaleFrom(o, {{"x", 0}, {"y", 0}, {"time", 1}, {"delay", 0.5f}, {"easetype", "linear"}});
  Step();
  EXPECT_EQ(o.LocalScale(), (Vec3{0, 0, 5}));
  Step(23);
  EXPECT_EQ(o.LocalScale(), (Vec3{0, 0, 5}));  // still waiting
  // Now at frame 60: 30 frames of delay, then half of the 1 s tween, so x is halfway from 0 back
  // to 2. Depth was not named and keeps its 5 throughout.
  Step(36);
  EXPECT_NEAR(o.LocalScale().x, 1, 1e-4);
  Step(30);
  EXPECT_EQ(o.LocalScale(), (Vec3{2, 2, 5}));
}

TEST_F(Tweens, RotationGoesTheShortWayRound) {
  Object& o = Make("o");
  o.SetLocalEuler({0, 0, 350});
  tw::RotateZ(o, 0).Time(1).Ease(Ease::Linear);
  Step(30);
  // From 350 to 0 the short way is 10 degrees forward, with 355 in the middle; the long way would
  // pass 175. Adding 360 before fmod lets -5 count as 355 too.
  EXPECT_NEAR(std::fmod(o.LocalEuler().z + 360, 360.0f), 355, 1e-3);
  Step(30);
  // The end has to read 0 as requested, not the equivalent 360.
  EXPECT_EQ(o.LocalEuler().z, 0);
}

TEST_F(Tweens, SpinTurnsAboutTheOwnAxesOrTheWorlds) {
  // Tipped forward a quarter turn, its own z axis lies along the world's -y.
  Object& own = Make("own");
  Object& worlds = Make("worlds");
  own.SetLocalEuler({90, 0, 0});
  worlds.SetLocalEuler({90, 0, 0});
  tw::Spin(own, {0, 0, 0.25f}).Time(0.5f);
  tw::RotateBy(worlds, {{"z", 0.25f}, {"time", 0.5f}, {"islocal", false}});
  StepSeconds(0.5);
  auto near = [](Vec3 a, Vec3 b) { return Distance(a, b) < 1e-4f; };
  Vec3 ownForward = own.Rotation().Rotate({0, 0, 1}), worldsForward = worlds.Rotation().Rotate({0, 0, 1});
  // Turning about its own z leaves the forward direction where the tilt put it, at -y. A quarter
  // turn about the world's z carries that same direction from -y to +x, so the two results tell
  // the axes apart.
  EXPECT_TRUE(near(ownForward, {0, -1, 0})) << ownForward.x << " " << ownForward.y << " " << ownForward.z;
  EXPECT_TRUE(near(worldsForward, {1, 0, 0})) << worldsForward.x << " " << worldsForward.y << " " << worldsForward.z;
}

TEST_F(Tweens, FadeWithChildrenFadesEachSpriteFromItsOwnAlpha) {
  for (bool named : {false, true}) {
    Object& spoon = Make(named ? "named spoon" : "spoon");
    spoon.Add<AlphaProbe>();
    Object& half = Make("half", {}, &spoon);
    half.Add<AlphaProbe>().alpha = 0.5f;
    // The fade has to pass through this object to reach "deep" below it, so a missing sprite must
    // not end the walk down the children.
    Object& plain = Make("plain", {}, &half);  // no sprite: nothing to fade
    Object& deep = Make("deep", {}, &plain);
    deep.Add<AlphaProbe>();
    Object& tip = Make("tip", {}, &spoon);
    tip.Add<AlphaProbe>();
    tip.SetParent(nullptr);  // left before the fade: not reached
    if (named)
      tw::FadeTo(spoon, {{"alpha", 0}, {"time", 2}, {"easetype", "linear"}, {"includechildren", true}});
    else
      tw::Fade(spoon, 0, true).Time(2).Ease(Ease::Linear);
    StepSeconds(1);
    // Halfway through, each alpha is half of its own start: 1 gives 0.5, and 0.5 gives 0.25. One
    // common value for all would make "half" jump.
    EXPECT_NEAR(Alpha(spoon), 0.5f, 1e-4);
    EXPECT_NEAR(Alpha(half), 0.25f, 1e-4);
    EXPECT_NEAR(Alpha(deep), 0.5f, 1e-4);
    EXPECT_EQ(Alpha(tip), 1);
    StepSeconds(1);
    EXPECT_EQ(Alpha(spoon), 0);
    EXPECT_EQ(Alpha(half), 0);
    EXPECT_EQ(Alpha(deep), 0);
  }
  // Stopping the parent's fade stops its children's with it.
  Object& jar = Make("jar");
  jar.Add<AlphaProbe>();
  Object& lid = Make("lid", {}, &jar);
  lid.Add<AlphaProbe>();
  tw::Fade(jar, 0, true).Time(1).Ease(Ease::Linear);
  StepSeconds(0.5);
  // Called on the parent alone, halfway through the fade; the lid keeps its 0.5 only if its fade
  // belongs to the parent's request.
  tw::StopAll(jar);
  StepSeconds(1);
  EXPECT_NEAR(Alpha(lid), 0.5f, 1e-4);
}

TEST_F(Tweens, BadNamedArgumentLeavesALogLineAndTheRestStillWorks) {
  Object& o = Make("o");
  tw::MoveTo(o, {{"x", 1}, {"colour", 3}, {"easetype", "easeOutBak"}, {"time", "soon"}});
  // One line for each of the three bad arguments. The ease and the time fall back to their
  // defaults, so the valid "x" still arrives after the default 1 s.
  EXPECT_EQ(LogLines().size(), 3u);
  EXPECT_TRUE(LogHas("tween MoveTo: argument 'colour' is not known here"));
  EXPECT_TRUE(LogHas("argument 'easetype' is not an ease name"));
  EXPECT_TRUE(LogHas("argument 'time' needs a number"));
  StepSeconds(1);
  EXPECT_EQ(o.LocalPosition().x, 1);
}

}  // namespace
