// The World: object store, lifecycle hooks, lookups, messages, delayed calls,
// sequences, scene loading and the frame loop.
//
// Design notes
// - Objects and components live in slot arrays with generations, so a handle to
//   something destroyed reads as empty instead of pointing at freed memory.
// - Destruction is asked at any time and carried out in the Cleanup phase: a
//   handler that destroys an object can still read it until its frame ends.
// - A scene is built "staged" (in the store, invisible, no hooks) and committed
//   only when the whole file read cleanly, so a half-built scene never runs and
//   a bad file leaves the current scene in place.
// - Every call into game code goes through Guard(): a missing object ends that
//   one handler with a log line and the frame goes on.
#include "engine/core/world.h"

#include <time.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/sort.h"
#include "engine/core/trace.h"

namespace eng {

namespace {
// The newest World is the current one. Each World remembers the one before it and puts it back
// when destroyed, so Worlds must be destroyed in the reverse order of their creation.
World* gCurrent = nullptr;

struct SystemEntry {
  Phase phase;
  int order;
  void (*fn)(World&);
};
// A local static, because registrars that are globals in other files may run before the globals of
// this one are initialised.
std::vector<SystemEntry>& Systems() {
  static std::vector<SystemEntry> s;
  return s;
}
}  // namespace

SystemRegistrar::SystemRegistrar(Phase phase, int order, void (*fn)(World&)) {
  Systems().push_back({phase, order, fn});
}

// One entry for each started sequence. `top` is the outermost coroutine, whose frame the World
// must destroy; `leaf` is the innermost one now waiting, the handle to resume. If A awaits B and B
// waits, top is A and leaf is B. `done` asks for the entry to be swept, and `running` holds that
// off while its code is on the stack.
struct SeqRoot {
  Ref<Component> owner;
  std::string name;
  Seq::Handle top;
  coro::coroutine_handle<> leaf;
  WakeKind kind = WakeKind::NextFrame;
  double wakeAt = 0;
  std::function<bool()> until;
  uint64_t suspendFrame = 0;
  bool running = false;
  bool done = false;
};

World::World() : previous_(gCurrent) {
  gCurrent = this;
  objects_.push_back({});  // slot 0 is never used: a zero handle is empty
  components_.push_back({});
  endedSequences_.reserve(16);  // so the frame the first sequences end in allocates nothing either
}

World::~World() {
  // Coroutine frames go first, while the objects their locals may refer to still exist. Destroying
  // the top frame also destroys the sequences it is awaiting, since their Seq values live in it.
  for (auto& r : sequences_)
    if (r->top) r->top.destroy();
  sequences_.clear();
  // Children before parents; built-in components release their platform resources.
  for (size_t i = objects_.size(); i-- > 1;)
    if (objects_[i].obj && !objects_[i].obj->parent_) FreeObject(objects_[i].obj.get());
  // Services outlive the objects, so an OnRemoved hook can still use them. For the same reason
  // gCurrent changes last: hooks run from here still find this World.
  services_.clear();
  gCurrent = previous_;
}

World& World::Current() {
  if (!gCurrent) throw std::logic_error("no World exists");
  return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

// ---------------------------------------------------------------- objects

Object& World::NewObject(const std::string& name, Object* parent, bool staged) {
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = uint32_t(objects_.size());
    objects_.push_back({});
  }
  ObjectSlot& slot = objects_[index];
  // A higher generation at each filling of the slot makes handles to its previous occupant stop
  // matching.
  slot.gen++;
  slot.obj.reset(new Object());
  Object& o = *slot.obj;
  o.name_ = name;
  o.ref_ = {index, slot.gen};
  o.parent_ = parent;
  // A child takes its parent's scene. A staged root gets no scene and no place in roots_, so it
  // and the children made under it stay inactive, and their components get no hooks, until it is
  // committed.
  if (parent) {
    parent->children_.push_back(&o);
    o.scene_ = parent->scene_;
  } else if (!staged) {
    roots_.push_back(&o);
    o.scene_ = sceneGen_;
  }
  if (o.scene_ >= 0) o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  return o;
}

Object& World::Create(const std::string& name, Object* parent) { return NewObject(name, parent, false); }

Object& World::CreateStaged(const std::string& name, Object* parent) { return NewObject(name, parent, true); }

Component* World::GetComponent(uint32_t slot, uint32_t gen) const {
  // The generation rises only when a slot is filled again, so after a component is freed its
  // handle still matches; the null pointer left in the slot is what makes it read as empty.
  if (!gen || slot >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[slot];
  return s.gen == gen ? s.c : nullptr;
}

Component& World::AddComponent(Object& o, std::unique_ptr<Component> c, const TypeInfo& type) {
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = uint32_t(components_.size());
    components_.push_back({});
  }
  ComponentSlot& slot = components_[index];
  slot.gen++;
  slot.c = c.get();
  c->owner_ = &o;
  c->type_ = &type;
  c->slot_ = index;
  c->gen_ = slot.gen;
  // Taken before the move below empties `c`. The component itself stays at the same address.
  Component& ref = *c;
  o.components_.push_back(std::move(c));
  // Listed by handle rather than pointer: a freed component then reads as empty, and RunUpdates
  // drops it.
  if (type.hasUpdate) updatables_.push_back(Ref<Component>(&ref));
  // On an active object Awake and OnEnable run before this call returns; on a staged one they wait
  // until the object is activated.
  if (o.scene_ >= 0 && o.activeInHierarchy_) ActivateComponent(ref);
  return ref;
}

// Brings a component as far as its state allows: Awake once, even when disabled, then OnEnable if
// enabled, then a place in the Start queue. Each flag is set before its hook runs, so a hook that
// leads back here is not called again.
void World::ActivateComponent(Component& c) {
  const std::string& who = c.type_->name;
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(who, "Awake", [&] { c.Awake(); });
  }
  // Awake may have removed the component or deactivated its object, and then nothing more is due.
  if (c.removed_ || !c.owner_->activeInHierarchy_) return;
  if (c.enabled_ && !c.onEnableCalled_) {
    c.onEnableCalled_ = true;
    Guard(who, "OnEnable", [&] { c.OnEnable(); });
  }
  // A disabled component is queued too; RunStarts keeps it waiting until it is enabled.
  if (!c.started_ && !c.startQueued_ && !c.removed_) {
    c.startQueued_ = true;
    pendingStart_.push_back(Ref<Component>(&c));
  }
}

