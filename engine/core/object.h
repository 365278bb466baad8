// Scene objects and components.
//
// [SECTION] Component: the base of every built-in component and every script
// [SECTION] Ref<T>: weak handles to components
// [SECTION] Object: name, tag, active flags, transform, children, components
//
// Objects live in the World's object store and are reached by reference only
// within one handler; fields that keep an object or component across frames hold
// an ObjectRef or a Ref<T>, which read as empty once the thing is destroyed.
// Destruction takes effect at the end of the frame: until then the object is
// whole and can still be found, but a removed component gets no host calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/errors.h"
#include "engine/core/math.h"

namespace eng {

class Object;
class World;
struct TypeInfo;

// [SECTION] Component
class Component {
 public:
  static constexpr bool kIsScript = false;
  virtual ~Component() = default;
  Component() = default;
  // Copies keep scene-set values and run-time fields; the store gives the copy its own identity.
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *owner_; }
  const TypeInfo& Type() const { return *type_; }
  const std::string& TypeName() const;

  bool Enabled() const { return enabled_; }
  // Enabling calls OnEnable (and later Start) while the object is active in the hierarchy.
  void SetEnabled(bool on);
  bool ActiveAndEnabled() const;
  // True from the moment its removal (or its object's destruction) is asked.
  bool Removed() const { return removed_; }
  bool Started() const { return started_; }

  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGen() const { return gen_; }

  // Lifecycle hooks, called by the World only; a type that leaves one alone costs
  // nothing for it (the type table records which hooks a class has).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  // Built-in components release what they hold in the platform (voices, bodies).
  // Called once when the component is removed or its object destroyed; never for scripts' logic.
  virtual void OnRemoved() {}

 private:
  friend class World;
  friend class Object;
  Object* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint32_t slot_ = 0, gen_ = 0;
  bool enabled_ = true;
  bool removed_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool startQueued_ = false;
};

Component* ResolveComponent(uint32_t slot, uint32_t gen);
Object* ResolveObject(ObjectRef r);

// [SECTION] Ref<T>
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) : slot_(c ? c->SlotIndex() : 0), gen_(c ? c->SlotGen() : 0) {}  // NOLINT: implicit on purpose
  T* Get() const { return gen_ ? static_cast<T*>(ResolveComponent(slot_, gen_)) : nullptr; }
  // Throws MissingObject when the component is gone.
  T& operator*() const {
    T* p = Get();
    if (!p) throw MissingObject("component reference is empty");
    return *p;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.gen_ == b.gen_; }
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  uint32_t slot_ = 0, gen_ = 0;
};

// [SECTION] Object
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  ObjectRef Ref() const { return ref_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Deactivating ends the sequences of the scripts below; delayed calls survive.
  void SetActive(bool on);
  bool Persistent() const;
  bool DestroyPending() const { return destroyPending_; }

  // Transform. Rotations are Euler degrees; world values are derived from the parents.
  // The local setters are inline: tweens call them for every object every frame.
  Vec3 LocalPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p) {
    localPos_ = p;
    Touch();
  }
  Vec3 LocalEuler() const { return localEuler_; }
  void SetLocalEuler(Vec3 e) {
    localEuler_ = e;
    Touch();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }
  // The same three, changed in place, for code that writes some coordinates of
  // many objects every frame (tweens): marked changed as by the setters.
  Vec3& EditLocalPosition() {
    Touch();
    return localPos_;
  }
  Vec3& EditLocalEuler() {
    Touch();
    return localEuler_;
  }
  Vec3& EditLocalScale() {
    Touch();
    return localScale_;
  }
  Quat LocalRotation() const { return Quat::Euler(localEuler_); }
  void SetLocalRotation(Quat q) { SetLocalEuler(q.ToEuler()); }
  Vec3 Position() const { return WorldMatrix().t; }
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 Euler() const { return Rotation().ToEuler(); }
  void SetEuler(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 LossyScale() const;
  const Affine& WorldMatrix() const;

  Object* Parent() const { return parent_; }
  // Re-parents; keepWorld keeps the world position, rotation and scale.
  void SetParent(Object* parent, bool keepWorld = true);
  const std::vector<Object*>& Children() const { return children_; }
  int SiblingIndex() const;
  // Direct child by exact name (nullptr when none); FindChild throws MissingObject.
  Object* TryFindChild(const std::string& name) const;
  Object& FindChild(const std::string& name) const;
  std::string Path() const;  // "root/child/grandchild"

  // Components, in the order they were added. Removed ones are skipped.
  template <class T>
  T* TryGet() const;
  template <class T>
  T& Get() const;  // throws MissingObject naming the object and the type
  template <class T>
  std::vector<T*> GetAll() const;
  template <class T>
  T* TryGetInChildren(bool includeInactive = false) const;  // self first, then depth-first
  template <class T>
  T* TryGetInParent() const;  // self first, then up
  template <class T>
  T& Add();
  Component& AddByType(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  Object() = default;
  // A dirty object's children are dirty too, so marking stops at one already marked.
  void Touch() {
    if (!dirty_) MarkDirty();
  }
  void MarkDirty();
  void UpdateActiveInHierarchy(bool parentActive);

  std::string name_, tag_ = "Untagged";
  ObjectRef ref_;
  int scene_ = -1;  // scene generation the object belongs to; -1 while staged
  bool activeSelf_ = true, activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  Vec3 localPos_, localEuler_, localScale_{1, 1, 1};
  mutable Affine world_;
  mutable bool dirty_ = true;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::TryGet() const {
  for (auto& c : components_)
    if (!c->removed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

std::string ComponentNameOf(const std::type_info& t);
// The name scene files use for a component type.
template <class T>
std::string NameOfType() {
  if constexpr (requires { T::TypeName(); })
    return T::TypeName();
  else
    return ComponentNameOf(typeid(T));
}

template <class T>
T& Object::Get() const {
  if (T* t = TryGet<T>()) return *t;
  throw MissingObject("object '" + name_ + "' has no " + NameOfType<T>());
}

template <class T>
std::vector<T*> Object::GetAll() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->removed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::TryGetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = TryGet<T>()) return t;
  for (Object* c : children_)
    if (T* t = c->TryGetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* Object::TryGetInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->TryGet<T>()) return t;
  return nullptr;
}

}  // namespace eng
