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
  // A fixed message: each reader's call is a pointer, not a string made on the spot.
  [[noreturn]] void Fail(const char* message) const;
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

// A field or an operation is kept as a member of Component, whichever class or
// part declares it: converted to a member of the base Component, a member of T
// still reaches the same member of every T. The tables keep it with its type
// erased (reinterpret_cast, which gives back the member when cast to exactly its
// type), so the functions that reach a field are made once per field type, and
// those that call an operation once per signature, not once per class. (For a part
// that is not built on Component, such as DragArea, the conversion is the offset
// arithmetic that both compilers' ABI defines. An operation is called on the
// Component, which the sanitizers check against the class's own start: a class
// with operations keeps Component its first base with virtual functions, as every
// script does.)
using AnyField = char Component::*;
using AnyMethod = void (Component::*)();
using AnyFunction = void (*)();
// g++ warns at every cast between member function types; these two are the only
// ones, and a method is only ever cast back to the type it was erased from. Kept
// inline: the web returns a member function pointer from a call through memory.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class T, class M>
[[gnu::always_inline]] inline AnyMethod EraseMethod(M T::*m) {
  return reinterpret_cast<AnyMethod>(static_cast<M Component::*>(m));
}
template <class M>
[[gnu::always_inline]] inline M Component::*MethodAs(AnyMethod m) {
  return reinterpret_cast<M Component::*>(m);
}
#pragma GCC diagnostic pop

struct FieldInfo {
  std::string name;
  bool sceneSet = true;
  // For a field that names an operation: the field holding the object that
  // receives it ("" = the holder itself).
  std::optional<std::string> opTarget;
  AnyField member = nullptr;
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
  AnyMethod method = nullptr;      // a member operation, or
  AnyFunction function = nullptr;  // a class-level one
  void (*call)(const OpInfo&, Component&, const Arg&) = nullptr;

  void Call(Component& c, const Arg& a) const { call(*this, c, a); }
};

struct TypeInfo {
  std::string name;
  bool isScript = false;
  bool hasUpdate = false;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // A new component of the type: a copy of `from`, or a fresh one when null.
  Component* (*build)(const Component* from) = nullptr;
  std::unique_ptr<Component> make() const { return std::unique_ptr<Component>(build(nullptr)); }
  std::unique_ptr<Component> clone(const Component& c) const { return std::unique_ptr<Component>(build(&c)); }
  const FieldInfo* FindField(const std::string& n) const;
  const OpInfo* FindOp(const std::string& n) const;
};

// How a field of one type reads, writes and remaps: one table per field type,
// shared by every class with a field of that type.
struct FieldOps {
  decltype(FieldInfo::read) read;
  decltype(FieldInfo::write) write;
  decltype(FieldInfo::remap) remap;
};

template <class F>
F& FieldOf(const FieldInfo& f, Component& c) {
  return c.*reinterpret_cast<F Component::*>(f.member);
}

template <class F>
struct FieldOpsOf {
  static void Read(const FieldInfo& f, Component& c, const json& j, ReadContext& ctx) {
    FieldCodec<F>::Read(j, FieldOf<F>(f, c), ctx);
  }
  static json Write(const FieldInfo& f, const Component& c) {
    return FieldCodec<F>::Write(FieldOf<F>(f, const_cast<Component&>(c)));
  }
  static void Remap(const FieldInfo& f, Component& c, const RefRemap& m) { FieldCodec<F>::Remap(FieldOf<F>(f, c), m); }
  static constexpr decltype(FieldOps::remap) RemapIfAny() {
    if constexpr (HasRemap<F>)
      return &Remap;
    else
      return nullptr;
  }
  static constexpr FieldOps kOps = {&Read, &Write, RemapIfAny()};
};

// Calls an operation of the signature R(A...), a member or a class-level one, with
// the converted argument; a sequence it returns runs on the component.
template <class R, class... A>
void CallOpWith(const OpInfo& o, Component& c, std::decay_t<A>&... v) {
  auto call = [&]() -> R {
    if (o.function) return reinterpret_cast<R (*)(A...)>(o.function)(v...);
    return (c.*MethodAs<R(A...)>(o.method))(v...);
  };
  if constexpr (std::is_same_v<R, Seq>)
    StartSequenceFor(c, call(), o.name);
  else
    call();
}
template <class R>
void CallOp(const OpInfo& o, Component& c, const Arg&) {
  CallOpWith<R>(o, c);
}
template <class R, class A>
void CallOpArg(const OpInfo& o, Component& c, const Arg& a) {
  std::decay_t<A> v{};
  if (!ArgTo(a, v)) return ReportArgMismatch(o.name, a);
  CallOpWith<R, A>(o, c, v);
}

