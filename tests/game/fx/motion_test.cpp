// The motion helpers on small scenes built in the test: which way each helper
// goes and what it leaves alone, FullRotate's list, the slow blender spin,
// the slide to a point and the random spots.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/data/scene_file.h"
#include "engine/tween/tween.h"
#include "game/fx/Get_Random_Position.h"
#include "game/fx/MoveHelperSplash.h"
#include "game/fx/RandomPosition.h"
#include "game/fx/Rotstion.h"
#include "support/test_world.h"

using namespace eng;

namespace {

class Motion : public scoop_test::WorldTest {
 protected:
  // One object "o" at (1, 2, -1), scale (2, 2, 5), turned 10 degrees, carrying `component`.
  Object& Prop(const std::string& component) {
    Build(R"({"objects": [{"name": "o", "position": [1, 2, -1], "scale": [2, 2, 5], "rotation": 10,
                           "components": [)" +
          component + "]}]}");
    return Find("o");
  }
};

// The three splash helpers, each both ways, with time 1 and the field defaults
// otherwise (a linear ease, no loop): first frame, half way, end.
TEST_F(Motion, SplashHelpersGoToOrComeFromTheirEndValuesAndLeaveZAlone) {
  struct Row {
    const char* component;
    char what;  // s scale, r rotation, m position
    Vec3 start, end;
    bool from;
  } rows[] = {
      {R"({"type": "ScaleHelperSplash", "EndPoint": [0, 0, 9]})", 's', {2, 2, 5}, {0, 0, 5}, false},
      {R"({"type": "ScaleHelperSplash", "toTransform": "ScaleFrom", "EndPoint": [0, 0, 9]})",
       's',
       {2, 2, 5},
       {0, 0, 5},
       true},
      {R"({"type": "RotateHelperSplash", "EndingRotation": [0, 0, 90]})", 'r', {0, 0, 10}, {0, 0, 90}, false},
      {R"({"type": "RotateHelperSplash", "toTransform": 1, "EndingRotation": [0, 0, 90]})",
       'r',
       {0, 0, 10},
       {0, 0, 90},
       true},
      {R"({"type": "MoveHelperSplash", "EndPoint": [-2, 3, 7]})", 'm', {1, 2, -1}, {-2, 3, -1}, false},
      {R"({"type": "MoveHelperSplash", "toTransform": "MoveFrom", "EndPoint": [-2, 3, 7]})",
       'm',
       {1, 2, -1},
       {-2, 3, -1},
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.component);
    World w;  // a scene of its own for each row
    Object& o = *BuildSceneText(w,
                                R"({"objects": [{"name": "o", "position": [1, 2, -1], "scale": [2, 2, 5],
                                        "rotation": 10, "components": [)" +
                                    std::string(r.component) + "]}]}",
                                "row.json")[0];
    w.Commit({&o});
    auto value = [&] { return r.what == 's' ? o.LocalScale() : r.what == 'r' ? o.Euler() : o.Position(); };
    auto near = [](Vec3 a, Vec3 b, float tol) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tol) << "coordinate " << i;
    };
    Vec3 first = r.from ? r.end : r.start, last = r.from ? r.start : r.end;
    w.Step(scoop_test::kFrame);
    near(value(), first, 1.5f);  // one frame of the way, at most 80 degrees a second
    for (int i = 0; i < 29; ++i) w.Step(scoop_test::kFrame);
    near(value(), (first + last) * 0.5f, 1e-3f);
    for (int i = 0; i < 40; ++i) w.Step(scoop_test::kFrame);
    near(value(), last, 1e-4f);
    if (r.what != 's') {
      EXPECT_EQ(o.LocalScale().z, 5);
    }
    if (r.what != 'm') {
      EXPECT_EQ(o.Position().z, -1);
    }
  }
}

