// Box colliders: fitting a new box to its sprite, ray casts against one box and
// the view-plane bounds that contacts use. Depends on core only.
//
// Design notes
// - A box is defined in its object's local space, so a turned or scaled object
//   turns and scales its box; ray casts are exact for that turned box.
// - Contacts and landings use the world-aligned rectangle around the box on the
//   view plane: a 2D game only needs "does it overlap on screen", and a slightly
//   generous rectangle for a turned slice is plausible.
// - A collider takes part in physics while it is active and enabled: it joins
//   the World's PhysicsWorld when enabled and leaves when disabled or removed.
#include "engine/physics/collider.h"

#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

SCOOP_REGISTER(BoxCollider2D);
SCOOP_REGISTER(BoxCollider);

namespace {
SpriteRectHook gSpriteRect = nullptr;
SortingOrderHook gSortingOrder = nullptr;

PhysicsWorld* TryPhysics() {
  World* w = World::TryCurrent();
  return w ? w->TryGetService<PhysicsWorld>() : nullptr;
}
}  // namespace

SpriteRectHook SetSpriteRectHook(SpriteRectHook hook) { return std::exchange(gSpriteRect, hook); }
SortingOrderHook SetSortingOrderHook(SortingOrderHook hook) { return std::exchange(gSortingOrder, hook); }
bool SpriteRectOf(const Object& o, SpriteRect& out) { return gSpriteRect && gSpriteRect(o, out); }
int HookedSortingOrder(const Object& o) { return gSortingOrder ? gSortingOrder(o) : 0; }

// ---------------------------------------------------------------- Collider

void Collider::Awake() { FitToSprite(); }
void Collider::OnEnable() { World::Current().Get<PhysicsWorld>().Join(*this); }
void Collider::OnDisable() {
  if (PhysicsWorld* p = TryPhysics()) p->Leave(*this);
}
void Collider::OnRemoved() {
  if (PhysicsWorld* p = TryPhysics()) p->Leave(*this);
}

bool ColliderCentre(const Object& o, Vec3& out) {
  for (auto& c : o.Components()) {
    auto* col = dynamic_cast<Collider*>(c.get());
    if (!col || col->Removed() || !col->Enabled()) continue;
    out = col->WorldCentre();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- BoxCollider2D

void BoxCollider2D::FitToSprite() {
  if (size.x != 0 || size.y != 0) return;
  SpriteRect r;
  if (SpriteRectOf(GetObject(), r)) {
    size = r.size;
    if (offset == Vec2{}) offset = r.centre;
  } else {
    size = {1, 1};
  }
}

bool BoxCollider2D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  if (!ActiveAndEnabled()) return false;
  const Affine& m = GetObject().WorldMatrix();
  Vec3 ax = m.Vector({1, 0, 0}), ay = m.Vector({0, 1, 0});
  Vec3 p0 = m.Point({offset.x, offset.y, 0});
  Vec3 n = Cross(ax, ay);
  float along = Dot(ray.direction, n);
  if (std::fabs(along) < 1e-12f) return false;  // the ray runs within the rectangle's plane
  float t = Dot(p0 - ray.origin, n) / along;
  if (t < 0 || t > maxDistance) return false;
  // The hit point in the rectangle's own axes: r = u ax + v ay.
  Vec3 r = ray.At(t) - p0;
  float xx = Dot(ax, ax), xy = Dot(ax, ay), yy = Dot(ay, ay);
  float det = xx * yy - xy * xy;
  if (det < 1e-12f) return false;  // scaled flat to a line
  float rx = Dot(r, ax), ry = Dot(r, ay);
  float u = (rx * yy - ry * xy) / det, v = (ry * xx - rx * xy) / det;
  if (std::fabs(u) > std::fabs(size.x) * 0.5f || std::fabs(v) > std::fabs(size.y) * 0.5f) return false;
  hit = {this, ray.At(t), t};
  return true;
}

Vec3 BoxCollider2D::WorldCentre() const { return GetObject().WorldMatrix().Point({offset.x, offset.y, 0}); }

Rect2 BoxCollider2D::ViewBounds() const {
  const Affine& m = GetObject().WorldMatrix();
  Vec3 c = m.Point({offset.x, offset.y, 0});
  float sx = std::fabs(size.x), sy = std::fabs(size.y);
  float hx = (std::fabs(m.m[0][0]) * sx + std::fabs(m.m[0][1]) * sy) * 0.5f;
  float hy = (std::fabs(m.m[1][0]) * sx + std::fabs(m.m[1][1]) * sy) * 0.5f;
  return {{c.x - hx, c.y - hy}, {c.x + hx, c.y + hy}};
}

// ---------------------------------------------------------------- BoxCollider

void BoxCollider::FitToSprite() {
  if (size.x != 0 || size.y != 0 || size.z != 0) return;
  SpriteRect r;
  if (SpriteRectOf(GetObject(), r)) {
    size = {r.size.x, r.size.y, 1};
    if (center == Vec3{}) center = {r.centre.x, r.centre.y, 0};
  } else {
    size = {1, 1, 1};
  }
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  if (!ActiveAndEnabled()) return false;
  const Affine& m = GetObject().WorldMatrix();
  Vec3 ax = m.Vector({1, 0, 0}), ay = m.Vector({0, 1, 0}), az = m.Vector({0, 0, 1});
  if (std::fabs(Dot(ax, Cross(ay, az))) < 1e-12f) return false;  // scaled flat: no inside to enter
  // Slabs in the box's own space; the same t measures world distance along the ray.
  Affine inv = m.Inverse();
  Vec3 o = inv.Point(ray.origin) - center, d = inv.Vector(ray.direction);
  float enter = -kNoDistanceLimit, exit = kNoDistanceLimit;
  for (int i = 0; i < 3; ++i) {
    float h = std::fabs(size[i]) * 0.5f;
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h) return false;
      continue;
    }
    float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
  }
  if (enter > exit || enter < 0 || enter > maxDistance) return false;
  hit = {this, ray.At(enter), enter};
  return true;
}

Vec3 BoxCollider::WorldCentre() const { return GetObject().WorldMatrix().Point(center); }

Rect2 BoxCollider::ViewBounds() const {
  const Affine& m = GetObject().WorldMatrix();
  Vec3 c = m.Point(center);
  float h[2] = {0, 0};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) h[r] += std::fabs(m.m[r][k]) * std::fabs(size[k]) * 0.5f;
  return {{c.x - h[0], c.y - h[1]}, {c.x + h[0], c.y + h[1]}};
}

}  // namespace eng
