// Turns each frame's pointer and key events into the state scripts read.
// Depends on core and on the camera (for the letterboxed view).
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "engine/input/camera.h"

namespace eng {

namespace {

struct InputState : Service {
  InputFrame pending;
  bool mouseDown = false, mouseHeld = false, mouseUp = false;
  Vec2 mousePos;
  int primaryFinger = -1;  // the finger that drives the primary pointer; -1 when none does
  std::vector<Touch> touches;
  bool multiTouch = true;
  bool backDown = false, backHeld = false, backUp = false;
  bool cursorVisible = true;
  bool claimed = false, claimedAll = false, backClaimed = false;
};

InputState& S() { return World::Current().Get<InputState>(); }

bool InView(Vec2 p) { return MainViewport().Contains(p); }

bool Gone(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Each Apply returns false when the event would make a second change of one
// pointer in this frame; that event and the ones after it wait for the next frame.
bool ApplyMouse(InputState& s, const PointerEvent& e) {
  if (s.primaryFinger >= 0) return true;  // a finger has the primary pointer; the mouse waits its turn
  switch (e.kind) {
    case PointerEvent::Down:
      if (s.mouseHeld) return true;
      if (s.mouseUp) return false;
      s.mousePos = e.pos;
      if (!InView(e.pos)) return true;
      s.mouseDown = s.mouseHeld = true;
      return true;
    case PointerEvent::Move: s.mousePos = e.pos; return true;
    case PointerEvent::Up:
    case PointerEvent::Cancel:
      if (s.mouseHeld && s.mouseDown) return false;
      s.mousePos = e.pos;
      if (s.mouseHeld) s.mouseUp = true;
      s.mouseHeld = false;
      return true;
  }
  return true;
}

bool ApplyFinger(InputState& s, const PointerEvent& e) {
  auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
  bool known = it != s.touches.end();
  switch (e.kind) {
    case PointerEvent::Down: {
      if (known) return !Gone(*it);  // lifted this frame: down again next frame
      if (!InView(e.pos)) return true;
      bool othersDown = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) { return !Gone(t); });
      if (!s.multiTouch && othersDown) return true;
      bool primary = s.primaryFinger < 0 && !s.mouseHeld;
      if (primary && s.mouseUp) return false;
      s.touches.push_back({e.finger, TouchPhase::Began, e.pos});
      if (primary) {
        s.primaryFinger = e.finger;
        s.mousePos = e.pos;
        s.mouseDown = s.mouseHeld = true;
      }
      return true;
    }
    case PointerEvent::Move:
      if (!known || Gone(*it)) return true;
      it->position = e.pos;
      if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
      if (e.finger == s.primaryFinger) s.mousePos = e.pos;
      return true;
    case PointerEvent::Up:
    case PointerEvent::Cancel:
      if (!known || Gone(*it)) return true;
      if (it->phase == TouchPhase::Began) return false;
      it->position = e.pos;
      it->phase = e.kind == PointerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.finger == s.primaryFinger) {
        s.primaryFinger = -1;
        s.mousePos = e.pos;
        s.mouseUp = true;
        s.mouseHeld = false;
      }
      return true;
  }
  return true;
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
void Input::Reset() { S() = InputState{}; }
void Input::ClaimPress() { S().claimed = true; }
void Input::ClaimAllPresses() { S().claimedAll = true; }
void Input::ClaimBack() { S().backClaimed = true; }
bool Input::PressClaimed() { return S().claimed || S().claimedAll; }
bool Input::PressClaimed(int finger) {
  const InputState& s = S();
  // The primary pointer is the mouse, or the finger that drives it.
  bool primary = finger < 0 ? s.primaryFinger < 0 : finger == s.primaryFinger;
  return s.claimedAll || (s.claimed && primary);
}
bool Input::BackClaimed() { return S().backClaimed; }

void Input::BeginFrame() {
  InputState& s = S();
  InputFrame& p = s.pending;
  if (p.width > 0 && p.height > 0) SetScreenSize(p.width, p.height);
  p.width = p.height = 0;
  s.mouseDown = s.mouseUp = false;
  s.claimed = s.claimedAll = s.backClaimed = false;
  // Touches that ended last frame are gone; the others stand still until they move.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), Gone), s.touches.end());
  for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;

  size_t used = 0;
  while (used < p.events.size() &&
         (p.events[used].finger < 0 ? ApplyMouse(s, p.events[used]) : ApplyFinger(s, p.events[used])))
    ++used;
  p.events.erase(p.events.begin(), p.events.begin() + long(used));

  // One change of the back key a frame; the presses and releases left over wait.
  s.backDown = s.backUp = false;
  if (!s.backHeld) {
    if (p.backDown > 0) {
      s.backDown = s.backHeld = true;
      p.backDown--;
    } else {
      p.backUp = 0;  // a release of a key we never saw go down
    }
  } else if (p.backUp > 0) {
    s.backUp = true;
    s.backHeld = false;
    p.backUp--;
  } else {
    p.backDown = 0;
  }
}

static const SystemRegistrar kInputPhase(Phase::Input, 0, [](World&) {
  CurrentPlatform().PollInput(Input::Pending());
  Input::BeginFrame();
});

}  // namespace eng