void World::Activate(Object& o) {
  // Walked by index with the size read anew, because a hook may add components and make the list
  // reallocate.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.removed_ && o.activeInHierarchy_) ActivateComponent(c);
  }
  // A copy, because hooks may move children about. The pointers stay good, as a destroyed child is
  // freed only in Cleanup, and each child is checked again before it is activated.
  std::vector<Object*> kids = o.children_;
  for (Object* k : kids)
    if (k->activeInHierarchy_ && k->parent_ == &o) Activate(*k);
}

void World::Deactivate(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.removed_) continue;
    // Sequences end before OnDisable runs, and they end even for a component that was never
    // enabled.
    KillSequencesOf(c);
    if (c.onEnableCalled_) {
      c.onEnableCalled_ = false;
      Guard(c.type_->name, "OnDisable", [&] { c.OnDisable(); });
    }
  }
  std::vector<Object*> kids = o.children_;
  // The whole branch already reads as inactive here, so activeSelf_ picks out the children that
  // were active until now; one switched off by itself has had its OnDisable already.
  for (Object* k : kids)
    if (k->activeSelf_ && k->parent_ == &o) Deactivate(*k);
}

void World::OnActiveChanged(Object& o, bool wasActive) {
  if (o.activeInHierarchy_ && !wasActive)
    Activate(o);
  else if (!o.activeInHierarchy_ && wasActive)
    Deactivate(o);
}

