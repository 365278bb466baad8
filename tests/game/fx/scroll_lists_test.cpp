// The self-scrolling choice lists on a small list built in the test: the three
// sweeps, the cone list's arrows and its guard at the ends, and the pause.
#include "engine/core/time.h"
#include "engine/ui/scroll_view.h"
#include "game/fx/scrollMove.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// A 4 x 2 view over a 12 x 4 strip: 8 units to scroll across, 2 up and down.
std::string ConeList(const std::string& listComponents, const std::string& others = "") {
  return R"({"objects": [)" + others + R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "coneScroll", "components": [
        {"type": "UIRect", "size": [4, 2]}, {"type": "UIImage"},
        {"type": "ScrollView", "content": {"object": "cones"}, "inertia": false})" +
         listComponents + R"(],
       "children": [{"name": "cones", "position": [4, 1], "components": [{"type": "UIRect", "size": [12, 4]}]}]}]}]})";
}

class ScrollLists : public scoop_test::WorldTest {
 protected:
  ScrollView& List() { return Find("coneScroll").Get<ScrollView>(); }
  float X() { return List().HorizontalNormalizedPosition(); }
  float Y() { return List().VerticalNormalizedPosition(); }
  scrollMove& Cones() { return Find("coneScroll").Get<scrollMove>(); }
  void Arrow(const char* op) { SendMessage(Find("coneScroll"), op); }
};

// The three sweeps: each waits, glides at an even pace and lands on its end.
TEST_F(ScrollLists, EachListSweepsOnceAfterItsWaitAndLandsExactlyOnItsEnd) {
  struct Row {
    const char* name;
    std::string scene;
    float from, to, seconds, wait;
    bool both;
  } rows[] = {
      {"scrollMove", ConeList(R"(, {"type": "scrollMove"})"), 0, 1, 2, 0.2f, true},
      {"AutoScroll", ConeList(R"(, {"type": "AutoScroll"})"), 1, 0, 1, 0.2f, true},
      {"Scroll_At_Start", ConeList("", R"({"name": "shelf", "components": [
         {"type": "Scroll_At_Start", "scrollrect": {"object": "coneScroll"}, "time": 3}]},)"),
       0, 1, 3, 0.5f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    World w;
    w.Commit(BuildSceneText(w, r.scene, "row.json"));
    ScrollView& list = w.Find("coneScroll").Get<ScrollView>();
    list.SetNormalizedPosition({0.5f, 0.5f});  // where a child might have left it
    auto stepTo = [&](double t) {
      while (GameTime() < t - 1e-6) w.Step(scoop_test::kFrame);
    };
    stepTo(r.wait - 0.02);
    EXPECT_NEAR(list.HorizontalNormalizedPosition(), 0.5f, 1e-5);  // still waiting
    stepTo(r.wait + r.seconds / 2);
    float half = (r.from + r.to) / 2;
    EXPECT_NEAR(list.HorizontalNormalizedPosition(), half, 0.02f);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), r.both ? half : 0.5f, 0.02f);
    stepTo(r.wait + r.seconds + 0.05);
    EXPECT_EQ(list.HorizontalNormalizedPosition(), r.to);
    EXPECT_EQ(w.RunningSequences(), 0u);
  }
}

TEST_F(ScrollLists, ScrollAtStartSweepsAgainEachTimeItIsShown) {
  Build(ConeList("", R"({"name": "shelf", "components": [
    {"type": "Scroll_At_Start", "scrollrect": {"object": "coneScroll"}, "time": 3}]},)"));
  StepSeconds(4);
  EXPECT_EQ(X(), 1);
  Object& shelf = Find("shelf");
  shelf.SetActive(false);
  List().SetHorizontalNormalizedPosition(0.5f);  // the child scrolled it halfway
  Step();
  shelf.SetActive(true);
  StepSeconds(0.48);
  EXPECT_NEAR(X(), 0.5f, 1e-5);
  StepSeconds(0.04);
  EXPECT_LT(X(), 0.02f);  // jumped back to its start
  StepSeconds(1.5);
  EXPECT_NEAR(X(), 0.5f, 0.02f);
  StepSeconds(1.6);
  EXPECT_EQ(X(), 1);
}

