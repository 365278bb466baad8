// Turns each frame's pointer and key events into the state scripts read.
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/camera.h"

namespace eng {

namespace {
struct State {
  InputFrame pending;
  bool mouseDown = false, mouseHeld = false, mouseUp = false;
  Vec2 mousePos;
  std::vector<Touch> touches;
  bool multiTouch = true;
  bool backDown = false, backHeld = false, backUp = false;
  bool cursorVisible = true;
  bool claimed = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Input::MouseDown() { return S().mouseDown; }
bool Input::MouseHeld() { return S().mouseHeld; }
bool Input::MouseUp() { return S().mouseUp; }
Vec2 Input::MousePosition() { return S().mousePos; }
const std::vector<Touch>& Input::Touches() { return S().touches; }
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }
bool Input::BackDown() { return S().backDown; }
bool Input::BackHeld() { return S().backHeld; }
bool Input::BackUp() { return S().backUp; }
bool Input::CursorVisible() { return S().cursorVisible; }
void Input::SetCursorVisible(bool on) { S().cursorVisible = on; }
InputFrame& Input::Pending() { return S().pending; }
void Input::Reset() { S() = State{}; }
void Input::ClaimPress() { S().claimed = true; }
bool Input::PressClaimed() { return S().claimed; }

void Input::BeginFrame() {
  State& s = S();
  if (s.pending.width > 0 && s.pending.height > 0) SetScreenSize(s.pending.width, s.pending.height);
  s.mouseDown = s.mouseUp = false;
  s.claimed = false;
  // Touches that ended last frame are gone; the others stand still until they move.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) {
                                   return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  s.touches.end());
  for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;

  for (const PointerEvent& e : s.pending.events) {
    // The primary pointer follows the mouse and the first finger alike, so a
    // phone's touch drives everything that reads the mouse.
    bool primary = e.finger < 0 || s.touches.empty() || s.touches.front().fingerId == e.finger;
    if (e.finger >= 0) {
      auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
      if (e.kind == PointerEvent::Down) {
        if (it == s.touches.end()) s.touches.push_back({e.finger, TouchPhase::Began, e.pos});
      } else if (it != s.touches.end()) {
        it->position = e.pos;
        if (e.kind == PointerEvent::Move && it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        if (e.kind == PointerEvent::Up) it->phase = TouchPhase::Ended;
        if (e.kind == PointerEvent::Cancel) it->phase = TouchPhase::Canceled;
      }
    }
    if (!primary) continue;
    s.mousePos = e.pos;
    if (e.kind == PointerEvent::Down && !s.mouseHeld) {
      s.mouseDown = true;
      s.mouseHeld = true;
    } else if ((e.kind == PointerEvent::Up || e.kind == PointerEvent::Cancel) && s.mouseHeld) {
      s.mouseUp = true;
      s.mouseHeld = false;
    }
  }
  s.backDown = s.pending.backDown > 0;
  s.backUp = s.pending.backUp > 0;
  if (s.backDown) s.backHeld = true;
  if (s.backUp) s.backHeld = false;
  s.pending.Clear();
}

static const SystemRegistrar kInputPhase(Phase::Input, 0, [](World&) { Input::BeginFrame(); });

}  // namespace eng
