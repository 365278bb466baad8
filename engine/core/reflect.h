// Reflection: each component class declares, once and next to the class, the
// fields that scene data may set, the run-time fields the inspector shows, and
// the operations reachable by name. Fields that several classes share are
// declared once on a part they are built on (Reflector::Extend). Scene files, named messages, delayed calls,
// animation events, tween callbacks and UI bindings all go through this table.
//
//   class NextSceneScript : public eng::Script {
//     SCOOP_TYPE(NextSceneScript)
//    public:
//     std::string sceneName;
//     void OnclickNext(std::string abc);
//     static void Reflect(eng::Reflector<NextSceneScript>& r) {
//       r.Field("sceneName", &NextSceneScript::sceneName).Op("OnclickNext", &NextSceneScript::OnclickNext);
//     }
//   };
//   SCOOP_REGISTER(NextSceneScript);   // in the .cpp: scene files may name it
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/data/json.h"

namespace eng {

using json = Json;

// Maps references inside a copied subtree onto the copies; any other reference stays.
struct RefRemap {
  std::vector<std::pair<ObjectRef, ObjectRef>> objects;
  std::vector<std::pair<Component*, Component*>> components;
  ObjectRef Map(ObjectRef r) const;
  Component* Map(Component* c) const;
};

// Where a scene file is being read; Fail() throws SceneError with
// "<file>: object '<path>' field '<field>': <message>".
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReadContext {
 public:
  virtual ~ReadContext() = default;
  std::string file, objectPath, field;
  [[noreturn]] void Fail(const std::string& message) const;
  // Object references are resolved after every object of the file exists:
  // apply(slot, the object, this) then runs with `field` back at the field that named it.
  using ApplyRef = void (*)(void* slot, Object& o, ReadContext& c);
  virtual void ResolveLater(const json& spec, void* slot, ApplyRef apply) = 0;
  // Once every object of the file exists, a script on `target` (a reference;
  // null: the object being read) must have the operation `op`. Only scene
  // files check; other readers have no objects to look in.
  virtual void CheckOpLater(const json* /*target*/, const std::string& /*op*/) {}
  const json* component = nullptr;  // the component whose fields are being read
};

// An operation name in scene data: "Name", checked when the file is read, or
// {"late": "Name"} for a name meant for an object that exists only later (a copy,
// another scene's persistent object, a target set at run time), not checked.
// Returns true when the name is to be checked (not late, not empty).
bool ReadOpName(const json& j, std::string& out, ReadContext& c);
// An operation-name field (Reflector::OpName): read, then checked against the
// object in the field `target` ("" = the holder) once every object exists.
void ReadOpNameField(std::string& v, const std::string& target, const json& j, ReadContext& ctx);

// FieldCodec<T>: how a field type reads from and writes to JSON; Remap only for references.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept HasRemap = requires(T& v, const RefRemap& m) {
  FieldCodec<T>::Remap(v, m);
};

// A pointer to a member (a field or a member function) or to a function, kept
// in a fixed slot beside the plain function that knows its type: a field costs
// one small function per class and member type, not a closure per field.
class MemberSlot {
 public:
  template <class M>
  static MemberSlot Of(M m) {
    static_assert(std::is_trivially_copyable_v<M> && sizeof(M) <= kBytes, "a member pointer must fit the slot");
    MemberSlot s;
    std::memcpy(s.bytes_, &m, sizeof m);
    return s;
  }
  template <class M>
  M As() const {
    M m;
    std::memcpy(&m, bytes_, sizeof m);
    return m;
  }

 private:
  static constexpr size_t kBytes = 2 * sizeof(void*);  // a member function pointer: address and adjustment
  alignas(void*) unsigned char bytes_[kBytes] = {};
};

struct FieldInfo {
  std::string name;
  bool sceneSet = true;
  // For a field that names an operation: the field holding the object that
  // receives it ("" = the holder itself).
  std::optional<std::string> opTarget;
  MemberSlot member;
  void (*read)(const FieldInfo&, Component&, const json&, ReadContext&) = nullptr;
  json (*write)(const FieldInfo&, const Component&) = nullptr;
  void (*remap)(const FieldInfo&, Component&, const RefRemap&) = nullptr;  // null for plain values