void World::ComponentEnabledChanged(Component& c) {
  // Nothing to do on an inactive or staged object: Activate reads enabled_ when its turn comes.
  // Disabling a component calls OnDisable but leaves its sequences running.
  if (!c.owner_->activeInHierarchy_ || c.owner_->scene_ < 0) return;
  if (c.enabled_) {
    ActivateComponent(c);
  } else if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    Guard(c.type_->name, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::MarkRemoved(Component& c) {
  if (c.removed_) return;
  // Set before the hook, so removing the component again from within OnRemoved does nothing. Its
  // memory stays until Cleanup.
  c.removed_ = true;
  KillSequencesOf(c);
  Guard(c.type_->name, "OnRemoved", [&] { c.OnRemoved(); });
}

void World::Remove(Component& c) {
  if (c.removed_) return;
  MarkRemoved(c);
  destroyQueue_.push_back(c.owner_->ref_);  // the owner is swept for removed components
}

void World::Destroy(Object& o) {
  if (o.destroyPending_) return;
  // Marks the whole branch and runs its OnRemoved hooks at once, but only the top is queued, since
  // FreeObject takes the children with it. A child queued by an earlier Destroy is then an empty
  // handle when Cleanup reaches it.
  std::function<void(Object&)> mark = [&](Object& x) {
    x.destroyPending_ = true;
    for (auto& c : x.components_) MarkRemoved(*c);
    for (Object* k : x.children_) mark(*k);
  };
  mark(o);
  destroyQueue_.push_back(o.ref_);
}

void World::FreeObject(Object* top) {
  // Children before parents, walked without recursion: a deep hierarchy costs no stack.
  std::vector<Object*> stack{top};
  // For A holding B holding C, the stack grows to A, B, C and C is freed first. FreeOne takes C
  // out of B's list, which is what lets B be seen as childless on the next turn.
  while (!stack.empty()) {
    Object* o = stack.back();
    if (!o->children_.empty()) {
      stack.push_back(o->children_.back());
      continue;
    }
    stack.pop_back();
    FreeOne(o);
  }
}

void World::FreeOne(Object* o) {
  for (auto& c : o->components_) {
    // A component that did not go through MarkRemoved still gets its OnRemoved, as happens in
    // ~World, which frees objects without Destroy. This must come before the slot is cleared,
    // because KillSequencesOf finds sequences through the owner's handle.
    if (!c->removed_) {
      c->removed_ = true;
      KillSequencesOf(*c);
      Guard(c->type_->name, "OnRemoved", [&] { c->OnRemoved(); });
    }
    ComponentSlot& s = components_[c->slot_];
    s.c = nullptr;
    freeComponents_.push_back(c->slot_);
  }
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), o));
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  }
  // Copied out first, because the reset below deletes the object.
  uint32_t index = o->ref_.index;
  objects_[index].obj.reset();
  freeObjects_.push_back(index);
}

void World::MarkPersistent(Object& o) {
  // A scene change looks for persistent_ on roots only, so a child has to become a root to be
  // kept.
  if (o.parent_) o.SetParent(nullptr, true);
  o.persistent_ = true;
}

Object& World::Instantiate(const Object& tmpl, Object* parent) {
  return Instantiate(tmpl, tmpl.Position(), tmpl.Rotation(), parent);
}

Object& World::Instantiate(const Object& tmpl, Vec3 position, Quat rotation, Object* parent) {
  // The copy is made staged, its references are redirected, and only then is it placed and
  // activated, so no hook sees it half made.
  RefRemap remap;
  std::function<Object&(const Object&, Object*)> copy = [&](const Object& src, Object* dstParent) -> Object& {
    Object& dst = NewObject(src.name_, dstParent, true);
    dst.tag_ = src.tag_;
    dst.activeSelf_ = src.activeSelf_;
    dst.localPos_ = src.localPos_;
    dst.localEuler_ = src.localEuler_;
    dst.localScale_ = src.localScale_;
    remap.objects.push_back({src.ref_, dst.ref_});
    for (auto& c : src.components_) {
      if (c->removed_) continue;
      Component& nc = AddComponent(dst, c->type_->clone(*c), *c->type_);
      remap.components.push_back({c.get(), &nc});
    }
    for (Object* k : src.children_)
      if (!k->destroyPending_) copy(*k, &dst);
    return dst;
  };
  Object& root = copy(tmpl, nullptr);
  // A second pass, after the whole branch is copied, because a field may refer to an object that
  // is copied later than its own.
  for (auto& [from, to] : remap.components)
    for (auto& f : to->type_->fields)
      if (f.remap) f.Remap(*to, remap);

  // Only the root is renamed; the children keep the template's names.
  root.name_ += "(Clone)";
  int scene = parent ? parent->scene_ : sceneGen_;
  SetSceneOf(root, scene);
  root.parent_ = parent;
  if (parent)
    parent->children_.push_back(&root);
  else
    roots_.push_back(&root);
  root.MarkDirty();
  root.dirty_ = true;
  root.SetPosition(position);
  root.SetRotation(rotation);
  // Activation comes last, so Awake already sees the final parent, position and rotation.
  root.UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  if (root.activeInHierarchy_) Activate(root);
  return root;
}

