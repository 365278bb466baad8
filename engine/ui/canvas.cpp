// Canvas space, the walk over UI elements in draw order (with the clipping of
// scroll views), the draw items and the pointer's hit test. Drawing and hit
// testing share the one walk, so what the player sees is what the pointer finds.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/world.h"
#include "engine/input/camera.h"
#include "engine/media/render.h"
#include "engine/media/shine.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

namespace eng {

SCOOP_REGISTER(Canvas);
SCOOP_REGISTER(UIRect);
SCOOP_REGISTER(UIImage);

namespace ui {

Vec2 ScreenToCanvas(Vec2 pixels) {
  Camera& cam = Camera::Main();
  Vec3 w = cam.ScreenToWorld({pixels.x, pixels.y, 0});
  Vec3 c = cam.GetObject().Position();
  float k = cam.size > 0 ? kCanvasHalfHeight / cam.size : 1;
  return {(w.x - c.x) * k, (w.y - c.y) * k};
}

Vec2 CanvasToScreen(Vec2 p) {
  Camera& cam = Camera::Main();
  Vec3 c = cam.GetObject().Position();
  float k = cam.size > 0 ? cam.size / kCanvasHalfHeight : 1;
  Vec3 s = cam.WorldToScreen({c.x + p.x * k, c.y + p.y * k, 0});
  return {s.x, s.y};
}

Affine CanvasTransformOf(const Object& o) {
  const Object* root = &o;
  while (root->Parent()) root = root->Parent();
  return root->TryGet<Canvas>() ? root->WorldMatrix().Inverse() * o.WorldMatrix() : o.WorldMatrix();
}

Rect LocalRectOf(const Object& o) {
  if (const UIRect* r = o.TryGet<UIRect>()) return {r->Min(), r->Max()};
  return {{-0.5f, -0.5f}, {0.5f, 0.5f}};
}

Rect BoxAround(const Rect& r, const Affine& m) {
  Rect box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec2 corner : {r.min, r.max, Vec2{r.min.x, r.max.y}, Vec2{r.max.x, r.min.y}}) {
    Vec3 p = m.Point({corner.x, corner.y, 0});
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

namespace {

struct Clip {
  bool on = false;
  Rect r;
  bool Contains(Vec2 p) const { return !on || r.Contains(p); }
};

Clip Intersect(const Clip& a, const Rect& b) {
  if (!a.on) return {true, b};
  return {true,
          {{std::max(a.r.min.x, b.min.x), std::max(a.r.min.y, b.min.y)},
           {std::min(a.r.max.x, b.max.x), std::min(a.r.max.y, b.max.y)}}};
}

// The walks take their visitor as a template argument: a std::function around a
// capturing lambda would allocate on every frame.
template <class Visit>
void Walk(Object& o, const Affine& toCanvas, Clip clip, const Visit& fn) {
  if (!o.ActiveInHierarchy()) return;
  Affine m = toCanvas * o.WorldMatrix();
  fn(o, m, clip);
  if (const ScrollView* sv = o.TryGet<ScrollView>(); sv && sv->ActiveAndEnabled())
    clip = Intersect(clip, BoxAround(LocalRectOf(o), m));
  for (Object* k : o.Children()) Walk(*k, toCanvas, clip, fn);
}

const Canvas* ActiveCanvas(const Object& root) {
  const Canvas* c = root.TryGet<Canvas>();
  return c && c->ActiveAndEnabled() ? c : nullptr;
}

// Every element of every canvas, in draw order: canvases by sorting order, equal
// orders in hierarchy order. A scene has a handful of canvases, so the orders are
// taken smallest first by looking again rather than by sorting a copy.
template <class Visit>
void ForEachElement(World& w, const Visit& fn) {
  bool first = true;
  int done = 0;  // every order up to this one has been walked
  for (;;) {
    bool found = false;
    int next = 0;
    for (Object* r : w.Roots())
      if (const Canvas* c = ActiveCanvas(*r);
          c && (first || c->sortingOrder > done) && (!found || c->sortingOrder < next)) {
        next = c->sortingOrder;
        found = true;
      }
    if (!found) return;
    for (Object* r : w.Roots())
      if (const Canvas* c = ActiveCanvas(*r); c && c->sortingOrder == next)
        Walk(*r, r->WorldMatrix().Inverse(), {}, fn);
    done = next;
    first = false;
  }
}

bool TakesPointer(const Object& o) {
  if (const UIImage* img = o.TryGet<UIImage>(); img && img->Enabled() && img->raycastTarget) return true;
  if (const UIButton* b = o.TryGet<UIButton>(); b && b->Enabled()) return true;
  const ScrollView* sv = o.TryGet<ScrollView>();
  return sv && sv->Enabled();
}

int SpriteIndexOf(const UIImage& img) { return img.sprite.index; }

}  // namespace

// The UI draws above the scene, every frame, through the render list.
static const RenderContributor kUiLayer(100, CollectDrawItems);

void CollectDrawItems(World& w, std::vector<DrawItem>& out) {
  ForEachElement(w, [&](Object& o, const Affine& m, const Clip& clip) {
    const UIImage* img = o.TryGet<UIImage>();
    if (!img || !img->Enabled()) return;
    DrawItem item;
    item.sprite = SpriteIndexOf(*img);
    item.transform = m;
    if (const UIRect* r = o.TryGet<UIRect>()) {
      item.size = r->size;
      item.pivot = r->pivot;
    }
    item.color = img->color;
    item.ui = true;
    item.clip = clip.on;
    item.clipMin = clip.r.min;
    item.clipMax = clip.r.max;
    ApplyShine(o, item);
    out.push_back(item);
  });
}

Object* ElementAt(World& w, Vec2 p) {
  Object* hit = nullptr;
  ForEachElement(w, [&](Object& o, const Affine& m, const Clip& clip) {
    if (!TakesPointer(o) || !clip.Contains(p)) return;
    // An element shrunk to nothing (an entrance that has not begun) covers no point;
    // its inverse would take every point to its centre.
    if (std::fabs(m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0]) < 1e-12f) return;
    Vec3 local = m.Inverse().Point({p.x, p.y, 0});
    if (LocalRectOf(o).Contains(local.XY())) hit = &o;  // later draws above
  });
  return hit;
}

}  // namespace ui
}  // namespace eng