TEST_F(Motion, ABadDirectionOrEffectNamesTheFileTheObjectAndTheField) {
  struct Row {
    const char* component;
    const char* says;
  } rows[] = {{R"({"type": "ScaleHelperSplash", "toTransform": "Sideways"})", "one of ScaleTo, ScaleFrom"},
              {R"({"type": "MoveHelperSplash", "toTransform": 2})", "MoveTo, MoveFrom or its number 0 to 1"},
              {R"({"type": "FullRotate", "currentEffect": "spinForever"})", "rotateInLoop, scalePingPong"}};
  for (const Row& r : rows) {
    World w;
    try {
      BuildSceneText(w, R"({"objects": [{"name": "title", "components": [)" + std::string(r.component) + "]}]}",
                     "menu.json");
      ADD_FAILURE() << r.component << " was read";
    } catch (const SceneError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("menu.json: object 'title' field '"), std::string::npos) << what;
      EXPECT_NE(what.find(r.says), std::string::npos) << what;
    }
  }
}

TEST_F(Motion, ARotateHelperInPingPongTurnsThereAndBackForever) {
  Object& o = Prop(R"({"type": "RotateHelperSplash", "EndingRotation": [0, 0, 90], "time": 2, "loopType": "pingPong",
                       "EaseType": "easeInOutSine"})");
  Step();
  for (int lap = 0; lap < 3; ++lap) {
    StepSeconds(2);
    EXPECT_NEAR(o.Euler().z, 90, 0.5f);
    StepSeconds(2);
    EXPECT_NEAR(o.Euler().z, 10, 0.5f);
  }
  EXPECT_EQ(tween::CountOn(o), 1);
}

TEST_F(Motion, AMoveHelperWithPlayOnceNeverMovesAndItsEntranceWaitsToBeAskedFor) {
  MoveHelperSplash::playTweenForOnce = true;
  Object& o = Prop(R"({"type": "MoveHelperSplash", "EndPoint": [-2, 3], "playOnce": true})");
  Step();
  EXPECT_FALSE(MoveHelperSplash::playTweenForOnce);
  StepSeconds(3);
  EXPECT_EQ(o.Position(), (Vec3{1, 2, -1}));
  EXPECT_EQ(tween::CountOn(o), 0);
  // A scene that wants the one-shot entrance starts it by name: it goes once
  // (its second request, a frame before the first one ends, stops it there) and stays.
  SendMessage(o, "PlayTweenForOnce");
  StepSeconds(3);
  EXPECT_NEAR(o.Position().x, -2, 0.06f);
  EXPECT_NEAR(o.Position().y, 3, 0.06f);
  EXPECT_EQ(tween::CountOn(o), 0);
}

TEST_F(Motion, FullRotateStartsASpinAPulseOrAJitterAndNothingForTheRestOfItsList) {
  struct Row {
    const char* effect;
    bool moves;
  } rows[] = {{"rotateInLoop", true},      {"scalePingPong", true},        {"shakePositionInLoop", true},
              {"shakeScaleInLoop", false}, {"shakeRotationInLoop", false}, {"moveRightInLoop", false},
              {"moveLeftInLoop", false},   {"jumpInLoop", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.effect);
    World w;
    Object& o = *BuildSceneText(w,
                                R"({"objects": [{"name": "o", "position": [1, 2, -1], "components": [
                                         {"type": "FullRotate", "currentEffect": ")" +
                                    std::string(r.effect) + R"("}]}]})",
                                "row.json")[0];
    w.Commit({&o});
    bool moved = false;
    for (int i = 0; i < 100; ++i) {
      w.Step(scoop_test::kFrame);
      moved |= o.Euler() != Vec3{} || o.LocalScale() != Vec3{1, 1, 1} || o.Position() != Vec3{1, 2, -1};
    }
    EXPECT_EQ(moved, r.moves);
    EXPECT_EQ(tween::CountOn(o), r.moves ? 1 : 0);  // the three motions loop forever
  }
}

