// Builds the render list from the scene and hands it to the backend.
//
// Design notes
// - One walk of the hierarchy (parents before children) collects every drawable
//   in hierarchy order; a sort by (sorting order, far-to-near, walk position)
//   then gives the draw order. The walk position makes the key unique, so the
//   plain sort is as deterministic as a stable one and needs no buffer.
// - The walk compares each component's type entry instead of casting, and every
//   vector is kept between frames: a steady scene builds its list without
//   allocating.
// - The main camera is picked during the same walk, by the rule of
//   Camera::TryMain (first enabled camera tagged "MainCamera", else the first
//   enabled one), because that lookup allocates and this runs every frame.
// - Bite masks are collected in the same walk, as world polygons beside the
//   items; the items keep their order, and the backends cut the masked ones.
#include "engine/media/render.h"

#include <algorithm>

#include "engine/core/platform.h"
#include "engine/core/sort.h"
#include "engine/core/trace.h"
#include "engine/input/camera.h"
#include "engine/media/mask.h"
#include "engine/media/particles.h"
#include "engine/media/shine.h"
#include "engine/media/sprite.h"

namespace eng {

namespace {

struct Contributor {
  int layer;
  RenderContributorFn fn;
};
std::vector<Contributor>& Contributors() {
  static std::vector<Contributor> c;
  return c;
}
bool gContributorsSorted = false;

struct SortKey {
  int order;
  float z;
  uint32_t index;  // position in the walk
};

// Lower sorting order first, then far to near, then the walk's order.
void SortDrawOrder(std::vector<SortKey>& keys) {
  std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
  });
}

struct RenderState : Service {
  RenderList list;
  std::vector<DrawItem> walked;
  std::vector<SortKey> keys;
};

struct Walk {
  RenderState& s;
  const TypeInfo* spriteType = &TypeOf<SpriteRenderer>();
  const TypeInfo* kitType = &TypeOf<KitSprite>();
  const TypeInfo* particleType = &TypeOf<ParticleSystem>();
  const TypeInfo* cameraType = &TypeOf<Camera>();
  const TypeInfo* maskType = &TypeOf<SpriteMask>();
  const Camera* firstCamera = nullptr;
  const Camera* mainCamera = nullptr;

  void Keep(int order, float z) {
    for (size_t i = s.keys.size(); i < s.walked.size(); ++i) s.keys.push_back({order, z, uint32_t(i)});
  }

  void Visit(const Object& o) {
    if (!o.ActiveInHierarchy()) return;
    for (auto& up : o.Components()) {
      const Component& c = *up;
      if (c.Removed() || !c.Enabled()) continue;
      const TypeInfo* t = &c.Type();
      if (t == spriteType) {
        auto& r = static_cast<const SpriteRenderer&>(c);
        s.walked.emplace_back();
        if (r.ToDrawItem(s.walked.back())) {
          ApplyShine(o, s.walked.back());
          Keep(r.sortingOrder, s.walked.back().transform.t.z);
        } else
          s.walked.pop_back();
      } else if (t == kitType) {
        auto& k = static_cast<const KitSprite&>(c);
        s.walked.emplace_back();
        if (k.ToDrawItem(s.walked.back())) {
          ApplyShine(o, s.walked.back());
          Keep(k.sortingOrder, s.walked.back().transform.t.z);
        } else
          s.walked.pop_back();
      } else if (t == particleType) {
        auto& p = static_cast<const ParticleSystem&>(c);
        p.AppendDrawItems(s.walked);
        Keep(p.sortingOrder, o.WorldMatrix().t.z);  // a system's particles stay together
      } else if (t == maskType) {
        auto& m = static_cast<const SpriteMask&>(c);
        uint32_t first = uint32_t(s.list.maskPoints.size());
        m.AppendOutline(s.list.maskPoints);
        s.list.masks.push_back({first, uint32_t(s.list.maskPoints.size()) - first});
      } else if (t == cameraType) {
        auto* cam = static_cast<const Camera*>(&c);
        if (!firstCamera) firstCamera = cam;
        if (!mainCamera && o.Tag() == "MainCamera") mainCamera = cam;
      }
    }
    for (const Object* k : o.Children()) Visit(*k);
  }
};

const SystemRegistrar reg(Phase::Render, 0, [](World& w) {
  if (w.Drawn()) CurrentPlatform().Present(BuildRenderList(w));
});

}  // namespace

RenderContributor::RenderContributor(int layer, RenderContributorFn fn) {
  Contributors().push_back({layer, fn});
  gContributorsSorted = false;
}

const RenderList& BuildRenderList(World& w) {
  RenderState& s = w.Get<RenderState>();
  s.walked.clear();
  s.keys.clear();
  s.list.masks.clear();
  s.list.maskPoints.clear();
  Walk walk{s};
  for (const Object* root : w.Roots()) walk.Visit(*root);

  SortDrawOrder(s.keys);
  RenderList& list = s.list;
  list.items.clear();
  for (const SortKey& k : s.keys) list.items.push_back(s.walked[k.index]);

  if (!gContributorsSorted) {
    StableSort(Contributors(), [](const Contributor& a, const Contributor& b) { return a.layer < b.layer; });
    gContributorsSorted = true;
  }
  for (const Contributor& c : Contributors()) c.fn(w, list.items);

  // Without a camera the backend gets the view the game is laid out for.
  static const RenderList kNoCamera;
  const Camera* cam = walk.mainCamera ? walk.mainCamera : walk.firstCamera;
  list.clear = cam ? cam->background : kNoCamera.clear;
  list.cameraPos = cam ? cam->GetObject().Position() : kNoCamera.cameraPos;
  list.halfHeight = cam ? cam->size : kNoCamera.halfHeight;
  list.aspect = cam ? cam->aspect : kNoCamera.aspect;
  return list;
}

const RenderList& LastRenderList() { return World::Current().Get<RenderState>().list; }

RenderList PictureOf(const Object& subject, float aspect, Color background) {
  constexpr float kMargin = 1.08f;
  RenderState s;
  Walk walk{s};
  walk.Visit(subject);
  SortDrawOrder(s.keys);
  RenderList list;
  list.clear = background;
  list.aspect = aspect;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const SortKey& k : s.keys) {
    const DrawItem& d = s.walked[k.index];
    list.items.push_back(d);
    for (float u : {0.0f, 1.0f})
      for (float v : {0.0f, 1.0f}) {
        Vec3 p = d.transform.Point({(u - d.pivot.x) * d.size.x, (v - d.pivot.y) * d.size.y, 0});
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
  }
  if (list.items.empty()) return list;
  list.cameraPos = {(x0 + x1) / 2, (y0 + y1) / 2, -10};
  list.halfHeight = std::max((y1 - y0) / 2, (x1 - x0) / 2 / std::max(aspect, 1e-3f)) * kMargin;
  return list;
}

std::string SavePictureOf(const Object& subject, int width, int height, Color background) {
  RenderList list = PictureOf(subject, float(width) / float(std::max(height, 1)), background);
  std::string file = list.items.empty() ? std::string() : CurrentPlatform().SavePicture(list, width, height);
  Trace::Write("picture", {{"file", file}});
  return file;
}

}  // namespace eng
