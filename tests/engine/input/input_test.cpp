// Input state from the one pending path: pointer, touches, back key, the
// letterboxed view, and presses that last at least one frame.
#include "engine/input/input.h"

#include "engine/input/camera.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

class InputFrameState : public WorldTest {
 protected:
  InputFrameState() {
    Input::Reset();
    SetScreenSize(720, 1080);
  }
  void Send(PointerEvent::Kind kind, Vec2 pos, int finger = -1) {
    Input::Pending().events.push_back({kind, pos, finger});
  }
  // "D" down this frame, "H" held, "U" up this frame, "-" none.
  static std::string Mouse() {
    return std::string(Input::MouseDown() ? "D" : "") + (Input::MouseHeld() ? "H" : "") +
           (Input::MouseUp() ? "U" : "") + (!Input::MouseDown() && !Input::MouseHeld() && !Input::MouseUp() ? "-" : "");
  }
  static std::string Phases() {
    std::string out;
    for (const Touch& t : Input::Touches()) {
      const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
      out += std::to_string(t.fingerId) + ":" + names[int(t.phase)] + " ";
    }
    return out;
  }
};

TEST_F(InputFrameState, MousePressLastsAtLeastOneFrame) {
  Send(PointerEvent::Down, {100, 200});
  Step();
  EXPECT_EQ(Mouse(), "DH");
  EXPECT_EQ(Input::MousePosition(), (Vec2{100, 200}));
  Step();
  EXPECT_EQ(Mouse(), "H");
  Send(PointerEvent::Move, {120, 210});
  Send(PointerEvent::Up, {130, 220});
  Step();
  EXPECT_EQ(Mouse(), "U");
  EXPECT_EQ(Input::MousePosition(), (Vec2{130, 220}));
  Step();
  EXPECT_EQ(Mouse(), "-");

  // A whole tap inside one frame's events still shows as a press, then a release.
  Send(PointerEvent::Down, {10, 10});
  Send(PointerEvent::Up, {10, 10});
  Send(PointerEvent::Down, {20, 20});
  Step();
  EXPECT_EQ(Mouse(), "DH");
  Step();
  EXPECT_EQ(Mouse(), "U");
  Step();
  EXPECT_EQ(Mouse(), "DH");
  EXPECT_EQ(Input::MousePosition(), (Vec2{20, 20}));
}

TEST_F(InputFrameState, TouchPhasesAndThePrimaryPointer) {
  Send(PointerEvent::Down, {100, 100}, 3);
  Step();
  EXPECT_EQ(Phases(), "3:began ");
  EXPECT_EQ(Mouse(), "DH");  // the first finger drives the primary pointer
  Send(PointerEvent::Down, {500, 500}, 7);
  Step();
  EXPECT_EQ(Phases(), "3:stationary 7:began ");
  Send(PointerEvent::Move, {510, 500}, 7);
  Step();
  EXPECT_EQ(Phases(), "3:stationary 7:moved ");
  EXPECT_EQ(Input::MousePosition(), (Vec2{100, 100}));  // the second finger is not the primary one
  Send(PointerEvent::Move, {110, 100}, 3);
  Send(PointerEvent::Up, {120, 100}, 3);
  Step();
  EXPECT_EQ(Phases(), "3:ended 7:stationary ");
  EXPECT_EQ(Mouse(), "U");
  EXPECT_EQ(Input::MousePosition(), (Vec2{120, 100}));
  Send(PointerEvent::Cancel, {510, 500}, 7);
  Step();
  EXPECT_EQ(Phases(), "7:cancelled ");
  EXPECT_EQ(Mouse(), "-");  // the second finger never took the primary pointer over
  Step();
  EXPECT_EQ(Phases(), "");

  // A finger down and up within one frame: began this frame, ended the next.
  Send(PointerEvent::Down, {100, 100}, 1);
  Send(PointerEvent::Up, {100, 100}, 1);
  Step();
  EXPECT_EQ(Phases(), "1:began ");
  Step();
  EXPECT_EQ(Phases(), "1:ended ");
}

TEST_F(InputFrameState, SecondFingerIgnoredWithMultiTouchOff) {
  Input::SetMultiTouchEnabled(false);
  Send(PointerEvent::Down, {100, 100}, 0);
  Send(PointerEvent::Down, {300, 300}, 1);
  Step();
  Send(PointerEvent::Up, {300, 300}, 1);
  Step();
  EXPECT_EQ(Phases(), "0:stationary ");
}

TEST_F(InputFrameState, PressOutsideTheLetterboxedViewIsNoPress) {
  SetScreenSize(1080, 720);  // the 2:3 view is x 300..780
  Send(PointerEvent::Down, {100, 360});
  Send(PointerEvent::Down, {1000, 360}, 2);
  Step();
  EXPECT_EQ(Mouse(), "-");
  EXPECT_EQ(Phases(), "");
  Send(PointerEvent::Move, {540, 360}, 2);  // sliding into the view does not make it a press
  Send(PointerEvent::Up, {540, 360});
  Step();
  EXPECT_EQ(Mouse(), "-");
  EXPECT_EQ(Phases(), "");
  Send(PointerEvent::Down, {301, 1});
  Step();
  EXPECT_EQ(Mouse(), "DH");
}

TEST_F(InputFrameState, BackKeyDownHeldUp) {
  Input::Pending().backDown = 1;
  Input::Pending().backUp = 1;  // pressed and let go between two frames
  Step();
  EXPECT_TRUE(Input::BackDown());
  EXPECT_TRUE(Input::BackHeld());
  EXPECT_FALSE(Input::BackUp());
  Step();
  EXPECT_FALSE(Input::BackDown());
  EXPECT_FALSE(Input::BackHeld());
  EXPECT_TRUE(Input::BackUp());
  Step();
  EXPECT_FALSE(Input::BackUp());
}

TEST_F(InputFrameState, EveryWorldStartsWithNothingHeld) {
  Send(PointerEvent::Down, {100, 100});
  Step();
  {
    World next;  // a new game, or the next test
    EXPECT_FALSE(Input::MouseHeld());
    Input::Pending().events.push_back({PointerEvent::Down, {100, 100}, -1});
    next.Step(1.0f / 60);
    EXPECT_TRUE(Input::MouseDown());
  }
  EXPECT_TRUE(Input::MouseHeld());
}

}  // namespace