// A length of 0 or less, set by mistake, must not hold the list at its start for good.
TEST_F(ScrollLists, ASweepOfNoLengthGoesStraightToItsEndAfterItsWait) {
  for (float seconds : {0.0f, -1.0f}) {
    SCOPED_TRACE(seconds);
    World w;
    w.Commit(BuildSceneText(w,
                            ConeList("", R"({"name": "shelf", "components": [
      {"type": "Scroll_At_Start", "scrollrect": {"object": "coneScroll"}, "time": )" +
                                             std::to_string(seconds) + "}]},"),
                            "row.json"));
    for (int i = 0; i < 27; ++i) w.Step(scoop_test::kFrame);
    ScrollView& list = w.Find("coneScroll").Get<ScrollView>();
    EXPECT_EQ(list.HorizontalNormalizedPosition(), 0);
    for (int i = 0; i < 6; ++i) w.Step(scoop_test::kFrame);
    EXPECT_EQ(list.HorizontalNormalizedPosition(), 1);
    EXPECT_EQ(w.RunningSequences(), 0u);
  }
}

TEST_F(ScrollLists, WhileTheGameIsPausedTheWaitAndTheSweepStandStill) {
  Build(ConeList(R"(, {"type": "scrollMove"})"));
  SetTimeScale(0);
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_EQ(X(), 0);
  SetTimeScale(1);
  StepSeconds(0.2 + 1);
  EXPECT_NEAR(X(), 0.5f, 0.02f);
  SetTimeScale(0);
  float paused = X();
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_EQ(X(), paused);
  SetTimeScale(1);
}

class ConeArrows : public ScrollLists {
 protected:
  ConeArrows() {
    Build(ConeList(R"(, {"type": "scrollMove"})"));
    StepSeconds(2.5);  // the opening sweep is over
    List().SetHorizontalNormalizedPosition(0.5f);
    Step();
  }
};

TEST_F(ConeArrows, EachArrowPressStepsOnceAndBothInOneFrameCancelOut) {
  Arrow("OnLeftArrow");
  Step(5);  // held: one step only
  EXPECT_NEAR(X(), 0.67f, 1e-5);
  Arrow("OnArrowMouseUp");
  Arrow("right_1");
  Step();
  EXPECT_NEAR(X(), 0.5f, 1e-5);
  Arrow("left_1");
  Arrow("OnrightArrow");
  Step();
  EXPECT_NEAR(X(), 0.5f, 1e-5);
  EXPECT_FALSE(Cones().left);
  EXPECT_FALSE(Cones().right);
  Arrow("OnLeftArrow");
  Arrow("false_both");  // pressed and let go before the frame: nothing
  Step();
  EXPECT_NEAR(X(), 0.5f, 1e-5);
  EXPECT_NEAR(Cones().scrollerPostioin.x, 0.5f, 1e-5);
}

TEST_F(ConeArrows, PastAnEndTheListSnapsBackExactlyAndAnArrowWaitsUntilItIsInside) {
  List().SetHorizontalNormalizedPosition(1.3f);  // pulled past its right end
  Step();
  EXPECT_GT(Cones().scrollerPostioin.x, 1.2f);  // springing back by itself
  Arrow("OnrightArrow");
  Step();
  EXPECT_EQ(X(), 1);           // exactly, with no spring back
  EXPECT_TRUE(Cones().right);  // held back: the last report was outside
  EXPECT_EQ(Cones().scrollerPostioin.x, 1);
  Step();
  EXPECT_NEAR(X(), 0.83f, 1e-5);
  EXPECT_FALSE(Cones().right);
  List().SetHorizontalNormalizedPosition(-0.2f);  // and past its left end
  Step(2);
  EXPECT_EQ(X(), 0);
}

TEST_F(ScrollLists, WithoutAConeListTheArrowsDoNothingAndTheGameGoesOn) {
  Build(R"({"objects": [{"name": "arrows", "components": [{"type": "scrollMove"}]}]})");
  Step();
  EXPECT_TRUE(LogHas("coneScroll"));
  SendMessage(Find("arrows"), "OnLeftArrow");
  Step(3);
  EXPECT_EQ(world.RunningSequences(), 0u);
}

}  // namespace
