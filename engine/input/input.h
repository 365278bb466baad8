// Pointer, touches and the back key, one frame at a time.
//
// Every backend and every test feeds input through one path: it fills
// Input::Pending() (events in the order they happened, pixel positions with the
// origin at the bottom left of the drawable area), and the Input phase at the
// start of each frame first asks the platform to add its own (PollInput), then
// turns the pending events into this frame's state. Scripts read the state
// through Input::. The state belongs to the current World, so a new World
// starts with nothing held.
//
// Rules the state keeps:
// - A press lasts at least one frame: a pointer or key that goes down and up
//   within one frame's events shows "down" this frame and "up" the next (the
//   rest of the events wait with it), so no tap is lost.
// - A pointer that goes down outside the main camera's letterboxed view is no
//   press at all: it is not tracked, and its later moves and lift are ignored.
// - The primary pointer is the mouse, or the first finger down while nothing
//   else holds it; it stays with that finger until it lifts. A backend sends a
//   finger once, as touch events, never also as mouse events.
// - With multi-touch off, a second finger down while one is held is ignored.
//
// Presses reach scene objects through the press routing (Phase::Press, order
// 10): the nearest enabled collider under the primary pointer gets OnPress, its
// scripts OnDrag every following frame while held, and OnRelease when it lifts.
// The overlays and the UI layer run before it in the same phase (see
// engine/core/press_order.h) and claim what they take.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerEvent {
  enum Kind { Down, Move, Up, Cancel } kind = Down;
  Vec2 pos;         // pixels, origin bottom left
  int finger = -1;  // -1 the mouse; >= 0 a touch
};

struct InputFrame {
  std::vector<PointerEvent> events;
  int backDown = 0, backUp = 0;  // key presses and releases this frame
  int width = 0, height = 0;     // drawable size in pixels; 0 keeps the last
  void Clear() {
    events.clear();
    backDown = backUp = 0;
  }
};

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // pixels, origin bottom left
};

class Input {
 public:
  // Primary pointer: the mouse, or the first finger down (see above).
  static bool MouseDown();  // went down this frame
  static bool MouseHeld();
  static bool MouseUp();  // released this frame
  static Vec2 MousePosition();
  // Fingers on the screen this frame, in the order they went down. A finger
  // that ended or was cancelled is listed for that one frame.
  static const std::vector<Touch>& Touches();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
  static bool BackDown();  // the platform's back key (Escape on desktop)
  static bool BackHeld();
  static bool BackUp();
  static bool CursorVisible();  // backends show or hide the system pointer
  static void SetCursorVisible(bool on);

  // Claims, cleared each frame. The takers of presses run in the order of
  // engine/core/press_order.h; each leaves alone what one before it claimed.
  // The UI layer claims the primary pointer's press when it lands on a UI
  // element, so that scene colliders under the UI do not get it as well.
  static void ClaimPress();
  // An overlay (the parental gate, an ad card) claims every pointer's press
  // and the back key while it shows: a second finger cannot reach beneath it.
  static void ClaimAllPresses();
  static void ClaimBack();
  // Whether this frame's press of the primary pointer (no argument) or of the
  // pointer `finger` (-1 the mouse) is taken; whether the back key is.
  static bool PressClaimed();
  static bool PressClaimed(int finger);
  static bool BackClaimed();

  // Events waiting for the next frame (tests, replays and backends all use this).
  static InputFrame& Pending();
  // Applies the pending events as this frame's state; called by the Input phase.
  static void BeginFrame();
  // Forgets everything: nothing held, no fingers, nothing pending.
  static void Reset();
};

}  // namespace eng
