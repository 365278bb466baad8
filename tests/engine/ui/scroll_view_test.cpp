// Scroll views: normalized positions set by code, drags with the elastic pull
// past the ends, drags that start on a button, and clipping.
#include "engine/ui/scroll_view.h"

#include "ui_fixture.h"

using namespace eng;
using scoop_test::uiJournal;
using scoop_test::uiPositions;
using scoop_test::UiTest;

namespace {

// A 4 x 2 view over a 12 x 2 strip of cones: the strip's centre stands at
// x = 4 - 8 * position (8 units hidden); at position 0 its left end meets the view's.
constexpr const char* kConeList = R"({"objects": [
  {"name": "game", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "coneScroll", "components": [
      {"type": "UIRect", "size": [4, 2]}, {"type": "UIImage"},
      {"type": "ScrollView", "content": {"object": "cones"}, "vertical": false,
       "onValueChanged": [{"target": {"object": "game"}, "op": "Changed"}]}],
     "children": [{"name": "cones", "position": [4, 0], "components": [{"type": "UIRect", "size": [12, 2]}],
       "children": [
         {"name": "cone 0", "position": [-5, 0], "components": [{"type": "UIRect", "size": [1.5, 1.5]},
           {"type": "UIImage"},
           {"type": "UIButton", "onClick": [{"target": {"object": "game"}, "op": "Hit", "arg": 0}]}]},
         {"name": "cone 3", "position": [-0.5, 0], "components": [{"type": "UIRect", "size": [1.5, 1.5]},
           {"type": "UIImage"},
           {"type": "UIButton", "onClick": [{"target": {"object": "game"}, "op": "Hit", "arg": 3}]}]}]}]}]}]})";

class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    Build(kConeList);
    Step();
  }
  ScrollView& List() { return Find("coneScroll").Get<ScrollView>(); }
  float StripX() { return Find("cones").LocalPosition().x; }
};

TEST_F(ScrollViewTest, SettingTheNormalizedPositionMovesTheContentAndReportsIt) {
  List().onValueChanged.clear();  // listening from code instead, as a list script does
  List().AddValueChangedListener(Find("game"), "Changed");
  struct Row {
    float position, stripX;
  } rows[] = {{0.5f, 0}, {1, -4}, {0.25f, 2}, {0, 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.position);
    uiPositions.clear();
    List().SetHorizontalNormalizedPosition(r.position);
    EXPECT_NEAR(StripX(), r.stripX, 1e-5);
    Step(3);
    ASSERT_EQ(uiPositions.size(), 1u);  // once, in the frame it changed
    EXPECT_NEAR(uiPositions[0].x, r.position, 1e-5);
    EXPECT_EQ(uiPositions[0].y, 0);
  }
  uiPositions.clear();
  List().SetNormalizedPosition({0, 0.7f});  // no taller than the view: nothing to scroll up or down
  Step();
  EXPECT_TRUE(uiPositions.empty());
  EXPECT_EQ(Find("cones").LocalPosition().y, 0);
}

TEST_F(ScrollViewTest, PulledPastItsEndReportsAboveOneAndSpringsBack) {
  List().SetHorizontalNormalizedPosition(1);
  Step();
  uiPositions.clear();
  Drag({1, 0}, {-1, 0}, 8);
  ASSERT_FALSE(uiPositions.empty());
  for (size_t i = 1; i < uiPositions.size(); ++i) EXPECT_GT(uiPositions[i].x, uiPositions[i - 1].x);
  EXPECT_GT(uiPositions.back().x, 1);
  EXPECT_GT(StripX(), -4 - 2 + 0.1f);  // stretched less than the finger moved
  Up({-1, 0});
  StepSeconds(1);
  EXPECT_NEAR(List().HorizontalNormalizedPosition(), 1, 1e-4);
  EXPECT_NEAR(uiPositions.back().x, 1, 1e-4);
  EXPECT_EQ(List().Velocity(), Vec2{});
}

TEST_F(ScrollViewTest, DragStartedOnAButtonScrollsTheListInsteadOfClickingIt) {
  Drag({-1, 0}, {-1.5f, 0}, 8);
  Step(30);  // held still: nothing left to glide
  Up({-1.5f, 0});
  EXPECT_TRUE(uiJournal.empty());
  // The list follows from where the finger passed the drag threshold, 0.125 in.
  EXPECT_NEAR(List().HorizontalNormalizedPosition(), 0.375f / 8, 1e-4);
  Vec2 cone = ui::CanvasTransformOf(Find("cone 0")).t.XY();
  Tap(cone);
  EXPECT_EQ(uiJournal, (std::vector<std::string>{"Hit 0 selected cone 0"}));
}

TEST_F(ScrollViewTest, FlickGlidesOnAfterReleaseWhenInertiaIsOn) {
  for (bool inertia : {true, false}) {
    SCOPED_TRACE(inertia ? "inertia" : "no inertia");
    List().SetHorizontalNormalizedPosition(0);
    List().inertia = inertia;
    Drag({1, 0}, {0.4f, 0}, 3);
    Up({0.4f, 0});
    float released = List().HorizontalNormalizedPosition();
    StepSeconds(3);
    float rest = List().HorizontalNormalizedPosition();
    if (inertia)
      EXPECT_GT(rest, released + 0.1f);
    else
      EXPECT_EQ(rest, released);
    EXPECT_EQ(List().Velocity(), Vec2{});
  }
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportIsClippedForDrawingAndPointer) {
  std::vector<DrawItem> items;
  ui::CollectDrawItems(world, items);
  ASSERT_EQ(items.size(), 3u);  // the view, then its two cones
  EXPECT_FALSE(items[0].clip);
  for (int i : {1, 2}) {
    EXPECT_TRUE(items[i].clip);
    EXPECT_EQ(items[i].clipMin, (Vec2{-2, -1}));
    EXPECT_EQ(items[i].clipMax, (Vec2{2, 1}));
  }
  // "cone 3" stands at canvas x 3.5, past the view's right edge at 2, yet on screen.
  Down({3.2f, 0});
  EXPECT_FALSE(Input::PressClaimed());
  Up({3.2f, 0});
  EXPECT_TRUE(uiJournal.empty());
}

}  // namespace
