// The World: the object store, scenes, lookups, messages, delayed calls,
// sequences and the frame loop. One World is current at a time (tests make
// their own); game code reaches it through the free functions at the bottom.
//
// [SECTION] Frame phases
// [SECTION] World
// [SECTION] Free functions for scripts
//
// One frame, in order (Step):
//   1 Input      platform input becomes this frame's input state; time advances
//   2 Start      second-phase calls for components added since the last frame
//   3 Press      press / drag step / release to the pressed object; UI events
//   4 Update     per-frame hooks
//   5 Sequences  sequences resume, then delayed calls fire
//   6 Animate    tweens, then animations (with their callbacks and events)
//   7 Physics    gravity, contacts, trigger-entered events
//   8 Cleanup    destroyed objects removed; a pending scene load happens
//   9 Render     render list built and handed to the backend; audio voices updated
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/script.h"
#include "engine/core/time.h"

namespace eng {

// [SECTION] Frame phases
enum class Phase { Input = 1, Start, Press, Update, Sequences, Animate, Physics, Cleanup, Render };

// Engine modules join the frame loop from their own files:
//   static const eng::SystemRegistrar reg(eng::Phase::Physics, 10, [](eng::World& w) { ... });
// Lower `order` runs first within a phase. A system keeps its state in a Service
// of the World, never in a capture: it is a plain function.
struct SystemRegistrar {
  SystemRegistrar(Phase phase, int order, void (*fn)(class World&));
};

// Per-World state of an engine module (tween runner, physics, audio mixer...).
struct Service {
  virtual ~Service() = default;
};

struct SceneEntry {
  std::string name;
  std::vector<std::string> aliases;  // other names that load it ("Scene1")
  std::string file;                  // path of its scene file
  bool placeholder = false;
};

struct SeqRoot;
struct DelayedCall {
  Ref<Script> target;
  std::string op;
  double at = 0;
  Arg arg;
};

// [SECTION] World
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World& Current();  // throws std::logic_error when none exists
  static World* TryCurrent();

  // --- Objects
  // A new active object at the root (or under `parent`), part of the current scene.
  Object& Create(const std::string& name, Object* parent = nullptr);
  Object* Get(ObjectRef r) const;  // nullptr once the object is gone
  // The object store as it stands, for a loop that looks up many objects in a
  // row (the tweens' frame) and creates none meanwhile.
  struct ObjectSlot {
    std::unique_ptr<Object> obj;
    uint32_t gen = 0;
  };
  class ObjectLookup {
   public:
    Object* Get(ObjectRef r) const;

   private:
    friend class World;
    ObjectLookup(const ObjectSlot* slots, size_t count) : slots_(slots), count_(count) {}
    const ObjectSlot* slots_;
    size_t count_;
  };
  ObjectLookup Lookup() const { return {objects_.data(), objects_.size()}; }
  Component* GetComponent(uint32_t slot, uint32_t gen) const;
  // Deep copy: children, components and fields; references inside the copied
  // subtree point at the copies. The copy's root is named "<name>(Clone)".
  Object& Instantiate(const Object& tmpl, Vec3 position, Quat rotation, Object* parent = nullptr);
  Object& Instantiate(const Object& tmpl, Object* parent = nullptr);  // template's own world placement
  // Destroys the object and its children at the end of the frame; its scripts get
  // no further calls from now on.
  void Destroy(Object& o);
  void Remove(Component& c);  // same, for one component
  // The object (moved to the root when it is a child) and its children outlive scene loads.
  void MarkPersistent(Object& o);
  // Components added with Object::Add go through here: first phase and enable at once.
  Component& AddComponent(Object& o, std::unique_ptr<Component> c, const TypeInfo& type);

  // --- Lookups among the active objects of the loaded scene and the persistent ones,
  // in hierarchy order.
  Object* TryFind(const std::string& name) const;
  Object& Find(const std::string& name) const;  // throws MissingObject
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  // Visits every object (depth first, hierarchy order); fn returns false to stop.
  // A template, so a lookup in a frame never wraps its visitor in an allocation.
  template <class Fn>
  void ForEach(const Fn& fn, bool includeInactive = true) const {
    for (Object* r : roots_)
      if (!VisitFrom(*r, fn, includeInactive)) return;
  }
  const std::vector<Object*>& Roots() const { return roots_; }

  // --- Named messages: the operation on every script of `o` that has it.
  // Returns false (and logs one line) when no script received it.
  bool SendMessage(Object& o, const std::string& op, const Arg& arg = {});
  // Calls one operation on one component, guarded; false when it has no such operation.
  bool CallOp(Component& c, const std::string& op, const Arg& arg = {});

  // --- Delayed calls and sequences
  void AddDelayedCall(Script& s, const std::string& op, float seconds, Arg arg);
  void CancelDelayedCalls(Script& s, const std::string& op);
  bool HasDelayedCall(const Script& s, const std::string& op) const;
  void StartSequence(Component& owner, Seq seq, const std::string& name);
  void StopSequences(Component& owner);
  void SuspendCurrent(SeqRoot* root, coro::coroutine_handle<> leaf, WakeKind kind, double value,
                      std::function<bool()> until);
  size_t RunningSequences() const;

  // --- Scenes
  // The builder makes a scene's objects from its entry (throws on a bad file);
  // set by engine/data's scene loading.
  using SceneBuilder = std::function<std::vector<Object*>(World&, const SceneEntry&)>;
  void SetScenes(std::vector<SceneEntry> buildOrder, SceneBuilder builder);
  const std::vector<SceneEntry>& BuildOrder() const { return buildOrder_; }
  int SceneIndexOf(const std::string& name) const;  // -1 when unknown
  // Replaces the current scene at the end of the frame. An unknown index or name
  // leaves one log line and the current scene stays.
  void LoadScene(int index);
  void LoadScene(const std::string& name);
  // Performs a pending load now (start-up). Throws SceneError for a bad file.
  void ApplyPendingLoad();
  int CurrentLevelIndex() const { return currentLevel_; }
  std::string CurrentSceneName() const;
  int SceneLoads() const { return sceneGen_; }  // how many scene loads have happened