  void Read(Component& c, const json& j, ReadContext& ctx) const { read(*this, c, j, ctx); }
  json Write(const Component& c) const { return write(*this, c); }
  void Remap(Component& c, const RefRemap& m) const { remap(*this, c, m); }
};

struct OpInfo {
  std::string name;
  bool takesArg = false;
  bool isSequence = false;
  MemberSlot member;
  void (*call)(const OpInfo&, Component&, const Arg&) = nullptr;

  void Call(Component& c, const Arg& a) const { call(*this, c, a); }
};

struct TypeInfo {
  std::string name;
  bool isScript = false;
  bool hasUpdate = false;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::unique_ptr<Component> (*make)() = nullptr;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  const FieldInfo* FindField(const std::string& n) const;
  const OpInfo* FindOp(const std::string& n) const;
};

// What Reflector adds to a table, made out of line: the registrations at start-up
// stay one call per field and operation.
struct FieldSpec {
  const char* name;
  bool sceneSet;
  MemberSlot member;
  decltype(FieldInfo::read) read = nullptr;
  decltype(FieldInfo::write) write = nullptr;
  decltype(FieldInfo::remap) remap = nullptr;
};
struct OpSpec {
  const char* name;
  bool takesArg, isSequence;
  MemberSlot member;
  decltype(OpInfo::call) call;
};
void AddFieldTo(TypeInfo& t, const FieldSpec& f);
void AddOpTo(TypeInfo& t, const OpSpec& o);

// The registry of types that scene files may name.
class Types {
 public:
  static void Add(const TypeInfo& t);
  static const TypeInfo* Find(const std::string& name);
  static std::vector<std::string> Names();
};

