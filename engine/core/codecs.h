// Field codecs for the value types scene files carry. Media, physics and UI add
// their own (sprites, clips, colliders) beside their types.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>

#include "engine/core/reflect.h"

namespace eng {

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const json& j, T& v, ReadContext& c) {
    if (!j.is_number()) c.Fail("expected a number");
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) c.Fail("expected a whole number");
      bool fits = j.is_number_unsigned()
                      ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                      : j.get<int64_t>() >= int64_t(std::numeric_limits<T>::min()) &&
                            (std::is_unsigned_v<T> || j.get<int64_t>() <= int64_t(std::numeric_limits<T>::max()));
      if (!fits) c.Fail("number out of range");
    } else {
      if (!std::isfinite(T(j.get<double>()))) c.Fail("number out of range");
    }
    v = j.get<T>();
  }
  static json Write(const T& v) { return v; }
};

// Enumerations numbered from 0 that name their members: scene files write a
// member's name, exactly as it stands, or its number. Beside the enumeration
// (inside its class, for a nested one), a function that ADL finds:
//   enum class SelectEffect { rotateInLoop, scalePingPong };
//   inline eng::EnumNames NamesOf(SelectEffect) {
//     static constexpr const char* kNames[] = {"rotateInLoop", "scalePingPong"};
//     return kNames;
//   }
struct EnumNames {
  const char* const* names = nullptr;
  size_t count = 0;
  template <size_t N>
  EnumNames(const char* const (&n)[N]) : names(n), count(N) {}  // NOLINT: implicit on purpose
};
// The member's number; Fail()s listing every member when the value is none of them.
int ReadEnumMember(const json& j, EnumNames names, ReadContext& c);
// The member's name; its number when it has none.
json WriteEnumMember(size_t i, EnumNames names);

template <class T>
requires std::is_enum_v<T> && requires(T v) {
  { NamesOf(v) } -> std::convertible_to<EnumNames>;
}
struct FieldCodec<T> {
  static void Read(const json& j, T& v, ReadContext& c) { v = T(ReadEnumMember(j, NamesOf(T{}), c)); }
  static json Write(const T& v) { return WriteEnumMember(size_t(v), NamesOf(v)); }
};

template <>
struct FieldCodec<bool> {
  static void Read(const json& j, bool& v, ReadContext& c) {
    if (!j.is_boolean()) c.Fail("expected true or false");
    v = j.get<bool>();
  }
  static json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const json& j, std::string& v, ReadContext& c) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_string()) c.Fail("expected a string");
    v = j.get<std::string>();
  }
  static json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const json& j, Vec2& v, ReadContext& c);
  static json Write(const Vec2& v);
};

template <>
struct FieldCodec<Vec3> {
  static void Read(const json& j, Vec3& v, ReadContext& c);
  static json Write(const Vec3& v);
};

template <>
struct FieldCodec<Color> {
  static void Read(const json& j, Color& v, ReadContext& c);  // [r,g,b,a] 0..1 or "#RRGGBB[AA]"
  static json Write(const Color& v);
};

// {"object": "id"}; null reads as empty.
template <>
struct FieldCodec<ObjectRef> {
  static void Read(const json& j, ObjectRef& v, ReadContext& c);
  static json Write(const ObjectRef& v);
  static void Remap(ObjectRef& v, const RefRemap& m) { v = m.Map(v); }
};

// Fail()s: the object a reference names has no component of the type.
[[noreturn]] void FailNoComponent(const Object& o, ReadContext& c, std::string (*typeName)());

// {"object": "id"} names the object; its first component of type T is taken.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const json& j, Ref<T>& v, ReadContext& c) {
    v = {};
    if (j.is_null()) return;
    c.ResolveLater(j, &v, [](void* slot, Object& o, ReadContext& ctx) {
      T* t = o.TryGet<T>();
      if (!t) FailNoComponent(o, ctx, &NameOfType<T>);
      *static_cast<Ref<T>*>(slot) = Ref<T>(t);
    });
  }
  static json Write(const Ref<T>& v);
  static void Remap(Ref<T>& v, const RefRemap& m) { v = Ref<T>(static_cast<T*>(m.Map(v.Get()))); }
};

json WriteComponentRef(const Component* c);
template <class T>
json FieldCodec<Ref<T>>::Write(const Ref<T>& v) {
  return WriteComponentRef(v.Get());
}

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const json& j, std::vector<T>& v, ReadContext& c) {
    if (!j.is_array()) c.Fail("expected a list");
    v = std::vector<T>(j.size());  // sized once: deferred references point into stable elements
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], v[i], c);
  }
  static json Write(const std::vector<T>& v) {
    json a = json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
  static void Remap(std::vector<T>& v, const RefRemap& m) requires HasRemap<T> {
    for (auto& e : v) FieldCodec<T>::Remap(e, m);
  }
};

// An operation bound by scene data: UI buttons, animation events, tween callbacks.
// {"target": {"object": "id"}, "op": "OnclickNext", "arg": "scene3"}; the argument
// may be a number, a string, true/false or {"object": "id"}. Without a target the
// binding calls the object that holds it.
struct Binding {
  ObjectRef target;
  std::string op;
  Arg arg;
  bool selfTarget = true;
};

template <>
struct FieldCodec<Binding> {
  static void Read(const json& j, Binding& v, ReadContext& c);
  static json Write(const Binding& v);
  static void Remap(Binding& v, const RefRemap& m) {
    v.target = m.Map(v.target);
    if (auto* r = std::get_if<ObjectRef>(&v.arg)) *r = m.Map(*r);
  }
};

// Calls a binding: the operation on every script of its target, as a named message
// that carries the binding's argument. `holder` is the object the binding lives on.
void Invoke(const Binding& b, Object& holder, const std::string& handler);

}  // namespace eng
