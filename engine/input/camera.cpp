#include "engine/input/camera.h"

#include "engine/core/platform.h"
#include "engine/core/world.h"

namespace eng {

SCOOP_REGISTER(Camera);

namespace {
int gWidth = 0, gHeight = 0;
}

void SetScreenSize(int width, int height) {
  gWidth = width;
  gHeight = height;
}
int ScreenWidth() { return gWidth > 0 ? gWidth : CurrentPlatform().Width(); }
int ScreenHeight() { return gHeight > 0 ? gHeight : CurrentPlatform().Height(); }

Camera* Camera::TryMain() {
  World& w = World::Current();
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  w.ForEach(
      [&](Object& o) {
        if (!o.ActiveInHierarchy()) return true;
        for (Camera* c : o.GetAll<Camera>()) {
          if (!c->Enabled()) continue;
          if (!first) first = c;
          if (!tagged && o.Tag() == "MainCamera") tagged = c;
        }
        return tagged == nullptr;
      },
      false);
  return tagged ? tagged : first;
}

Camera& Camera::Main() {
  if (Camera* c = TryMain()) return *c;
  // A scene without a camera still maps the pointer the way the game expects.
  Object& o = World::Current().Create("Main Camera");
  o.SetTag("MainCamera");
  o.SetPosition({0, 0, -10});
  return o.Add<Camera>();
}

Viewport Camera::ViewportIn(int width, int height) const {
  float W = float(width), H = float(height);
  if (W <= 0 || H <= 0) return {};
  Viewport v;
  if (W / H > aspect) {
    v.h = H;
    v.w = H * aspect;
  } else {
    v.w = W;
    v.h = W / aspect;
  }
  v.x = (W - v.w) * 0.5f;
  v.y = (H - v.h) * 0.5f;
  return v;
}

Viewport Camera::CurrentViewport() const { return ViewportIn(ScreenWidth(), ScreenHeight()); }

Vec3 Camera::ScreenToWorld(Vec3 s) const {
  Viewport v = CurrentViewport();
  Vec3 c = GetObject().Position();
  float nx = v.w > 0 ? (s.x - v.x) / v.w - 0.5f : 0;
  float ny = v.h > 0 ? (s.y - v.y) / v.h - 0.5f : 0;
  return {c.x + nx * 2 * HalfWidth(), c.y + ny * 2 * size, c.z + s.z};
}

Vec3 Camera::WorldToScreen(Vec3 p) const {
  Viewport v = CurrentViewport();
  Vec3 c = GetObject().Position();
  float nx = (p.x - c.x) / (2 * HalfWidth()) + 0.5f;
  float ny = (p.y - c.y) / (2 * size) + 0.5f;
  return {v.x + nx * v.w, v.y + ny * v.h, p.z - c.z};
}

Ray Camera::ScreenRay(Vec2 s) const {
  Vec3 origin = ScreenToWorld({s.x, s.y, 0});
  return {origin, {0, 0, 1}};
}

}  // namespace eng