TEST_F(Motion, ScalePingPongStartsEachHalfSecondOverFromTheAuthoredScale) {
  Object& o = Prop(R"({"type": "FullRotate", "currentEffect": "scalePingPong"})");
  std::vector<Vec3> seen;
  for (int i = 0; i < 90; ++i) {
    Step();
    seen.push_back(o.LocalScale());
  }
  // Frame k and frame k + 30 (half a second on) show the same scale: no way back.
  for (int k : {5, 20, 29, 35, 55})
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[size_t(k)][i], seen[size_t(k + 30)][i], 1e-4) << k;
  float smallest = 2, flattest = 5;
  for (int k = 0; k < 29; ++k) {
    smallest = std::min(smallest, seen[size_t(k)].x);
    flattest = std::min(flattest, seen[size_t(k)].z);
  }
  EXPECT_LT(smallest, 1.5f);          // on its way to 1.1 within each cycle
  EXPECT_LT(flattest, 3);             // and z toward 0
  EXPECT_NEAR(seen[29].x, 2, 0.01f);  // half a second in: the authored size again
  EXPECT_NEAR(seen[29].z, 5, 0.01f);
}

TEST_F(Motion, RotstionAddedByCodeTurnsThirtyTimesAtEightyDegreesASecond) {
  for (bool negative : {false, true}) {
    SCOPED_TRACE(negative ? "negative" : "positive");
    World w;
    Object& blender = w.Create("Blender-1(Clone)");
    Rotstion* spin = nullptr;
    if (negative) {
      // A scene file may set the sense; the field keeps its new sign.
      blender.SetActive(false);
      spin = &blender.Add<Rotstion>();
      spin->negative = true;
      blender.SetActive(true);
      EXPECT_EQ(spin->rotationvalue, -30);
    } else {
      spin = &blender.Add<Rotstion>();
    }
    float sense = negative ? -1 : 1;
    auto seconds = [&](double s) {
      for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) w.Step(scoop_test::kFrame);
    };
    seconds(1);
    EXPECT_NEAR(blender.LocalEuler().z, sense * 80, 0.01f);
    seconds(133.9);
    EXPECT_EQ(tween::CountOn(blender), 1);  // still turning after 134.9 s
    seconds(0.2);
    EXPECT_EQ(tween::CountOn(blender), 0);
    EXPECT_NEAR(blender.LocalEuler().z, sense * 10800, 1e-3f);
  }
}