void World::SetSceneOf(Object& o, int scene) {
  o.scene_ = scene;
  for (Object* k : o.children_) SetSceneOf(*k, scene);
}

void World::Commit(const std::vector<Object*>& roots) {
  // Two passes: every root is in roots_ with its active state set before the first Awake runs. The
  // second pass checks each root again, since a hook may have deactivated or destroyed one still
  // to come.
  for (Object* r : roots) {
    SetSceneOf(*r, sceneGen_);
    r->parent_ = nullptr;
    roots_.push_back(r);
    r->UpdateActiveInHierarchy(true);
  }
  for (Object* r : roots)
    if (r->activeInHierarchy_ && !r->destroyPending_) Activate(*r);
}

void World::DiscardStaged(const std::vector<Object*>& roots) {
  for (Object* r : roots) {
    // Staged objects had no Awake, so they go without OnRemoved. Each call takes its object out of
    // the parent's list, which is what ends the loop over the children.
    std::function<void(Object&)> drop = [&](Object& x) {
      while (!x.children_.empty()) {
        Object* k = x.children_.back();
        drop(*k);
      }
      for (auto& c : x.components_) {
        c->removed_ = true;
        components_[c->slot_].c = nullptr;
        freeComponents_.push_back(c->slot_);
      }
      if (x.parent_) {
        auto& sib = x.parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &x));
      }
      uint32_t index = x.ref_.index;
      objects_[index].obj.reset();
      freeObjects_.push_back(index);
    };
    drop(*r);
  }
}

// ---------------------------------------------------------------- lookups

Object* World::TryFind(const std::string& name) const {
  Object* found = nullptr;
  ForEach(
      [&](Object& o) {
        // Returning false ends the walk, so when several objects share the name the first one
        // visited is returned.
        if (o.name_ == name) found = &o;
        return found == nullptr;
      },
      false);
  return found;
}

Object& World::Find(const std::string& name) const {
  if (Object* o = TryFind(name)) return *o;
  throw MissingObject("no active object named '" + name + "'");
}

std::vector<Object*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  ForEach(
      [&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
      },
      false);
  return out;
}

Object& Deref(ObjectRef r, const char* what) {
  // `what` names the reference in the message: "target" gives "target is empty". Thrown inside a
  // handler, MissingObject ends just that handler.
  if (Object* o = World::Current().Get(r)) return *o;
  throw MissingObject(std::string(what) + " is empty");
}

// ---------------------------------------------------------------- messages

bool World::CallOp(Component& c, const std::string& op, const Arg& arg) {
  const OpInfo* info = c.type_->FindOp(op);
  // The result tells whether the operation exists, not whether it succeeded: a handler that failed
  // inside Guard still gives true.
  if (!info) return false;
  Guard(c.type_->name, op, [&] { info->Call(c, arg); });
  return true;
}

bool World::SendMessage(Object& o, const std::string& op, const Arg& arg) {
  // Every script on the object that has the operation gets the message, including one added by an
  // earlier receiver, because the size is read anew each turn.
  bool received = false;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.removed_ || !c.type_->isScript) continue;
    if (CallOp(c, op, arg)) received = true;
  }
  if (!received) Log("message '" + op + "' has no receiver on object '" + o.name_ + "'");
  return received;
}

// ---------------------------------------------------------------- delayed calls

