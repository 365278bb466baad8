// The physics pass: rigid bodies fall and land, then trigger contacts are found
// and the new ones reported. Also ray casts against the whole scene.
// Depends on core only.
//
// [SECTION] Joining and leaving
// [SECTION] Ray casts
// [SECTION] Rigid bodies
// [SECTION] Trigger contacts
// [SECTION] Frame systems
//
// Design notes
// - Contacts are found after everything moved this frame (scripts, tweens,
//   bodies), on the view plane with depth ignored: the game is flat, and what
//   overlaps on screen is what a child expects to meet.
// - Objects moved by scripts and tweens take part like bodies. Each box is swept
//   from where the last pass saw it to where it is now, so a knife dragged fast
//   across a thin marker still meets it. Physics::Teleport marks a jump as a
//   placement instead.
// - A contact needs at least one trigger; two colliders of one object never meet.
// - A contact is reported once, when it begins, to the scripts of both objects,
//   pairs in the order of the colliders joining; it is forgotten as soon as the
//   two no longer overlap at the end of a frame or either collider stops taking
//   part, so coming back enters again.
// - Broad phase: sort and sweep along x over the swept rectangles. The order is
//   kept from frame to frame; most boxes stand still, so re-sorting is about one
//   pass. Solid boxes are only tested against open triggers.
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/sort.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

SCOOP_REGISTER(RigidBody);

