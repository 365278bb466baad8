#include "platform/view.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// UI elements live on a canvas 10 units tall centred at the origin, whatever
// the camera looks at; scene items follow the camera.
constexpr float kCanvasHalfHeight = 5;
}  // namespace

PixelRect Letterbox(float aspect, int width, int height) {
  float W = float(width), H = float(height);
  if (W <= 0 || H <= 0 || aspect <= 0) return {};
  PixelRect r;
  if (W / H > aspect) {
    r.h = H;
    r.w = H * aspect;
  } else {
    r.w = W;
    r.h = W / aspect;
  }
  r.x = (W - r.w) * 0.5f;
  r.y = (H - r.h) * 0.5f;
  return r;
}

ViewMap MapView(const eng::RenderList& list, int width, int height) {
  ViewMap m;
  m.view = Letterbox(list.aspect, width, height);
  m.sceneScale = list.halfHeight > 0 ? m.view.h / (2 * list.halfHeight) : 0;
  m.canvasScale = m.view.h / (2 * kCanvasHalfHeight);
  m.cameraX = list.cameraPos.x;
  m.cameraY = list.cameraPos.y;
  return m;
}

namespace {
// World (or canvas) units to pixels, with y turned downwards.
PixelAffine UnitsToPixels(const ViewMap& m, bool ui) {
  float k = ui ? m.canvasScale : m.sceneScale;
  float cx = ui ? 0 : m.cameraX, cy = ui ? 0 : m.cameraY;
  PixelAffine p;
  p.a = k;
  p.d = -k;
  p.e = m.view.x + m.view.w * 0.5f - cx * k;
  p.f = m.view.y + m.view.h * 0.5f + cy * k;
  return p;
}

PixelAffine Compose(const PixelAffine& outer, const PixelAffine& inner) {
  PixelAffine r;
  r.a = outer.a * inner.a + outer.c * inner.b;
  r.b = outer.b * inner.a + outer.d * inner.b;
  r.c = outer.a * inner.c + outer.c * inner.d;
  r.d = outer.b * inner.c + outer.d * inner.d;
  r.e = outer.a * inner.e + outer.c * inner.f + outer.e;
  r.f = outer.b * inner.e + outer.d * inner.f + outer.f;
  return r;
}
}  // namespace

PixelAffine ItemToPixels(const ViewMap& m, const eng::DrawItem& item) {
  // Picture space (u right, v down, 0..1) to the item's local units around its pivot.
  PixelAffine local;
  local.a = item.size.x;
  local.d = -item.size.y;
  local.e = -item.pivot.x * item.size.x;
  local.f = (1 - item.pivot.y) * item.size.y;
  // The item's transform, flattened to the picture plane (z is depth only).
  const eng::Affine& t = item.transform;
  PixelAffine world;
  world.a = t.m[0][0];
  world.b = t.m[1][0];
  world.c = t.m[0][1];
  world.d = t.m[1][1];
  world.e = t.t.x;
  world.f = t.t.y;
  return Compose(UnitsToPixels(m, item.ui), Compose(world, local));
}

PixelAffine SceneToPixels(const ViewMap& m) { return UnitsToPixels(m, false); }

PixelRect ClipToPixels(const ViewMap& m, const eng::DrawItem& item) {
  PixelAffine p = UnitsToPixels(m, item.ui);
  float x0 = p.X(item.clipMin.x, item.clipMin.y), y0 = p.Y(item.clipMin.x, item.clipMin.y);
  float x1 = p.X(item.clipMax.x, item.clipMax.y), y1 = p.Y(item.clipMax.x, item.clipMax.y);
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

void PixelExtent(const PixelAffine& m, float& width, float& height) {
  width = std::hypot(m.a, m.b);
  height = std::hypot(m.c, m.d);
}

}  // namespace platform
