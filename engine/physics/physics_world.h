// Internal: the per-World physics state. Only engine/physics, the press routing,
// tests and benchmarks include this; scripts use physics.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace eng {

// The object's scripts that may get calls now (active and enabled), as handles:
// a handler may remove any of them while the others are being called.
std::vector<Ref<Script>> ActiveScripts(const Object& o);

struct PhysicsWorld : Service {
  // Colliders and bodies taking part: active and enabled, in the order they joined.
  std::vector<Collider*> colliders;
  std::vector<RigidBody*> bodies;

  void Join(Collider& c);
  void Leave(Collider& c);
  void Join(RigidBody& b);
  void Leave(RigidBody& b);
  void Place(Collider& c) { c.placed_ = true; }

  // Gravity and velocity, each dynamic body stopped by the solid colliders in its way.
  void MoveBodies(float dt);
  // Finds this frame's trigger contacts and reports the new ones.
  void FindContacts();

  size_t ContactCount() const { return contacts_.size(); }

 private:
  struct Entry {
    Collider* collider;
    const Object* object;
    Rect2 now, swept;  // this frame's bounds, and the bounds of the whole way from the last pass
    Vec2 move;         // centre's motion since the last pass
    uint32_t serial;
    bool trigger;
  };
  struct Pair {
    uint64_t key;   // lower serial in the high half: the same contact has the same key every frame
    uint32_t a, b;  // entries, a joined first
    bool lasting;   // still overlapping where the two stand at the end of the frame
  };
  static bool Touch(const Entry& a, const Entry& b);
  void Report();

  uint32_t nextSerial_ = 1;
  std::vector<uint64_t> contacts_;     // sorted keys of the pairs left overlapping by the last pass
  std::vector<Collider*> sweepOrder_;  // the colliders by the left edge of their swept bounds, last pass
  bool resort_ = false;                // colliders joined since
  std::vector<Entry> entries_;         // scratch from here on, kept to save allocations
  std::vector<uint32_t> activeTriggers_, activeSolids_;
  std::vector<Pair> pairs_;
  std::vector<Pair> fresh_;
};

}  // namespace eng