namespace {

Rect2 Union(const Rect2& a, const Rect2& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

bool InSubtree(const Object* o, const Object& root) {
  for (; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

// From the back: a scene is torn down last object first.
template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
  auto it = std::find(v.rbegin(), v.rend(), p);
  if (it != v.rend()) v.erase(std::next(it).base());
}

}  // namespace

std::vector<Ref<Script>> ActiveScripts(const Object& o) {
  std::vector<Ref<Script>> out;
  for (auto& c : o.Components())
    if (c->Type().isScript && c->ActiveAndEnabled()) out.push_back(Ref<Script>(static_cast<Script*>(c.get())));
  return out;
}

// [SECTION] Joining and leaving

void PhysicsWorld::Join(Collider& c) {
  if (c.serial_) return;
  c.serial_ = nextSerial_++;
  c.placed_ = true;  // it appears where it is; there is no way to sweep yet
  colliders.push_back(&c);
  sweepOrder_.push_back(&c);
  resort_ = true;
}

void PhysicsWorld::Leave(Collider& c) {
  if (!c.serial_) return;
  c.serial_ = 0;
  EraseOne(colliders, &c);
  EraseOne(sweepOrder_, &c);
}

void PhysicsWorld::Join(RigidBody& b) {
  if (std::find(bodies.begin(), bodies.end(), &b) == bodies.end()) bodies.push_back(&b);
}

void PhysicsWorld::Leave(RigidBody& b) { EraseOne(bodies, &b); }

void RigidBody::OnEnable() { World::Current().Get<PhysicsWorld>().Join(*this); }
void RigidBody::OnDisable() {
  if (PhysicsWorld* p = World::Current().TryGetService<PhysicsWorld>()) p->Leave(*this);
}
void RigidBody::OnRemoved() {
  if (PhysicsWorld* p = World::Current().TryGetService<PhysicsWorld>()) p->Leave(*this);
}

void Physics::Teleport(Object& o) {
  for (auto& c : o.Components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) World::Current().Get<PhysicsWorld>().Place(*col);
  for (Object* k : o.Children()) Teleport(*k);
}

// [SECTION] Ray casts

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  PhysicsWorld* p = World::Current().TryGetService<PhysicsWorld>();
  if (!p) return false;
  bool found = false;
  for (Collider* c : p->colliders) {
    RaycastHit h;
    if (!c->Raycast(ray, maxDistance, h)) continue;
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  }
  return found;
}

// [SECTION] Rigid bodies

namespace {
constexpr float kSkin = 1e-4f;  // boxes closer than this count as touching

// How far `box` may go by `delta` along `axis` before a solid collider stops it.
// Solids it already overlaps do not hold it, so a piece made inside the machine
// still falls out of it.
float Travel(const std::vector<Collider*>& colliders, const Object& body, const Rect2& box, float delta, int axis) {
  int across = 1 - axis;
  float allowed = delta;
  for (Collider* c : colliders) {
    if (c->isTrigger || InSubtree(&c->GetObject(), body)) continue;
    Rect2 r = c->ViewBounds();
    if (Axis(r.min, across) >= Axis(box.max, across) - kSkin || Axis(r.max, across) <= Axis(box.min, across) + kSkin)
      continue;  // beside the way, not in it
    float gap = delta < 0 ? Axis(box.min, axis) - Axis(r.max, axis) : Axis(r.min, axis) - Axis(box.max, axis);
    if (gap < -kSkin) continue;
    gap = std::max(gap, 0.0f);
    allowed = delta < 0 ? std::max(allowed, -gap) : std::min(allowed, gap);
  }
  return allowed;
}
}  // namespace

void PhysicsWorld::MoveBodies(float dt) {
  for (size_t i = 0; i < bodies.size(); ++i) {
    RigidBody& b = *bodies[i];
    if (b.isKinematic) continue;
    if (b.useGravity) b.velocity.y -= Physics::kGravity * b.gravityScale * dt;
    Vec2 step = b.velocity * dt;
    if (step == Vec2{}) continue;
    Object& o = b.GetObject();
    Collider* own = nullptr;
    for (Collider* c : colliders)
      if (&c->GetObject() == &o && !c->isTrigger) {
        own = c;
        break;
      }
    if (own) {
      // Down (or up) first, then across: a landing piece slides no further sideways than it may.
      Rect2 box = own->ViewBounds();
      float dy = Travel(colliders, o, box, step.y, 1);
      if (dy != step.y) b.velocity.y = 0;
      box.min.y += dy;
      box.max.y += dy;
      float dx = Travel(colliders, o, box, step.x, 0);
      if (dx != step.x) b.velocity.x = 0;
      step = {dx, dy};
    }
    o.SetPosition(o.Position() + Vec3(step));
  }
}

// [SECTION] Trigger contacts

// Do a and b overlap at any moment of this frame? Their relative motion is a
// segment from where a stood against b at the last pass to where it stands now;
// the two meet when that segment enters the rectangle of their summed half sizes.
bool PhysicsWorld::Touch(const Entry& a, const Entry& b) {
  Vec2 ha = a.now.Half(), hb = b.now.Half();
  Vec2 end = a.now.Centre() - b.now.Centre();
  Vec2 d = a.move - b.move;
  Vec2 start = end - d;
  float enter = 0, exit = 1;
  for (int i = 0; i < 2; ++i) {
    float s = Axis(start, i), dd = Axis(d, i), h = Axis(ha, i) + Axis(hb, i);
    if (std::fabs(dd) < 1e-9f) {
      if (!(std::fabs(s) < h)) return false;
      continue;
    }
    float t1 = (-h - s) / dd, t2 = (h - s) / dd;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter >= exit) return false;
  }
  return true;
}

