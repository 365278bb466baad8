// Drives the game only as a player would: every press, move, lift and key goes
// through Input::Pending() and one stepped frame, in pixels of the current
// screen mapped through the main camera. Tests use a 720 x 1080 screen unless
// they test letterboxing.
//
//   scoop_test::Player player(world);
//   player.Tap("next");
//   player.Drag({0, 0}, {1.5f, 2}, 0.5f);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/world.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"

namespace scoop_test {

class Player {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Player(eng::World& w, int width = 720, int height = 1080) : world_(w) {
    eng::Input::Reset();
    Resize(width, height);
  }

  // A new window or page size, as a backend reports it.
  void Resize(int width, int height) {
    eng::SetScreenSize(width, height);
    eng::Input::Pending().width = width;
    eng::Input::Pending().height = height;
  }

  // Pixels of a world point in the current screen size, through the main camera.
  eng::Vec2 ToScreen(eng::Vec2 world) const { return eng::Camera::Main().WorldToScreen({world.x, world.y, 0}).XY(); }

  // Each of these is one frame.
  void Press(eng::Vec2 world) { Pointer(eng::PointerEvent::Down, ToScreen(world)); }
  void MoveTo(eng::Vec2 world) { Pointer(eng::PointerEvent::Move, ToScreen(world)); }
  void Release() { Pointer(eng::PointerEvent::Up, eng::Input::MousePosition()); }
  // Presses at a screen point in pixels (for points outside the view).
  void PressPixels(eng::Vec2 pixels) { Pointer(eng::PointerEvent::Down, pixels); }

  // Press and release: two frames.
  void Tap(eng::Vec2 world) {
    Press(world);
    Release();
  }
  // Taps the centre of the object's collider. (A template only so that
  // Tap({0, 0}) still means a world point rather than a string.)
  template <class Name>
  requires std::is_convertible_v<const Name&, std::string>
  void Tap(const Name& name) {
    const std::string objectName = name;
    eng::Object* o = world_.TryFind(objectName);
    eng::Vec3 centre;
    if (!o || !eng::ColliderCentre(*o, centre)) {
      ADD_FAILURE() << "no active object '" << objectName << "' with an enabled collider to tap";
      return;
    }
    Tap(centre.XY());
  }

  // Press at `from`, one move a frame along the straight way to `to` for
  // `seconds`, then lift at `to`.
  void Drag(eng::Vec2 from, eng::Vec2 to, float seconds) {
    Press(from);
    int frames = std::max(1, int(std::lround(seconds / kFrame)));
    for (int i = 1; i <= frames; ++i) {
      float t = float(i) / float(frames);
      MoveTo(from + (to - from) * t);
    }
    Release();
  }

  // Press and release of the back key: two frames.
  void Back() {
    eng::Input::Pending().backDown++;
    Step();
    eng::Input::Pending().backUp++;
    Step();
  }

  // One finger's change at a world point; Stationary only steps the frame.
  void Touch(int finger, eng::TouchPhase phase, eng::Vec2 world) {
    using K = eng::PointerEvent::Kind;
    if (phase != eng::TouchPhase::Stationary) {
      K kind = phase == eng::TouchPhase::Began   ? K::Down
               : phase == eng::TouchPhase::Moved ? K::Move
               : phase == eng::TouchPhase::Ended ? K::Up
                                                 : K::Cancel;
      eng::Input::Pending().events.push_back({kind, ToScreen(world), finger});
    }
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step(kFrame);
  }

 private:
  void Pointer(eng::PointerEvent::Kind kind, eng::Vec2 pixels) {
    eng::Input::Pending().events.push_back({kind, pixels, -1});
    Step();
  }

  eng::World& world_;
};

}  // namespace scoop_test