void World::AddDelayedCall(Script& s, const std::string& op, float seconds, Arg arg) {
  // A negative delay counts as 0, which makes the call due at the next RunDelayedCalls.
  delayed_.push_back({Ref<Script>(&s), op, clock_.gameTime + std::max(0.0f, seconds), std::move(arg)});
}

// An empty `op` cancels every waiting call of this script; HasDelayedCall reads an empty name the
// same way.
void World::CancelDelayedCalls(Script& s, const std::string& op) {
  Ref<Script> r(&s);
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [&](const DelayedCall& d) { return d.target == r && (op.empty() || d.op == op); }),
                 delayed_.end());
}

bool World::HasDelayedCall(const Script& s, const std::string& op) const {
  for (auto& d : delayed_)
    if (d.target.Get() == &s && (op.empty() || d.op == op)) return true;
  return false;
}

void World::RunDelayedCalls() {
  // Allows for rounding in the summed clock: a call due at 1.0 fires at 0.99999995 instead of a
  // frame later.
  constexpr double kEps = 1e-7;
  // Due calls fire in due order; calls added while firing wait for their own time.
  std::vector<DelayedCall> due;
  size_t kept = 0;
  // Closes the gaps in place. With one due call followed by two later ones, those two move to
  // places 0 and 1 and the erase below drops place 2. The index test avoids moving a call onto
  // itself.
  for (size_t i = 0; i < delayed_.size(); ++i) {
    if (delayed_[i].at <= clock_.gameTime + kEps)
      due.push_back(std::move(delayed_[i]));
    else if (kept++ != i)
      delayed_[kept - 1] = std::move(delayed_[i]);
  }
  delayed_.erase(delayed_.begin() + std::ptrdiff_t(kept), delayed_.end());
  // The sort is stable, so calls due at the same moment fire in the order they were added.
  StableSort(due, [](const DelayedCall& a, const DelayedCall& b) { return a.at < b.at; });
  for (auto& d : due) {
    // Looked up just before each call, because an earlier one may have removed the script.
    Script* s = d.target.Get();
    if (!s || s->Removed()) continue;
    if (!CallOp(*s, d.op, d.arg)) Log("delayed call '" + d.op + "' has no operation on " + s->TypeName());
  }
}

// ---------------------------------------------------------------- sequences

void World::StartSequence(Component& owner, Seq seq, const std::string& name) {
  // The coroutine frame is now owned here: it is either destroyed below or kept as the entry's
  // `top` until the sweep.
  Seq::Handle h = seq.Release();
  if (!h) return;
  if (owner.removed_ || !owner.owner_->activeInHierarchy_) {
    Log("sequence '" + name + "' of " + owner.type_->name + " not started: its object is inactive");
    h.destroy();
    return;
  }
  auto root = std::make_unique<SeqRoot>();
  root->owner = Ref<Component>(&owner);
  root->name = name;
  root->top = h;
  root->leaf = h;
  // Waits find their entry through the promise, and an awaited sequence copies this pointer from
  // its awaiter, so it must be set before the first resume.
  h.promise().root = root.get();
  // The entry lives on the heap, so this reference holds even if the sequence starts others and
  // sequences_ grows.
  SeqRoot& r = *root;
  sequences_.push_back(std::move(root));
  ResumeRoot(r);
}

void World::ResumeRoot(SeqRoot& r) {
  coro::coroutine_handle<> h = r.leaf;
  // Emptied before resuming; a new wait fills it again through SuspendCurrent. If it is still
  // empty afterwards and the top has not ended, nothing is left to resume.
  r.leaf = {};
  r.running = true;
  h.resume();
  r.running = false;
  if (r.top.done()) {
    r.done = true;
    // An exception leaving the coroutine is stored in its promise. One from an awaited sequence is
    // thrown again in its awaiter, so it arrives here unless something on the way catches it.
    if (auto err = r.top.promise().error) {
      Component* c = r.owner.Get();
      std::string who = c ? c->type_->name : "sequence";
      try {
        std::rethrow_exception(err);
      } catch (const MissingObject& e) {
        ReportHandlerFailure(who, r.name, e, true);
      } catch (const std::exception& e) {
        ReportHandlerFailure(who, r.name, e, false);
      }
    }
  } else if (!r.leaf) {
    r.done = true;  // suspended without an awaiter of ours: nothing can resume it
  }
}

