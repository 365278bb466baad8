// UI buttons: clicks, what switches them off, the selection, and which presses
// the UI takes from the scene.
#include "engine/ui/button.h"

#include "engine/input/camera.h"
#include "ui_fixture.h"

using namespace eng;
using scoop_test::uiJournal;
using scoop_test::UiTest;

namespace {

// Two buttons side by side, a plain panel, and a plain image over the bottom of "right".
constexpr const char* kMenu = R"({"objects": [
  {"name": "game", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "left", "position": [-1.5, 0], "components": [
      {"type": "UIRect", "size": [2, 1]}, {"type": "UIImage"},
      {"type": "UIButton", "onClick": [
        {"target": {"object": "game"}, "op": "Hit", "arg": 1},
        {"target": {"object": "game"}, "op": "Named", "arg": "left"},
        {"target": {"object": "panel"}, "op": "SetActive", "arg": false}]}]},
    {"name": "right", "position": [1.5, 0], "components": [
      {"type": "UIRect", "size": [2, 1]}, {"type": "UIImage"},
      {"type": "UIButton", "onClick": [{"target": {"object": "game"}, "op": "Hit", "arg": 2}]}]},
    {"name": "cover", "position": [1.5, -0.4], "components": [
      {"type": "UIRect", "size": [2, 0.2]}, {"type": "UIImage"}]},
    {"name": "panel", "position": [0, 3], "components": [
      {"type": "UIRect", "size": [4, 2]}, {"type": "UIImage"}]}]}]})";

// kRight sits at y 0.2 because "cover" spans y -0.5 to -0.3 of the same button. kCover is the
// middle of that strip, still inside "right". Moving a rect in kMenu means working these points
// out again.
constexpr Vec2 kLeft{-1.5f, 0}, kRight{1.5f, 0.2f}, kCover{1.5f, -0.4f}, kPanel{0, 3}, kEmpty{0, -3};

class UIButtonTest : public UiTest {
 protected:
  UIButtonTest() { Build(kMenu); }
  UIButton& Button(const std::string& name) { return Find(name).Get<UIButton>(); }
  // Makes a full tap, one frame for the press and one for the release, and reads the claim between
  // the two. On a working button this also runs the bindings, so callers can check uiJournal
  // afterwards.
  bool PressClaimedAt(Vec2 p) {
    Down(p);
    bool claimed = Input::PressClaimed();
    Up(p);
    return claimed;
  }
};

TEST_F(UIButtonTest, ClickCallsItsBindingsInOrderWithTheirArguments) {
  Tap(kLeft);
  // Hit notes the selection at the moment it is called, so the first entry also shows that the
  // button is selected before its bindings run.
  EXPECT_EQ(uiJournal, (std::vector<std::string>{"Hit 1 selected left", "Named left"}));
  EXPECT_EQ(TryFind("panel"), nullptr);  // the built-in SetActive
}

