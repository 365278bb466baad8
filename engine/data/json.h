// The JSON value of the game's files, traces and dumps: null, true/false, a whole
// number (signed or unsigned, as read), a floating-point number, a string, a list
// or an object. Reading a file is json_file.h's (it caps the nesting and says
// where a failure happened); this is the value and its text.
// Depends on core only.
//
//   Json j = {{"name", "hand"}, {"position", {0, 1.5}}};  // an object
//   j["visible"] = true;
//   for (auto& [key, value] : j.items()) ...
//   j.dump()   // {"name":"hand","position":[0,1.5],"visible":true}
//
// Design notes
// - An object keeps its members sorted by key (bytes compared unsigned), so a
//   dump lists them in one order whatever order they were set in: traces and
//   dumps compare byte for byte across runs and builds.
// - A braced list is an object when every element is a two-element list whose
//   first element is a string, and a list otherwise; Json::array() forces a list.
// - Numbers print as rapidjson's writer prints them: a floating-point number
//   with the shortest digits that read back to the same double (Grisu2), as
//   "1.0", "0.25", "0.00001" or "1.5e20"; a whole number as itself. NaN and the
//   infinities print as null.
// - Asking a value for a kind it is not (get<std::string>() of a number) throws
//   Json::TypeError. Reading a member of an object that lacks it through a const
//   value gives null; through a non-const value it adds the member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Json {
 public:
  enum class Kind : uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };
  using Member = std::pair<std::string, Json>;

  class TypeError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  Json() noexcept : u_(0) {}
  Json(std::nullptr_t) noexcept : u_(0) {}                      // NOLINT: implicit, as every value is
  Json(bool v) noexcept : kind_(Kind::Bool), u_(0) { b_ = v; }  // NOLINT
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Json(T v)
  noexcept {  // NOLINT
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int;
      i_ = v;
    } else {
      kind_ = Kind::Uint;
      u_ = v;
    }
  }
  template <class T>
  requires std::is_floating_point_v<T> Json(T v)
  noexcept : kind_(Kind::Float), d_(double(v)) {}  // NOLINT
  template <class T>
  requires std::is_enum_v<T> Json(T v)
  noexcept : Json(std::underlying_type_t<T>(v)) {}  // NOLINT
  Json(const char* s);                              // NOLINT
  Json(std::string s);                              // NOLINT
  Json(std::string_view s);                         // NOLINT
  Json(std::initializer_list<Json> items);          // NOLINT
  template <class T>
  Json(const std::vector<T>& items) : Json(array()) {  // NOLINT
    a_->reserve(items.size());
    for (const T& e : items) a_->emplace_back(e);
  }
  Json(const Json& o);
  Json(Json&& o) noexcept : kind_(o.kind_), u_(o.u_) { o.kind_ = Kind::Null; }
  Json& operator=(const Json& o);
  Json& operator=(Json&& o) noexcept;
  ~Json() { Release(); }

  static Json array(std::initializer_list<Json> items = {});
  static Json object(std::initializer_list<Json> members = {});  // each a {"key", value} pair
  // Parses a whole text; throws JsonError (json_file.h), which says where.
  static Json parse(std::string_view text);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Bool; }
  bool is_number() const { return kind_ == Kind::Int || kind_ == Kind::Uint || kind_ == Kind::Float; }
  bool is_number_integer() const { return kind_ == Kind::Int || kind_ == Kind::Uint; }
  bool is_number_unsigned() const { return kind_ == Kind::Uint; }
  bool is_number_float() const { return kind_ == Kind::Float; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }
  const char* type_name() const;

  // bool, a number type, std::string, Json or std::vector of one of them.
  template <class T>
  T get() const;
  template <class R>
  R get_ref() const {
    static_assert(std::is_same_v<R, const std::string&>, "only a string is held by reference");
    if (kind_ != Kind::String) WrongKind("string");
    return *s_;
  }

  // As get<T>(), where a number or a string is expected: `double t = line["t"];`.
  template <class T>
  requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) operator T() const {  // NOLINT
    return get<T>();
  }

  // Lists and objects: their elements; null: 0; any other value: 1.
  size_t size() const;
  bool empty() const;

  bool contains(std::string_view key) const { return Find(key) != nullptr; }
  // The member's value as T, or `fallback` when the object lacks it; throws for a non-object.
  template <class T>
  T value(std::string_view key, const T& fallback) const {
    const Json* v = FindIn("value", key);
    return v ? v->get<T>() : fallback;
  }
  std::string value(std::string_view key, const char* fallback) const { return value(key, std::string(fallback)); }

  Json& operator[](std::string_view key);  // null becomes an object; a missing member is added as null
  const Json& operator[](std::string_view key) const;
  template <class I>
  requires std::is_integral_v<I> Json& operator[](I i) {
    return Element(size_t(i));
  }  // null becomes a list; it grows to i
  template <class I>
  requires std::is_integral_v<I>
  const Json& operator[](I i) const { return Element(size_t(i)); }
  // Without a conversion of its own, a string literal would reach both operator[]s.
  Json& operator[](const char* key) { return (*this)[std::string_view(key)]; }
  const Json& operator[](const char* key) const { return (*this)[std::string_view(key)]; }

  size_t erase(std::string_view key);  // how many members went (0 or 1)
  void push_back(Json v);              // null becomes a list
  Json& back();
  const Json& back() const;
  const Json& front() const;

  // An object's members in key order (empty for any other value).
  std::span<Member> items();
  std::span<const Member> items() const;
  // A list's elements (empty for any other value).
  Json* begin() { return kind_ == Kind::Array ? ArrayData() : nullptr; }
  Json* end() { return kind_ == Kind::Array ? ArrayData() + a_->size() : nullptr; }
  const Json* begin() const { return kind_ == Kind::Array ? ArrayData() : nullptr; }
  const Json* end() const { return kind_ == Kind::Array ? ArrayData() + a_->size() : nullptr; }

  // The text: compact when indent < 0, else one value per line indented by
  // `indent` spaces per level. A string that is not UTF-8 shows U+FFFD.
  std::string dump(int indent = -1) const;

  // Numbers compare by value across their kinds; lists and objects element by element.
  friend bool operator==(const Json& a, const Json& b);
  // Without these, `j == 1` could also convert j to the number.
  template <class T>
  requires std::is_arithmetic_v<T>
  friend bool operator==(const Json& a, T b) { return a == Json(b); }
  friend bool operator==(const Json& a, const char* b) { return a == Json(b); }

 private:
  Json& Element(size_t i);
  const Json& Element(size_t i) const;
  void Release() noexcept;
  [[noreturn]] void WrongKind(const char* wanted) const;
  const Json* Find(std::string_view key) const;
  const Json* FindIn(const char* what, std::string_view key) const;
  double Number() const;
  Json* ArrayData() const { return a_->data(); }

  Kind kind_ = Kind::Null;
  union {
    bool b_;
    int64_t i_;
    uint64_t u_;
    double d_;
    std::string* s_;
    std::vector<Json>* a_;
    std::vector<Member>* o_;
  };
};

template <class T>
T Json::get() const {
  if constexpr (std::is_same_v<T, Json>) {
    return *this;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (kind_ != Kind::Bool) WrongKind("boolean");
    return b_;
  } else if constexpr (std::is_arithmetic_v<T>) {
    switch (kind_) {
      case Kind::Int: return T(i_);
      case Kind::Uint: return T(u_);
      case Kind::Float: return T(d_);
      case Kind::Bool: return T(b_);
      default: WrongKind("number");
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    return get_ref<const std::string&>();
  } else {
    using E = typename T::value_type;
    static_assert(std::is_same_v<T, std::vector<E>>, "Json::get: bool, a number, std::string, Json or std::vector");
    if (kind_ != Kind::Array) WrongKind("array");
    T out;
    out.reserve(a_->size());
    for (const Json& e : *a_) out.push_back(e.get<E>());
    return out;
  }
}

}  // namespace eng