void World::SuspendCurrent(SeqRoot* root, coro::coroutine_handle<> leaf, WakeKind kind, double value,
                           std::function<bool()> until) {
  root->leaf = leaf;
  root->kind = kind;
  root->until = std::move(until);
  // Keeps RunSequences from resuming the sequence in the frame it began to wait, so even Wait(0)
  // lasts until the next frame.
  root->suspendFrame = clock_.frame;
  // The duration becomes a fixed moment: Wait(0.5) at game time 2.0 wakes at 2.5. At time scale 0
  // that clock stands still, while a real-time wait goes on.
  if (kind == WakeKind::GameTime) root->wakeAt = clock_.gameTime + value;
  if (kind == WakeKind::RealTime) root->wakeAt = clock_.realTime + value;
}

void SuspendSequence(SeqRoot* root, coro::coroutine_handle<> leaf, WakeKind kind, double value,
                     std::function<bool()> until) {
  World::Current().SuspendCurrent(root, leaf, kind, value, std::move(until));
}

// Only marks the entries: a script may stop its own sequence from inside it, and a coroutine frame
// must not be destroyed while it executes.
void World::KillSequencesOf(const Component& c) {
  for (auto& r : sequences_)
    if (!r->done && r->owner.Get() == &c) r->done = true;  // swept once it is not running
}

void World::StopSequences(Component& owner) { KillSequencesOf(owner); }

size_t World::RunningSequences() const {
  size_t n = 0;
  for (auto& r : sequences_) n += r->done ? 0 : 1;
  return n;
}

void World::RunSequences() {
  constexpr double kEps = 1e-7;
  // The count is fixed before the loop: a sequence started during it has already run to its first
  // wait.
  size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    SeqRoot& r = *sequences_[i];
    if (r.done || r.running || r.suspendFrame == clock_.frame) continue;
    Component* c = r.owner.Get();
    if (!c || c->removed_ || !c->owner_->activeInHierarchy_) {
      r.done = true;
      continue;
    }
    bool wake = false;
    switch (r.kind) {
      case WakeKind::NextFrame: wake = true; break;
      case WakeKind::GameTime: wake = clock_.gameTime + kEps >= r.wakeAt; break;
      case WakeKind::RealTime: wake = clock_.realTime + kEps >= r.wakeAt; break;
      case WakeKind::Until:
        // A predicate that throws ends its sequence. It may also stop the sequence itself, so
        // `done` is tested again before resuming.
        if (!Guard(c->type_->name, r.name, [&] { wake = r.until(); })) r.done = true;
        break;
    }
    if (wake && !r.done) ResumeRoot(r);
  }
  // The ended ones leave the list (the others keep their order) before their
  // frames are destroyed, into a list kept from frame to frame: no allocation.
  size_t kept = 0;
  for (size_t i = 0; i < sequences_.size(); ++i) {
    std::unique_ptr<SeqRoot>& r = sequences_[i];
    if (r->done && !r->running)
      endedSequences_.push_back(std::move(r));
    else if (i != kept++)
      sequences_[kept - 1] = std::move(r);
  }
  sequences_.resize(kept);
  for (auto& r : endedSequences_) r->top.destroy();
  endedSequences_.clear();
}

// ---------------------------------------------------------------- scenes

void World::SetScenes(std::vector<SceneEntry> buildOrder, SceneBuilder builder) {
  buildOrder_ = std::move(buildOrder);
  builder_ = std::move(builder);
}

int World::SceneIndexOf(const std::string& name) const {
  // Names are searched before aliases, so a scene's own name wins over the same word used as an
  // alias by an earlier entry.
  for (size_t i = 0; i < buildOrder_.size(); ++i)
    if (buildOrder_[i].name == name) return int(i);
  for (size_t i = 0; i < buildOrder_.size(); ++i)
    for (auto& a : buildOrder_[i].aliases)
      if (a == name) return int(i);
  return -1;
}