TEST_F(UIButtonTest, SwitchedOffButtonDoesNothing) {
  struct Case {
    const char* how;
    std::function<void(UIButton&)> off;
  } cases[] = {
      {"component disabled", [](UIButton& b) { b.SetEnabled(false); }},
      {"not interactable", [](UIButton& b) { b.interactable = false; }},
      {"object hidden", [](UIButton& b) { b.GetObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Object& right = *Find("Canvas").TryFindChild("right");
    // The cases share one world, so each first undoes the switch of the one before. Otherwise "not
    // interactable" would run on a component that is still disabled and prove nothing of its own.
    right.SetActive(true);
    UIButton& b = right.Get<UIButton>();
    b.SetEnabled(true);
    b.interactable = true;
    c.off(b);
    EXPECT_FALSE(PressClaimedAt(kRight));
    // The press was also released on the button, so an empty journal rules out the click as well
    // as the claim.
    EXPECT_TRUE(uiJournal.empty());
    EXPECT_EQ(ui::CurrentSelected(), nullptr);
  }
}

TEST_F(UIButtonTest, SelectedObjectIsTheLastOneClicked) {
  EXPECT_EQ(ui::CurrentSelected(), nullptr);
  Tap(kLeft);
  Tap(kRight);
  EXPECT_EQ(ui::CurrentSelected(), &Find("right"));
  EXPECT_EQ(uiJournal.back(), "Hit 2 selected right");  // already selected inside its handler
  // Neither of these taps lands on a button, so the selection stays where it was instead of being
  // cleared.
  Tap(kEmpty);
  Tap(kPanel);
  EXPECT_EQ(ui::CurrentSelected(), &Find("right"));
  Tap(kLeft);
  EXPECT_EQ(ui::CurrentSelected(), &Find("left"));
}

TEST_F(UIButtonTest, PressOnAButtonIsClaimedOthersAreLeftToTheScene) {
  struct Case {
    const char* where;
    Vec2 at;
    bool claimed;
  } cases[] = {
      {"button", kLeft, true},
      {"plain panel", kPanel, false},
      {"nothing", kEmpty, false},
      {"image over a button", kCover, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(PressClaimedAt(c.at), c.claimed);
  }
  // One click gives two entries, from Hit and Named; the SetActive binding writes none.
  EXPECT_EQ(uiJournal.size(), 2u);  // only the tap on "left" clicked
}

TEST_F(UIButtonTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  Down(kLeft);
  MoveTo(kRight);
  Up(kRight);
  EXPECT_TRUE(uiJournal.empty());
  Down(kLeft);
  MoveTo(kEmpty);
  // No move back to "left" comes first: the release position alone decides, not the path between.
  Up(kLeft);  // wandered off and came back
  EXPECT_EQ(uiJournal.size(), 2u);
  Pointer(PointerEvent::Down, kRight);  // down and up within one frame: the press
  Pointer(PointerEvent::Up, kRight);    // lasts a frame and the release comes next
  // Pointer only queues, while Down and Up also step. It takes two frames here: the first handles
  // the press, the second the release that makes the click.
  Step(2);
  EXPECT_EQ(uiJournal.back(), "Hit 2 selected right");
}

TEST_F(UIButtonTest, CanvasStaysPutWhenTheCameraMoves) {
  // The events below use pixels worked out by hand: canvas (1.5, 0.2) is (522, 561.6). If the
  // camera's shift of 3 were added, y would become 3.2, far outside "right".
  Camera::Main().GetObject().SetPosition({0, 3, -10});
  // "right" spans x 0.5..2.5, y -0.5..0.5: 108 pixels a unit around the centre (360, 540).
  Input::Pending().events.push_back({PointerEvent::Down, {360 + 1.5f * 108, 540 + 0.2f * 108}});
  Step();
  Input::Pending().events.push_back({PointerEvent::Up, {360 + 1.5f * 108, 540 + 0.2f * 108}});
  Step();
  EXPECT_EQ(uiJournal, (std::vector<std::string>{"Hit 2 selected right"}));
}

using UIButtonOrder = UiTest;

// Builds its own scene on the bare fixture, without kMenu. The buttons here have no UIImage: a
// UIRect is enough to take a press.
TEST_F(UIButtonOrder, TopmostButtonTakesTheClick) {
  // Two canvases: "top" is first in the hierarchy but sorts above "bottom";
  // on "bottom", the later sibling lies above the earlier one.
  Build(R"({"objects": [{"name": "game", "components": [{"type": "UiProbe"}]},
    {"name": "top", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
      {"name": "front", "components": [{"type": "UIRect"}, {"type": "UIButton", "onClick": [
        {"target": {"object": "game"}, "op": "Hit", "arg": 3}]}]}]},
    {"name": "bottom", "components": [{"type": "Canvas"}], "children": [
      {"name": "back", "components": [{"type": "UIRect", "size": [4, 4]}, {"type": "UIImage"}], "children": [
        {"name": "earlier", "position": [-0.5, 2], "components": [{"type": "UIRect", "size": [2, 1]},
          {"type": "UIButton", "onClick": [{"target": {"object": "game"}, "op": "Hit", "arg": 1}]}]},
        {"name": "later", "position": [0.5, 2], "components": [{"type": "UIRect", "size": [2, 1]},
          {"type": "UIButton", "onClick": [{"target": {"object": "game"}, "op": "Hit", "arg": 2}]}]}]}]}]})");
  // (0, 0) is inside both "front" and the 4 x 4 "back", so the canvas order decides. (0, 2) is
  // where the siblings overlap, x -0.5 to 0.5. (-1, 2) is on "earlier" alone, which shows that it
  // can be clicked where "later" does not cover it.
  Tap({0, 0});
  Tap({0, 2});
  Tap({-1, 2});
  EXPECT_EQ(uiJournal,
            (std::vector<std::string>{"Hit 3 selected front", "Hit 2 selected later", "Hit 1 selected earlier"}));
}

}  // namespace