void PhysicsWorld::FindContacts() {
  // Entries in last frame's sweep order, which an insertion sort puts right
  // again in about one pass when little moved; a full sort after colliders
  // joined (a new scene joins them in any order).
  entries_.clear();
  bool anyTrigger = false;
  for (Collider* c : sweepOrder_) {
    Rect2 now = c->ViewBounds();
    Rect2 last = c->placed_ ? now : c->lastBounds_;
    c->placed_ = false;
    c->lastBounds_ = now;
    entries_.push_back(
        {c, &c->GetObject(), now, Union(now, last), now.Centre() - last.Centre(), c->serial_, c->isTrigger});
    anyTrigger = anyTrigger || c->isTrigger;
  }
  auto byLeftEdge = [](const Entry& a, const Entry& b) { return a.swept.min.x < b.swept.min.x; };
  if (resort_) StableSort(entries_, byLeftEdge);
  resort_ = false;
  for (size_t i = 1; i < entries_.size(); ++i) {
    if (!byLeftEdge(entries_[i], entries_[i - 1])) continue;
    Entry e = entries_[i];
    size_t k = i;
    for (; k > 0 && byLeftEdge(e, entries_[k - 1]); --k) entries_[k] = entries_[k - 1];
    entries_[k] = e;
  }
  for (size_t i = 0; i < entries_.size(); ++i) sweepOrder_[i] = entries_[i].collider;

  pairs_.clear();
  if (anyTrigger) {
    // Sweep along x. Only pairs with a trigger count, so a solid box is tested
    // against the open triggers only, and a trigger against everything open.
    activeTriggers_.clear();
    activeSolids_.clear();
    auto against = [&](uint32_t i, std::vector<uint32_t>& open) {
      const Entry& e = entries_[i];
      size_t keep = 0;
      for (uint32_t j : open) {
        const Entry& o = entries_[j];
        if (o.swept.max.x <= e.swept.min.x) continue;  // ended before this one begins: done with it
        open[keep++] = j;
        if (o.swept.max.y <= e.swept.min.y || o.swept.min.y >= e.swept.max.y) continue;
        if (e.object == o.object || !Touch(e, o)) continue;
        uint32_t a = e.serial < o.serial ? i : j, b = a == i ? j : i;
        bool lasting = e.now.min.x < o.now.max.x && o.now.min.x < e.now.max.x && e.now.min.y < o.now.max.y &&
                       o.now.min.y < e.now.max.y;
        pairs_.push_back({(uint64_t(entries_[a].serial) << 32) | entries_[b].serial, a, b, lasting});
      }
      open.resize(keep);
    };
    for (uint32_t i = 0; i < entries_.size(); ++i) {
      against(i, activeTriggers_);
      if (entries_[i].trigger) {
        against(i, activeSolids_);
        activeTriggers_.push_back(i);
      } else {
        activeSolids_.push_back(i);
      }
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  }
  // A contact is new unless the two were still overlapping when the last pass
  // ended. So a lasting contact is reported once, while leaving in one frame and
  // coming back in the next, or a knife crossing a marker again, enters again.
  fresh_.clear();
  size_t k = 0;
  for (const Pair& p : pairs_) {
    while (k < contacts_.size() && contacts_[k] < p.key) ++k;
    if (k == contacts_.size() || contacts_[k] != p.key) fresh_.push_back(p);
  }
  contacts_.clear();
  for (const Pair& p : pairs_)
    if (p.lasting) contacts_.push_back(p.key);
  if (!fresh_.empty()) Report();
}

void PhysicsWorld::Report() {
  // Handlers may disable, remove or add colliders: hold handles, not the scratch
  // lists. A side destroyed by the other's handler still exists until the frame
  // ends, so both sides hear of the contact whatever order they come in; only
  // scripts already removed get no call.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> meet;
  for (const Pair& p : fresh_) meet.push_back({entries_[p.a].collider, entries_[p.b].collider});
  auto tell = [](const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.Get();
    if (!s) return;
    for (const Ref<Script>& r : ActiveScripts(s->GetObject())) {
      Script* script = r.Get();
      Collider* o = other.Get();
      if (!o) return;
      if (!script || !script->ActiveAndEnabled()) continue;
      Guard(script->TypeName(), "OnTriggerEnter", [&] { script->OnTriggerEnter(*o); });
    }
  };
  for (auto& [a, b] : meet) {
    tell(a, b);
    tell(b, a);
  }
}

// [SECTION] Frame systems

static const SystemRegistrar kBodies(Phase::Physics, 10, [](World& w) {
  if (PhysicsWorld* p = w.TryGetService<PhysicsWorld>()) p->MoveBodies(w.GetClock().deltaTime);
});

static const SystemRegistrar kContacts(Phase::Physics, 20, [](World& w) {
  if (PhysicsWorld* p = w.TryGetService<PhysicsWorld>()) p->FindContacts();
});

}  // namespace eng
