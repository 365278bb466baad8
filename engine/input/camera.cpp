// The orthographic camera and the letterboxed view. Depends on core only.
#include "engine/input/camera.h"

#include "engine/core/platform.h"
#include "engine/core/world.h"

namespace eng {

// Maps between drawable pixels and world units for an orthographic camera. Both conversions start
// from the letterboxed viewport, which LetterboxIn computes from the camera's aspect and the
// current screen size. That size is held per World and falls back to the platform's, so a
// conversion follows a resize at once. Nothing is cached between calls.
SCOOP_REGISTER(Camera);

namespace {
struct ScreenSize : Service {
  int width = 0, height = 0;
};
ScreenSize* Screen() {
  World* w = World::TryCurrent();
  return w ? &w->Get<ScreenSize>() : nullptr;
}
}  // namespace

void SetScreenSize(int width, int height) {
  if (ScreenSize* s = Screen()) {
    s->width = width;
    s->height = height;
  }
}
int ScreenWidth() {
  ScreenSize* s = Screen();
  // Width and height fall back separately, so a size of 0, or no current World, gives the
  // platform's value.
  return s && s->width > 0 ? s->width : CurrentPlatform().Width();
}
int ScreenHeight() {
  ScreenSize* s = Screen();
  return s && s->height > 0 ? s->height : CurrentPlatform().Height();
}

Viewport LetterboxIn(float aspect, int width, int height) {
  float W = float(width), H = float(height);
  if (W <= 0 || H <= 0) return {};
  if (aspect <= 0) aspect = W / H;
  Viewport v;
  // With aspect 2/3, a 1000 x 900 area is wider than the view: h = 900, w = 600, and the bars are
  // 200 pixels each.
  if (W / H > aspect) {  // wider than the view: bars left and right
    v.h = H;
    v.w = H * aspect;
  } else {  // taller: bars above and below
    v.w = W;
    v.h = W / aspect;
  }
  v.x = (W - v.w) * 0.5f;
  v.y = (H - v.h) * 0.5f;
  return v;
}

Viewport MainViewport() {
  Camera* c = Camera::TryMain();
  return c ? c->CurrentViewport() : LetterboxIn(kGameAspect, ScreenWidth(), ScreenHeight());
}

Camera* Camera::TryMain() {
  World& w = World::Current();
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  w.ForEach(
      [&](Object& o) {
        for (auto& up : o.Components()) {
          auto* c = dynamic_cast<Camera*>(up.get());
          if (!c || c->Removed() || !c->Enabled()) continue;
          // Remembered as the fallback while the search goes on for a tagged camera.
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

Viewport Camera::ViewportIn(int width, int height) const { return LetterboxIn(aspect, width, height); }

Viewport Camera::CurrentViewport() const { return ViewportIn(ScreenWidth(), ScreenHeight()); }

float Camera::HalfWidth() const {
  if (aspect > 0) return size * aspect;
  Viewport v = CurrentViewport();
  return v.h > 0 ? size * v.w / v.h : size;
}

Vec3 Camera::ScreenToWorld(Vec3 s) const {
  Viewport v = CurrentViewport();
  if (v.w <= 0 || v.h <= 0) return GetObject().Position() + Vec3{0, 0, s.z};
  Vec3 c = GetObject().Position();
  // The half width comes from the viewport's shape, so a pixel covers the same world distance on
  // both axes. Points in the bars are not clamped: with size 5 and a 600 x 900 view at x = 200,
  // screen x 800 lands 3.33 right of the centre, and x 0 lands 5.56 left.
  float halfW = size * v.w / v.h;
  float nx = (s.x - v.x) / v.w - 0.5f, ny = (s.y - v.y) / v.h - 0.5f;
  return {c.x + nx * 2 * halfW, c.y + ny * 2 * size, c.z + s.z};
}

Vec3 Camera::WorldToScreen(Vec3 p) const {
  Viewport v = CurrentViewport();
  // Unlike ScreenToWorld, this divides by size, so a size of 0 or less must return early.
  if (v.w <= 0 || v.h <= 0 || size <= 0) return {0, 0, 0};
  Vec3 c = GetObject().Position();
  float halfW = size * v.w / v.h;
  float nx = (p.x - c.x) / (2 * halfW) + 0.5f, ny = (p.y - c.y) / (2 * size) + 0.5f;
  return {v.x + nx * v.w, v.y + ny * v.h, p.z - c.z};
}

Ray Camera::ScreenRay(Vec2 s) const { return {ScreenToWorld({s.x, s.y, 0}), {0, 0, 1}}; }

}  // namespace eng
