// The camera: orthographic, `size` world units from the centre to the top edge
// (5 for a view 10 units tall), with an aspect ratio (width / height) that
// scripts set (the game sets 0.6666667). It looks along +z from its position;
// its rotation is not used. The view is letterboxed, centred, in a drawable
// area of any shape; a press outside it is no press (see input.h).
//
// Scene files: {"type": "Camera", "size": 5, "aspect": 0.6666667, "background": "#FFFFFF"}
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/platform.h"
#include "engine/core/reflect.h"
#include "engine/physics/ray.h"

namespace eng {

struct Viewport {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom left
  bool Contains(Vec2 p) const { return w > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The largest centred rectangle of this aspect (width / height) in the area.
Viewport LetterboxIn(float aspect, int width, int height);

class Camera : public Component {
  SCOOP_TYPE(Camera)
 public:
  float size = 5;
  float aspect = kGameAspect;  // 0 or less: the drawable area's own shape
  Color background{1, 1, 1, 1};

  // The main camera: the first enabled camera tagged "MainCamera", else the first
  // enabled camera; a default one (at z -10, tagged "MainCamera") is made in the
  // current scene when it has none.
  static Camera& Main();
  static Camera* TryMain();

  Viewport ViewportIn(int width, int height) const;
  Viewport CurrentViewport() const;  // in the current screen size
  // Screen pixels (x, y) and a depth in world units in front of the camera;
  // depth 0 is the camera's own plane.
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;  // z = depth in front of the camera
  // From the camera's plane through the screen point, along the view axis.
  Ray ScreenRay(Vec2 screen) const;
  float HalfWidth() const;  // size x aspect, or the drawable area's shape when aspect is 0

  static void Reflect(Reflector<Camera>& r) {
    r.Field("size", &Camera::size).Field("aspect", &Camera::aspect).Field("background", &Camera::background);
  }
};

// The main camera's view in the current screen size; the game's 2:3 view when
// the scene has no camera (it makes none).
Viewport MainViewport();

// The drawable size the camera maps onto: the platform's, unless a test or the
// Input phase set one for the current World.
void SetScreenSize(int width, int height);
int ScreenWidth();
int ScreenHeight();

}  // namespace eng
