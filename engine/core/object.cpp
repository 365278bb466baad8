// Scene objects: active flags, the transform hierarchy and component lookups.
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

const std::string& Component::TypeName() const { return type_->name; }

// The flag is stored in any case, but the world hears of a change only while the component has an
// owner and is not removed.
void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_ && !removed_) World::Current().ComponentEnabledChanged(*this);
}

bool Component::ActiveAndEnabled() const { return enabled_ && !removed_ && owner_ && owner_->ActiveInHierarchy(); }

// TryCurrent lets a handle be resolved when no world exists: the answer is then null.
Component* ResolveComponent(uint32_t slot, uint32_t gen) {
  World* w = World::TryCurrent();
  return w ? w->GetComponent(slot, gen) : nullptr;
}

Object* ResolveObject(ObjectRef r) {
  World* w = World::TryCurrent();
  return w ? w->Get(r) : nullptr;
}

Object::~Object() = default;

// Whether the object is really active also depends on its ancestors. Under an inactive parent
// SetActive(true) leaves activeInHierarchy_ false, and the world gets the former value in `was` to
// compare.
void Object::SetActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = activeInHierarchy_;
  activeSelf_ = on;
  if (scene_ < 0) return;  // staged objects get their hooks when committed
  // The whole subtree has its new flags before the world is told.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  World::Current().OnActiveChanged(*this, was);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (Object* c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Only the root's flag counts, whatever the objects below it hold.
bool Object::Persistent() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void Object::MarkDirty() {
  // Stopping here is sound because below a dirty object everything is dirty already: WorldMatrix
  // cleans the parents before the child. Code that clears dirty_ must keep that order.
  if (dirty_) return;
  dirty_ = true;
  for (Object* c : children_) c->MarkDirty();
}

const Affine& Object::WorldMatrix() const {
  if (dirty_) {
    Affine local = Affine::TRS(localPos_, Quat::Euler(localEuler_), localScale_);
    world_ = parent_ ? parent_->WorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

// The parent's inverse matrix turns the world point into a local one.
void Object::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Point(p) : p); }

Quat Object::Rotation() const {
  Quat q = LocalRotation();
  for (const Object* o = parent_; o; o = o->parent_) q = o->LocalRotation() * q;
  return q;
}

// World rotation is parent * local, so local is inverse(parent) * world.
void Object::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q); }

// Multiplies the scales axis by axis and ignores the rotations between them.
Vec3 Object::LossyScale() const {
  Vec3 s = localScale_;
  for (const Object* o = parent_; o; o = o->parent_) s = eng::Scale(s, o->localScale_);
  return s;
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so an object cannot become its own parent either.
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // never under its own child
  // The world pose must be taken before parent_ changes, since it is computed through the old
  // ancestors.
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();
  World& w = World::Current();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else if (scene_ >= 0) {
    w.roots_.erase(std::remove(w.roots_.begin(), w.roots_.end(), this), w.roots_.end());
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // From here on the root decides; the flag does not come back when the object is detached
    // later.
    persistent_ = false;
  } else if (scene_ >= 0) {
    w.roots_.push_back(this);
  }
  if (keepWorld) {
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 3 needs a local 2; a parent scale of 0 gives 0
    // instead of infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    MarkDirty();
    dirty_ = true;
    SetRotation(rot);
    SetPosition(pos);
  }
  // Even with unchanged local values the cached matrices of the subtree belong to the old parent.
  MarkDirty();
  dirty_ = true;
  if (scene_ >= 0) {
    bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    // Moving between two active parents changes nothing here, so the world is not called.
    if (was != activeInHierarchy_) w.OnActiveChanged(*this, was);
  }
}

int Object::SiblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : World::Current().Roots();
  auto it = std::find(sib.begin(), sib.end(), this);
  // -1 when the list does not hold the object, as for a parentless one that is not among the
  // world's roots.
  return it == sib.end() ? -1 : int(it - sib.begin());
}

// Looks at direct children only; among equal names the first in sibling order wins.
Object* Object::TryFindChild(const std::string& name) const {
  for (Object* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Object& Object::FindChild(const std::string& name) const {
  if (Object* c = TryFindChild(name)) return *c;
  throw MissingObject("object '" + name_ + "' has no child '" + name + "'");
}

std::string Object::Path() const {
  // Built from the root down in one pass, so a deep hierarchy costs no stack.
  std::vector<const Object*> chain;
  size_t length = 0;
  for (const Object* o = this; o; o = o->parent_) {
    chain.push_back(o);
    length += o->name_.size() + 1;
  }
  std::string path;
  path.reserve(length);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // The second test keeps the slash after a root with an empty name: its child "a" has the path
    // "/a".
    if (!path.empty() || it != chain.rbegin()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

Component& Object::AddByType(const TypeInfo& type) { return World::Current().AddComponent(*this, type.make(), type); }

}  // namespace eng
