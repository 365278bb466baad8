// Box colliders: what a press lands on, what a ray cast hits, and what meets a
// trigger. Depends on core only; the sprite renderer tells us about sprites
// through the two hooks at the bottom, so physics never includes media.
//
// [SECTION] Collider: the base of both boxes
// [SECTION] BoxCollider2D: a rectangle on the view plane
// [SECTION] BoxCollider: a box with depth
// [SECTION] Hooks that media installs
//
// Scene files:
//   {"type": "BoxCollider2D", "size": [1.2, 0.8], "offset": [0, 0.1], "isTrigger": true, "enabled": false}
//   {"type": "BoxCollider", "size": [1, 1, 0.2], "center": [0, 0, 0]}
// A box whose size is left out (or zero) takes the size and centre of its
// object's sprite when it wakes, else 1 x 1 (depth 1): that is how the push
// button's added collider fits the button's picture.
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/physics/ray.h"

namespace eng {

// A world-aligned rectangle on the view plane (x, y).
struct Rect2 {
  Vec2 min, max;
  Vec2 Centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  Vec2 Half() const { return {(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}; }
};

// [SECTION] Collider
class Collider : public Component {
 public:
  Collider() = default;
  // A copy joins physics as a collider of its own, with no contacts of the original's.
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger) {}

  // A trigger reports contacts and never stops a falling body.
  bool isTrigger = false;

  // Ray cast against this collider alone, as far as maxDistance. False when the
  // collider is disabled or its object inactive, when the ray misses, and when
  // the ray starts inside a box (it sees no surface to hit).
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;
  // The box's centre in world space.
  virtual Vec3 WorldCentre() const = 0;
  // The world-aligned rectangle on the view plane that holds the (possibly
  // turned) box; contacts and landings are tested with it, depth ignored.
  virtual Rect2 ViewBounds() const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

 protected:
  // Fills a size left at zero from the sprite (or 1 x 1).
  virtual void FitToSprite() = 0;

 private:
  friend struct PhysicsWorld;
  // Contact bookkeeping, kept by the physics pass.
  uint32_t serial_ = 0;  // 0 while not taking part; a new number each time it joins
  Rect2 lastBounds_;     // where the last pass saw it
  bool placed_ = false;  // the next pass takes its place as is, without sweeping the way there
};

// [SECTION] BoxCollider2D
class BoxCollider2D : public Collider {
  SCOOP_TYPE(BoxCollider2D)
 public:
  Vec2 size;    // local units; zero means "fit the sprite"
  Vec2 offset;  // centre of the rectangle in local units

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  Vec3 WorldCentre() const override;
  Rect2 ViewBounds() const override;

  static void Reflect(Reflector<BoxCollider2D>& r) {
    r.Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset)
        .Field<bool>("isTrigger", &BoxCollider2D::isTrigger);
  }

 protected:
  void FitToSprite() override;
};

// [SECTION] BoxCollider
class BoxCollider : public Collider {
  SCOOP_TYPE(BoxCollider)
 public:
  Vec3 size;    // local units; zero means "fit the sprite" (depth 1)
  Vec3 center;  // local units

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  Vec3 WorldCentre() const override;
  Rect2 ViewBounds() const override;

  static void Reflect(Reflector<BoxCollider>& r) {
    r.Field("size", &BoxCollider::size)
        .Field("center", &BoxCollider::center)
        .Field<bool>("isTrigger", &BoxCollider::isTrigger);
  }

 protected:
  void FitToSprite() override;
};

// The world-space centre of the object's first enabled collider; false when it
// has none. The replay tool and the test player tap objects by name with it.
bool ColliderCentre(const Object& o, Vec3& out);

// [SECTION] Hooks that media installs
// The local rectangle of the object's sprite (centre and size, before the
// object's scale); false when the object shows no sprite.
struct SpriteRect {
  Vec2 centre;
  Vec2 size{1, 1};
};
using SpriteRectHook = bool (*)(const Object& o, SpriteRect& out);
// The object's sorting order (higher draws in front); 0 for objects without a sprite.
using SortingOrderHook = int (*)(const Object& o);

// Each returns the hook it replaces, so a test can put it back.
SpriteRectHook SetSpriteRectHook(SpriteRectHook hook);
SortingOrderHook SetSortingOrderHook(SortingOrderHook hook);
bool SpriteRectOf(const Object& o, SpriteRect& out);
int HookedSortingOrder(const Object& o);

}  // namespace eng
