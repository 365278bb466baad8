// Pointer, touches and the back key, one frame at a time.
//
// Every backend and every test feeds input through one path: it fills an
// InputFrame (events in the order they happened, pixel positions with the
// origin at the bottom left of the drawable area) and the Input phase turns it
// into this frame's state. Scripts read the state through Input::.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerEvent {
  enum Kind { Down, Move, Up, Cancel } kind = Down;
  Vec2 pos;        // pixels, origin bottom left
  int finger = -1; // -1 the mouse; >= 0 a touch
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
  Vec2 position;
};

class Input {
 public:
  // Primary pointer: the mouse, or the first finger down when there is no mouse.
  static bool MouseDown();  // went down this frame
  static bool MouseHeld();
  static bool MouseUp();    // released this frame
  static Vec2 MousePosition();
  static const std::vector<Touch>& Touches();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);
  static bool BackDown();
  static bool BackHeld();
  static bool BackUp();
  static bool CursorVisible();
  static void SetCursorVisible(bool on);

  // The UI layer claims this frame's press when it lands on a UI element, so
  // that scene colliders under the UI do not get it as well. Cleared each frame.
  static void ClaimPress();
  static bool PressClaimed();

  // Events waiting for the next frame (tests, replays and backends all use this).
  static InputFrame& Pending();
  // Applies the pending events as this frame's state; called by the Input phase.
  static void BeginFrame();
  static void Reset();
};

}  // namespace eng