  // Adds objects built outside the loader (tests, tools) as part of the current scene:
  // first-phase calls for all of them, then second phase next frame.
  void Commit(const std::vector<Object*>& roots);
  // Staged objects exist in the store but are not part of any scene until committed.
  Object& CreateStaged(const std::string& name, Object* parent);
  void DiscardStaged(const std::vector<Object*>& roots);

  // --- Time and the frame loop
  Clock& GetClock() { return clock_; }
  void Step(float realSeconds);  // one whole frame
  // A frame that will not be shown (a replay watched quicker) is played whole
  // but not drawn.
  void SetDrawn(bool drawn) { drawn_ = drawn; }
  bool Drawn() const { return drawn_; }
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  template <class T>
  T& Get() {  // the module's per-World service, made on first use
    auto& p = services_[std::type_index(typeid(T))];
    if (!p) p = std::make_unique<T>();
    return static_cast<T&>(*p);
  }
  template <class T>
  T* TryGetService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  template <class Fn>
  static bool VisitFrom(Object& o, const Fn& fn, bool includeInactive) {
    if (!includeInactive && !o.ActiveInHierarchy()) return true;
    if (!fn(o)) return false;
    for (Object* k : o.Children())
      if (!VisitFrom(*k, fn, includeInactive)) return false;
    return true;
  }

  friend class Object;
  friend class Component;
  Object& NewObject(const std::string& name, Object* parent, bool staged);
  void SetSceneOf(Object& o, int scene);  // the object and everything below it
  void Activate(Object& o);               // hooks for objects that became active in hierarchy
  void ActivateComponent(Component& c);
  void Deactivate(Object& o);
  void OnActiveChanged(Object& o, bool wasActive);
  void ComponentEnabledChanged(Component& c);
  void RunStarts();
  void RunUpdates();
  void RunSequences();
  void RunDelayedCalls();
  void Cleanup();
  void FreeObject(Object* o);  // and everything below it
  void FreeOne(Object* o);     // one object whose children are gone
  void KillSequencesOf(const Component& c);
  void RunPhase(Phase p);
  void ResumeRoot(SeqRoot& r);
  void MarkRemoved(Component& c);

  struct ComponentSlot {
    Component* c = nullptr;
    uint32_t gen = 0;
  };
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<Object*> roots_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> startWaiting_;  // RunStarts' scratch list
  std::vector<Ref<Component>> updatables_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<DelayedCall> delayed_;
  std::vector<std::unique_ptr<SeqRoot>> sequences_;
  std::vector<std::unique_ptr<SeqRoot>> endedSequences_;  // RunSequences' scratch list
  std::vector<SceneEntry> buildOrder_;
  SceneBuilder builder_;
  int currentLevel_ = -1;
  int pendingLevel_ = -1;
  int sceneGen_ = 0;
  bool quit_ = false;
  bool drawn_ = true;
  Clock clock_;
  std::map<std::type_index, std::unique_ptr<Service>> services_;
  World* previous_ = nullptr;
};

// Every slot's generation is 1 or more once it has held an object, so an empty
// reference (generation 0) matches none.
inline Object* World::ObjectLookup::Get(ObjectRef r) const {
  if (r.index >= count_) return nullptr;
  const ObjectSlot& s = slots_[r.index];
  return s.gen == r.gen ? s.obj.get() : nullptr;
}

inline Object* World::Get(ObjectRef r) const { return Lookup().Get(r); }

template <class T>
T* World::FindFirst(bool includeInactive) const {
  T* found = nullptr;
  ForEach(
      [&](Object& o) {
        if (!includeInactive && !o.ActiveInHierarchy()) return true;
        found = o.TryGet<T>();
        return found == nullptr;
      },
      true);
  return found;
}

template <class T>
T& Object::Add() {
  return static_cast<T&>(World::Current().AddComponent(*this, std::unique_ptr<Component>(new T()), TypeOf<T>()));
}

// [SECTION] Free functions for scripts
inline World& W() { return World::Current(); }
inline Object& Find(const std::string& name) { return W().Find(name); }
inline Object* TryFind(const std::string& name) { return W().TryFind(name); }
inline std::vector<Object*> FindAllWithTag(const std::string& tag) { return W().FindAllWithTag(tag); }
template <class T>
T* FindFirst() {
  return W().FindFirst<T>();
}
inline Object* Get(ObjectRef r) { return W().Get(r); }
// The object a reference names; throws MissingObject when it is empty or gone.
Object& Deref(ObjectRef r, const char* what = "object reference");
inline void Destroy(Object& o) { W().Destroy(o); }
inline void Destroy(Component& c) { W().Remove(c); }
inline bool SendMessage(Object& o, const std::string& op, const Arg& arg = {}) { return W().SendMessage(o, op, arg); }
inline void LoadScene(int index) { W().LoadScene(index); }
inline void LoadScene(const std::string& name) { W().LoadScene(name); }
inline int CurrentLevelIndex() { return W().CurrentLevelIndex(); }
inline void DontDestroyOnLoad(Object& o) { W().MarkPersistent(o); }
inline Object& Instantiate(const Object& tmpl, Vec3 pos, Quat rot, Object* parent = nullptr) {
  return W().Instantiate(tmpl, pos, rot, parent);
}

}  // namespace eng