TEST_F(Motion, DoMoveObjectSlidesToItsPointOrToAnotherObject) {
  struct Row {
    const char* fields;
    Vec3 end;
    bool complains;
  } rows[] = {
      {R"("usePosition": true)", {2, 3, 0}, false},  // from z -1 to z 0
      {R"("useTransform": true, "trans_position": {"object": "mark"})", {-1, -2, 4}, false},
      {R"("usePosition": true, "useTransform": true, "trans_position": {"object": "mark"})", {-1, -2, 4}, false},
      {R"("usePosition": true, "useTransform": true)", {2, 3, 0}, true},  // the first slide still runs
      {R"("trans_position": {"object": "mark"})", {1, 2, -1}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fields);
    World w;
    Trace::Clear();
    auto roots = BuildSceneText(w,
                                R"({"objects": [{"name": "mark", "position": [-1, -2, 4]},
        {"name": "o", "position": [1, 2, -1], "components": [
          {"type": "DoMove_Object", "time": 1, "delay": 0.5, "position": [2, 3], )" +
                                    std::string(r.fields) + "}]}]}",
                                "row.json");
    w.Commit(roots);
    Object& o = *roots[1];
    for (int i = 0; i < 29; ++i) w.Step(scoop_test::kFrame);
    EXPECT_EQ(o.Position(), (Vec3{1, 2, -1}));  // the delay
    for (int i = 0; i < 62; ++i) w.Step(scoop_test::kFrame);
    EXPECT_EQ(o.Position(), r.end);
    EXPECT_EQ(LogHas("trans_position"), r.complains);
  }
}

TEST_F(Motion, AShakeTremblesPositionAndScaleForItsWholeSecondsAndComesBack) {
  Object& o = Prop(R"({"type": "shake", "time": 1, "strengt": 0.3, "vibrato": 10, "randomness": 90})");
  float farthest = 0, widest = 0;
  for (int i = 0; i < 59; ++i) {
    Step();
    farthest = std::max(farthest, Length(o.Position() - Vec3{1, 2, -1}));
    widest = std::max(widest, std::fabs(o.LocalScale().x - 2));
  }
  EXPECT_GT(farthest, 0.1f);
  EXPECT_LE(farthest, 0.3f * 1.42f);  // at most the strength in x and in y
  EXPECT_GT(widest, 0.1f);
  EXPECT_EQ(o.Position().z, -1);
  Step(2);
  EXPECT_EQ(o.Position(), (Vec3{1, 2, -1}));
  EXPECT_EQ(o.LocalScale(), (Vec3{2, 2, 5}));
  EXPECT_EQ(tween::CountOn(o), 0);
}

TEST_F(Motion, RandomSpotsStayInsideTheirRectanglesEdgesIncluded) {
  SeedRandom(20261223);
  Vec2 lo{9, 9}, hi{-9, -9};
  for (int i = 0; i < 300; ++i) {
    Object& o = world.Create("blender");
    o.SetPosition({5, 5, 5});
    auto& rp = o.Add<RandomPosition>();  // placed at once
    Vec3 p = o.Position();
    ASSERT_GE(p.x, -1.63f);
    ASSERT_LE(p.x, 1.27f);
    ASSERT_GE(p.y, -0.84f);
    ASSERT_LE(p.y, 1.8f);
    ASSERT_EQ(p.z, 0);
    ASSERT_EQ(rp.pos, p);
    ASSERT_EQ(rp.pos, (Vec3{rp.x, rp.y, rp.z}));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  EXPECT_LT(lo.x, -1.5f);  // the whole rectangle is used
  EXPECT_GT(hi.x, 1.1f);
  EXPECT_LT(lo.y, -0.7f);
  EXPECT_GT(hi.y, 1.65f);

  auto& source = world.Create("toppings").Add<Get_Random_Position>();
  source.minX = source.maxX = 1;
  source.minY = -2;
  source.maxY = 3;
  for (int i = 0; i < 100; ++i) {
    Vec3 p = source.Random_Position();
    ASSERT_EQ(p.x, 1);
    ASSERT_GE(p.y, -2);
    ASSERT_LE(p.y, 3);
    ASSERT_EQ(p.z, 0);
  }
  source.minY = source.maxY = -0.5f;
  EXPECT_EQ(source.Random_Position(), (Vec3{1, -0.5f, 0}));
}

// The menu as it ships: the title drops in from above and rocks, the play
// button breathes, the hand bobs toward it.
TEST_F(Motion, TheMenuTitleDropsInAndRocksWhileThePlayButtonBreathes) {
  InstallScenes(world, AssetsDir() + "/scenes/build.json");
  world.LoadScene("scene1");
  world.ApplyPendingLoad();
  Step();
  Object& title = Find("title");
  EXPECT_GT(title.Position().y, 5);  // above the view at first
  float turnLo = 9, turnHi = -9, pulseLo = 9, pulseHi = -9;
  for (int i = 0; i < 240; ++i) {
    Step();
    float turn = title.Euler().z > 180 ? title.Euler().z - 360 : title.Euler().z;
    turnLo = std::min(turnLo, turn);
    turnHi = std::max(turnHi, turn);
    pulseLo = std::min(pulseLo, Find("play pulse").LocalScale().x);
    pulseHi = std::max(pulseHi, Find("play pulse").LocalScale().x);
  }
  EXPECT_NEAR(title.Position().y, 2.75f, 1e-4);
  EXPECT_LT(turnLo, -2.5f);
  EXPECT_GT(turnHi, 2.5f);
  EXPECT_LT(pulseLo, 1.01f);
  EXPECT_GT(pulseHi, 1.06f);
}

}  // namespace
