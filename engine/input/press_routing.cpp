// Press routing: the primary pointer's press goes to the nearest enabled
// collider under it, and that object's scripts get OnPress in the frame the
// pointer goes down, OnDrag in every following frame while it is held (also
// when it does not move) and OnRelease in the frame it lifts. Depends on core,
// the camera and physics.
//
// Design notes
// - One object is held at a time; the drag scripts keep their grab point in
//   one shared place and rely on that.
// - "Nearest" is along the camera's ray. Flat sprites at one depth tie, and
//   then what is drawn in front wins: the higher sorting order, then the later
//   object in hierarchy order, the way the render list draws them.
// - The scripts that got OnPress are the ones that get the drag steps and the
//   release. The press ends quietly, with no release, when its collider is
//   removed, its object destroyed or deactivated, or every one of those scripts
//   removed: a script that takes a dragged piece away does so by removing its
//   drag script. A disabled collider keeps the press going (a door that opens
//   under the finger disables its collider and is still dragged).
// - The overlays and the UI layer run earlier in this phase (engine/core/press_order.h)
//   and claim the presses they take.
#include <algorithm>

#include "engine/core/press_order.h"
#include "engine/core/world.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

constexpr float kTie = 1e-4f;  // hits closer than this along the ray are at one depth

struct HeldPress : Service {
  ObjectRef object;
  Ref<Collider> collider;
  std::vector<Ref<Script>> scripts;  // the ones that got OnPress
  bool held = false;
  void Clear() {
    object = {};
    collider = {};
    scripts.clear();
    held = false;
  }
};

// Sibling positions from the root down; comparing two tells which object comes
// first in hierarchy order.
std::vector<size_t> HierarchyPath(const World& w, const Object& o) {
  std::vector<size_t> path;
  const Object* x = &o;
  for (; x->Parent(); x = x->Parent()) path.push_back(size_t(x->SiblingIndex()));
  const auto& roots = w.Roots();
  path.push_back(size_t(std::find(roots.begin(), roots.end(), x) - roots.begin()));
  std::reverse(path.begin(), path.end());
  return path;
}

Collider* Pick(const World& w, PhysicsWorld& physics, const Ray& ray) {
  Collider* best = nullptr;
  float bestDistance = 0;
  int bestOrder = 0;
  for (Collider* c : physics.colliders) {
    RaycastHit hit;
    if (!c->Raycast(ray, kNoDistanceLimit, hit)) continue;
    int order = HookedSortingOrder(c->GetObject());
    if (best) {
      if (hit.distance > bestDistance + kTie) continue;
      if (hit.distance >= bestDistance - kTie) {
        if (order < bestOrder) continue;
        if (order == bestOrder && HierarchyPath(w, c->GetObject()) <= HierarchyPath(w, best->GetObject())) continue;
      }
    }
    best = c;
    bestDistance = hit.distance;
    bestOrder = order;
  }
  return best;
}

void Call(const std::vector<Ref<Script>>& scripts, void (Script::*hook)(), const char* what) {
  for (const Ref<Script>& r : scripts) {
    Script* s = r.Get();
    if (!s || !s->ActiveAndEnabled()) continue;
    Guard(s->TypeName(), what, [&] { (s->*hook)(); });
  }
}

bool StillHeld(World& w, HeldPress& p) {
  p.scripts.erase(std::remove_if(p.scripts.begin(), p.scripts.end(),
                                 [](const Ref<Script>& r) {
                                   Script* s = r.Get();
                                   return !s || s->Removed();
                                 }),
                  p.scripts.end());
  Object* o = w.Get(p.object);
  Collider* c = p.collider.Get();
  return o && !o->DestroyPending() && o->ActiveInHierarchy() && c && !c->Removed() && !p.scripts.empty();
}

void RoutePress(World& w) {
  HeldPress& p = w.Get<HeldPress>();
  if (p.held) {
    if (!StillHeld(w, p)) {
      p.Clear();
    } else if (Input::MouseHeld()) {
      Call(p.scripts, &Script::OnDrag, "OnDrag");
    } else {
      std::vector<Ref<Script>> scripts = std::move(p.scripts);
      ObjectRef released = p.object;
      p.Clear();
      Call(scripts, &Script::OnRelease, "OnRelease");
      // Where the release step puts its object is a placement: a knife that
      // jumps back to where its stroke began cuts nothing on the way.
      if (Object* o = w.Get(released)) Physics::Teleport(*o);
    }
  }
  if (p.held || !Input::MouseDown() || Input::PressClaimed()) return;
  PhysicsWorld* physics = w.TryGetService<PhysicsWorld>();
  if (!physics) return;
  Collider* c = Pick(w, *physics, Camera::Main().ScreenRay(Input::MousePosition()));
  if (!c) return;
  Object& o = c->GetObject();
  p.held = true;
  p.object = o.Ref();
  p.collider = c;
  p.scripts = ActiveScripts(o);
  Call(p.scripts, &Script::OnPress, "OnPress");
}

const SystemRegistrar kPressRouting(Phase::Press, OrderOf(PressOrder::Colliders), RoutePress);

}  // namespace

}  // namespace eng