void World::LoadScene(int index) {
  if (index < 0 || index >= int(buildOrder_.size())) {
    Log("scene index " + std::to_string(index) + " is not in the build order; the scene stays");
    return;
  }
  // Only noted here; Step does the load after its Cleanup. With several requests in one frame the
  // last valid one wins, and an invalid one leaves it standing.
  pendingLevel_ = index;
}

void World::LoadScene(const std::string& name) {
  int index = SceneIndexOf(name);
  if (index < 0) {
    Log("scene '" + name + "' is not in the build order; the scene stays");
    return;
  }
  pendingLevel_ = index;
}

std::string World::CurrentSceneName() const {
  return currentLevel_ >= 0 ? buildOrder_[size_t(currentLevel_)].name : std::string();
}

void World::ApplyPendingLoad() {
  if (pendingLevel_ < 0) return;
  int index = pendingLevel_;
  // Cleared before anything can throw, so a failed load is not tried again every frame.
  pendingLevel_ = -1;
  const SceneEntry& entry = buildOrder_[size_t(index)];
  if (!builder_) throw std::logic_error("no scene builder installed");
  std::vector<Object*> fresh = builder_(*this, entry);  // throws for a bad file; nothing changed yet

  // Replace the old scene: everything but the persistent roots goes now.
  std::vector<Object*> old;
  for (Object* r : roots_)
    if (!r->persistent_) old.push_back(r);
  // Destroy only queues, so Cleanup is called at once to free the old scene before the new objects
  // wake. The new roots are not in roots_ yet and are left alone. The separate list is needed
  // because hooks and freeing change roots_.
  for (Object* r : old) Destroy(*r);
  Cleanup();
  // Objects committed from here on carry the new number; persistent ones keep the one they had.
  sceneGen_++;
  currentLevel_ = index;
  Trace::Write("scene", {{"name", entry.name}, {"index", index}});
  Commit(fresh);
}

// ---------------------------------------------------------------- frame loop

void World::RunStarts() {
  // The components left waiting go back into the queue's own storage: a scene
  // with a disabled script would otherwise allocate a new list every frame.
  std::vector<Ref<Component>>& waiting = startWaiting_;
  waiting.clear();
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    // Copied, because a Start that adds components can make the queue reallocate. The loop reads
    // the size anew, so those components start in this same pass.
    Ref<Component> r = pendingStart_[i];
    Component* c = r.Get();
    if (!c || c->removed_ || c->started_) continue;
    if (!c->ActiveAndEnabled()) {
      waiting.push_back(r);  // starts when it is next enabled, before its first Update
      continue;
    }
    c->started_ = true;
    c->startQueued_ = false;
    Guard(c->type_->name, "Start", [&] { c->Start(); });
  }
  // The waiting components become the queue, and the old queue's storage is kept for the next
  // frame.
  std::swap(pendingStart_, waiting);
  waiting.clear();
}

void World::RunUpdates() {
  // Components added by an Update are left for the next frame. Entries are reached by index
  // because such an addition can reallocate the list.
  size_t count = updatables_.size();
  bool holes = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = updatables_[i].Get();
    if (!c) {
      holes = true;
      continue;
    }
    if (!c->started_ || !c->ActiveAndEnabled()) continue;
    Guard(c->type_->name, "Update", [&] { c->Update(); });
  }
  if (holes)
    updatables_.erase(std::remove_if(updatables_.begin(), updatables_.end(), [](auto& r) { return !r.Get(); }),
                      updatables_.end());
}

void World::Cleanup() {
  // Freeing runs hooks that may queue more, so the queue is swapped out and the loop repeats until
  // none is left. An object queued twice reads as empty the second time.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectRef> queue;
    queue.swap(destroyQueue_);
    for (ObjectRef ref : queue) {
      Object* o = Get(ref);
      if (!o) continue;
      if (o->destroyPending_) {
        FreeObject(o);
        continue;
      }
      // The object itself stays: it was queued by Remove, so just its removed components go. Their
      // slots are released first, while the components can still be read.
      auto& cs = o->components_;
      for (auto& c : cs)
        if (c->removed_) {
          components_[c->slot_].c = nullptr;
          freeComponents_.push_back(c->slot_);
        }
      cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->removed_; }), cs.end());
    }
  }
}