// What Reflector adds to a table, made out of line: the registrations at start-up
// stay one call per field and operation.
void AddFieldTo(TypeInfo& t, const char* name, AnyField member, const FieldOps& ops, bool sceneSet);
void AddOpNameTo(TypeInfo& t, const char* name, AnyField member, const char* targetField);
void AddOpTo(TypeInfo& t, const char* name, decltype(OpInfo::call) call, bool takesArg, bool isSequence,
             AnyMethod method, AnyFunction function);

// The registry of types that scene files may name.
class Types {
 public:
  // A type by its name and the function that makes its table, on first use: a
  // start makes only the tables of the scene it shows.
  static void Add(const char* name, const TypeInfo& (*table)());
  static const TypeInfo* Find(const std::string& name);
  static std::vector<std::string> Names();
};

// The registrations are always inline: a type's Reflect becomes a row of calls to
// AddFieldTo and AddOpTo, which the web's gzip packs tighter than calls to small
// helpers made for each class.
template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  // A member of T, or of a part T is built on (see Extend).
  template <class F, class B>
  requires std::is_base_of_v<B, T>
  [[gnu::always_inline]] Reflector& Field(const char* name, F B::*member) { return AddField(name, member, true); }
  // A string field naming an operation sent to the object in the reference field
  // `targetField` (nullptr: the holder itself). Scene files check the name.
  [[gnu::always_inline]] Reflector& OpName(const char* name, std::string T::*member, const char* targetField) {
    AddOpNameTo(info_, name, Erase(member), targetField);
    return *this;
  }
  // A run-time field: shown by the inspector, never read from scene data.
  template <class F, class B>
  requires std::is_base_of_v<B, T>
  [[gnu::always_inline]] Reflector& State(const char* name, F B::*member) { return AddField(name, member, false); }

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
  [[gnu::always_inline]] Reflector& Op(const char* name, R (T::*m)()) {
    return AddOp<R>(name, &CallOp<R>, false, EraseMethod(m), nullptr);
  }
  template <class R, class A>
  [[gnu::always_inline]] Reflector& Op(const char* name, R (T::*m)(A)) {
    return AddOp<R>(name, &CallOpArg<R, A>, true, EraseMethod(m), nullptr);
  }
  // Class-level operations, also reachable through a component of the class.
  template <class R>
  [[gnu::always_inline]] Reflector& Op(const char* name, R (*f)()) {
    return AddOp<R>(name, &CallOp<R>, false, nullptr, reinterpret_cast<AnyFunction>(f));
  }
  template <class R, class A>
  [[gnu::always_inline]] Reflector& Op(const char* name, R (*f)(A)) {
    return AddOp<R>(name, &CallOpArg<R, A>, true, nullptr, reinterpret_cast<AnyFunction>(f));
  }

 private:
  template <class R>
  [[gnu::always_inline]] Reflector& AddOp(const char* name, decltype(OpInfo::call) call, bool takesArg, AnyMethod m,
                                          AnyFunction f) {
    AddOpTo(info_, name, call, takesArg, std::is_same_v<R, Seq>, m, f);
    return *this;
  }

  template <class F, class B>
  static AnyField Erase(F B::*member) {
    return reinterpret_cast<AnyField>(static_cast<F Component::*>(static_cast<F T::*>(member)));
  }
  template <class F, class B>
  [[gnu::always_inline]] Reflector& AddField(const char* name, F B::*member, bool sceneSet) {
    AddFieldTo(info_, name, Erase(member), FieldOpsOf<F>::kOps, sceneSet);
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
concept HasOwnUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;

// A type's table, made once and kept for the whole run; what does not depend
// on the type is done out of line, so each type adds only its own two functions.
const TypeInfo& MakeTypeInfo(const char* name, bool isScript, bool hasUpdate, void (*reflect)(TypeInfo&),
                             Component* (*build)(const Component* from));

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
      [](const Component* from) -> Component* { return from ? new T(static_cast<const T&>(*from)) : new T(); });
  return info;
}

template <class T>
struct Registrar {
  Registrar() { Types::Add(T::TypeName(), &TypeOf<T>); }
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