// Arguments of operations reached by name: a receiver may take the argument or ignore it.
// Missing arguments read as the type's empty value.
bool ArgTo(const Arg& a, int& out);
bool ArgTo(const Arg& a, float& out);
bool ArgTo(const Arg& a, bool& out);
bool ArgTo(const Arg& a, std::string& out);
bool ArgTo(const Arg& a, ObjectRef& out);
bool ArgTo(const Arg& a, Object*& out);
bool ArgTo(const Arg& a, Vec2& out);
void ReportArgMismatch(const std::string& op, const Arg& a);
void StartSequenceFor(Component& owner, Seq&& seq, const std::string& name);

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  // A member of T, or of a part T is built on (see Extend).
  template <class F, class B>
  requires std::is_base_of_v<B, T> Reflector& Field(const char* name, F B::*member) {
    return AddField(name, member, true);
  }
  // A string field naming an operation sent to the object in the reference field
  // `targetField` (nullptr: the holder itself). Scene files check the name.
  Reflector& OpName(const char* name, std::string T::*member, const char* targetField) {
    AddField(name, member, true);
    FieldInfo& f = info_.fields.back();
    f.opTarget = targetField ? targetField : "";
    f.read = [](const FieldInfo& fi, Component& c, const json& j, ReadContext& ctx) {
      std::string& v = static_cast<T&>(c).*fi.member.As<std::string T::*>();
      ReadOpNameField(v, *fi.opTarget, j, ctx);
    };
    return *this;
  }
  // A run-time field: shown by the inspector, never read from scene data.
  template <class F, class B>
  requires std::is_base_of_v<B, T> Reflector& State(const char* name, F B::*member) {
    return AddField(name, member, false);
  }

  // The fields a base or a shared part declares once, in its own
  // `template <class T> static void Reflect(eng::Reflector<T>& r)`, join T's table:
  //   struct DragArea { float max_x = 0; ...
  //     template <class T> static void Reflect(eng::Reflector<T>& r) { r.Field("max_x", &DragArea::max_x); } };
  //   class Drag_Generic : public eng::Script, public DragArea { ...
  //     static void Reflect(eng::Reflector<Drag_Generic>& r) { r.Extend<DragArea>().Field(...); } };
  template <class B>
  requires std::is_base_of_v<B, T> Reflector& Extend() {
    B::Reflect(*this);
    return *this;
  }

  // Member operations with no argument or one argument, returning void or Seq.
  template <class R>
  Reflector& Op(const char* name, R (T::*m)()) {
    return AddOp<R>(name, false, m, [](const OpInfo& o, Component& c, const Arg&) {
      Finish(c, o.name, [&] { return (static_cast<T&>(c).*o.member.As<R (T::*)()>())(); });
    });
  }
  template <class R, class A>
  Reflector& Op(const char* name, R (T::*m)(A)) {
    return AddOp<R>(name, true, m, [](const OpInfo& o, Component& c, const Arg& a) {
      std::decay_t<A> v{};
      if (!ArgTo(a, v)) return ReportArgMismatch(o.name, a);
      Finish(c, o.name, [&] { return (static_cast<T&>(c).*o.member.As<R (T::*)(A)>())(v); });
    });
  }
  // Class-level operations, also reachable through a component of the class.
  template <class R>
  Reflector& Op(const char* name, R (*f)()) {
    return AddOp<R>(name, false, f, [](const OpInfo& o, Component& c, const Arg&) {
      Finish(c, o.name, [&] { return o.member.As<R (*)()>()(); });
    });
  }
  template <class R, class A>
  Reflector& Op(const char* name, R (*f)(A)) {
    return AddOp<R>(name, true, f, [](const OpInfo& o, Component& c, const Arg& a) {
      std::decay_t<A> v{};
      if (!ArgTo(a, v)) return ReportArgMismatch(o.name, a);
      Finish(c, o.name, [&] { return o.member.As<R (*)(A)>()(v); });
    });
  }

 private:
  template <class Fn>
  static void Finish(Component& c, const std::string& name, Fn&& fn) {
    if constexpr (std::is_same_v<decltype(fn()), Seq>)
      StartSequenceFor(c, fn(), name);
    else
      fn();
  }

  template <class R, class M>
  Reflector& AddOp(const char* name, bool takesArg, M m, void (*call)(const OpInfo&, Component&, const Arg&)) {
    AddOpTo(info_, {name, takesArg, std::is_same_v<R, Seq>, MemberSlot::Of(m), call});
    return *this;
  }

  // The member is kept as a member of T, so that the functions below are made
  // once per member type of T, whichever part of T declares the member.
  template <class F>
  static F& At(const FieldInfo& f, Component& c) {
    return static_cast<T&>(c).*f.member.As<F T::*>();
  }
  template <class F, class B>
  Reflector& AddField(const char* name, F B::*member, bool sceneSet) {
    FieldSpec f{name, sceneSet, MemberSlot::Of(static_cast<F T::*>(member))};
    f.read = [](const FieldInfo& fi, Component& c, const json& j, ReadContext& ctx) {
      FieldCodec<F>::Read(j, At<F>(fi, c), ctx);
    };
    f.write = [](const FieldInfo& fi, const Component& c) {
      return FieldCodec<F>::Write(At<F>(fi, const_cast<Component&>(c)));
    };
    if constexpr (HasRemap<F>)
      f.remap = [](const FieldInfo& fi, Component& c, const RefRemap& m) { FieldCodec<F>::Remap(At<F>(fi, c), m); };
    AddFieldTo(info_, f);
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
concept HasOwnUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;

// A type's table, made once and kept for the whole run; what does not depend
// on the type is done out of line, so each type adds only its own functions.
const TypeInfo& MakeTypeInfo(const char* name, bool isScript, bool hasUpdate, void (*reflect)(TypeInfo&),
                             std::unique_ptr<Component> (*make)(),
                             std::unique_ptr<Component> (*clone)(const Component&));

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& info = MakeTypeInfo(
      T::TypeName(), T::kIsScript, HasOwnUpdate<T>,
      [](TypeInfo& t) {
        if constexpr (requires(Reflector<T> & r) { T::Reflect(r); }) {
          Reflector<T> r(t);
          T::Reflect(r);
        }
      },
      [] { return std::unique_ptr<Component>(new T()); },
      [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); });
  return info;
}

template <class T>
struct Registrar {
  Registrar() { Types::Add(TypeOf<T>()); }
};

}  // namespace eng

// Inside the class body: the type's name as scene files write it.
#define SCOOP_TYPE(T)                               \
 public:                                            \
  static const char* TypeName() { return #T; }      \
  template <class>                                  \
  friend class ::eng::Reflector;                    \
  friend const ::eng::TypeInfo& ::eng::TypeOf<T>(); \
                                                    \
 private:

// In the .cpp: lets scene files create the type by name.
#define SCOOP_REGISTER(T) static const ::eng::Registrar<T> scoop_registrar_##T

#include "engine/core/codecs.h"
