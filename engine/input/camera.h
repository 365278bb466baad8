// The camera: orthographic, `size` world units from the centre to the top edge
// (5 for a view 10 units tall), with an aspect ratio (width / height) that
// scripts set (the game sets 0.6666667). The view is letterboxed, centred, in a
// drawable area of any shape; screen points outside it belong to no world point.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

struct Viewport {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom left
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct Ray {
  Vec3 origin, direction;  // direction has length 1
};

class Camera : public Component {
  SCOOP_TYPE(Camera)
 public:
  float size = 5;
  float aspect = 0.6666667f;
  Color background{1, 1, 1, 1};

  // The main camera: the first enabled camera tagged "MainCamera", else the first
  // enabled camera; a default one (at z -10) when the scene has none.
  static Camera& Main();
  static Camera* TryMain();

  Viewport ViewportIn(int width, int height) const;
  Viewport CurrentViewport() const;  // in the platform's drawable size
  // Screen pixels (x, y) and a depth in world units in front of the camera.
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;  // z = depth in front of the camera
  Ray ScreenRay(Vec2 screen) const;
  float HalfWidth() const { return size * aspect; }

  static void Reflect(Reflector<Camera>& r) {
    r.Field("size", &Camera::size).Field("aspect", &Camera::aspect).Field("background", &Camera::background);
  }
};

// The drawable size the camera maps onto (the platform's, unless a test sets one).
void SetScreenSize(int width, int height);
int ScreenWidth();
int ScreenHeight();

}  // namespace eng