void World::RunPhase(Phase p) {
  // Systems are few and registered before main(); sorted once on first use.
  static bool sorted = false;
  if (!sorted) {
    StableSort(Systems(), [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
    sorted = true;
  }
  // The list is ordered across phases, and systems of equal order keep their order of
  // registration.
  for (auto& s : Systems())
    if (s.phase == p) s.fn(*this);
}

void World::Step(float realSeconds) {
  clock_.realDelta = realSeconds;
  clock_.realTime += realSeconds;
  clock_.deltaTime = realSeconds * clock_.timeScale;
  clock_.gameTime += clock_.deltaTime;
  clock_.frame++;
  RunPhase(Phase::Input);
  RunStarts();
  RunPhase(Phase::Start);
  RunPhase(Phase::Press);
  RunUpdates();
  RunPhase(Phase::Update);
  RunSequences();
  RunDelayedCalls();
  RunPhase(Phase::Sequences);
  RunPhase(Phase::Animate);
  RunPhase(Phase::Physics);
  Cleanup();
  // Tested after Cleanup, so a scene asked for by an OnRemoved hook is loaded in this same frame.
  if (pendingLevel_ >= 0) {
    try {
      ApplyPendingLoad();
    } catch (const std::exception& e) {
      Log(std::string("scene load failed, the scene stays: ") + e.what());
    }
  }
  RunPhase(Phase::Cleanup);
  RunPhase(Phase::Render);
}

// ---------------------------------------------------------------- clock

const Clock& Time() { return World::Current().GetClock(); }

double MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // 2 s and 500000 ns give 2000.5.
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

uint64_t WallClockNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  // Widened before multiplying, since the product would overflow where time_t has 32 bits.
  return uint64_t(t.tv_sec) * 1000000000u + uint64_t(t.tv_nsec);
}
double GameTime() { return Time().gameTime; }
double RealTime() { return Time().realTime; }
float DeltaTime() { return Time().deltaTime; }
float TimeScale() { return Time().timeScale; }
// This frame's deltaTime is already worked out, so the new scale takes effect in the next Step.
void SetTimeScale(float s) { World::Current().GetClock().timeScale = s < 0 ? 0 : s; }
uint64_t FrameCount() { return Time().frame; }

// ---------------------------------------------------------------- scripts

void Script::Invoke(const std::string& op, float seconds, Arg arg) {
  World::Current().AddDelayedCall(*this, op, seconds, std::move(arg));
}
void Script::CancelInvoke(const std::string& op) { World::Current().CancelDelayedCalls(*this, op); }
bool Script::IsInvoking(const std::string& op) const { return World::Current().HasDelayedCall(*this, op); }
void Script::StartSequence(Seq seq, const std::string& name) {
  World::Current().StartSequence(*this, std::move(seq), name);
}
void Script::StartSequence(const std::string& op, Arg arg) {
  const OpInfo* info = Type().FindOp(op);
  // A plain operation of that name is refused as well, so it is not run by mistake.
  if (!info || !info->isSequence) {
    Log(TypeName() + " has no sequence '" + op + "'");
    return;
  }
  World::Current().CallOp(*this, op, arg);
}
void Script::StopSequences() { World::Current().StopSequences(*this); }

void StartSequenceFor(Component& owner, Seq&& seq, const std::string& name) {
  World::Current().StartSequence(owner, std::move(seq), name);
}

// The awaiter carries just the duration; the wake time is worked out at co_await, so time spent
// between making it and awaiting it does not count.
SeqAwaiter Wait(float seconds) { return {WakeKind::GameTime, seconds, {}}; }
SeqAwaiter NextFrame() { return {WakeKind::NextFrame, 0, {}}; }
SeqAwaiter WaitReal(float seconds) { return {WakeKind::RealTime, seconds, {}}; }
SeqAwaiter WaitUntil(std::function<bool()> pred) { return {WakeKind::Until, 0, std::move(pred)}; }

}  // namespace eng
