// The JSON value and its text; fractions print through rapidjson's writer code.
#include "engine/data/json.h"

#include <rapidjson/internal/dtoa.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

namespace {

using Array = std::vector<Json>;
using Object = std::vector<Json::Member>;

// Find, operator[] and erase all binary-search with this one order, and insertion follows it too,
// so a change here must hold for all of them.
bool KeyLess(const Json::Member& m, std::string_view key) { return std::string_view(m.first) < key; }

// A member of a two-element list whose first element is a string: a braced {"key", value}.
bool IsPair(const Json& j) { return j.is_array() && j.size() == 2 && j[size_t(0)].is_string(); }

// Fractions print as rapidjson's writer prints them (the shortest digits that
// read back the same); whole numbers in plain decimal, through the standard
// library's converter (rapidjson's unrolled one is 1.8 KB of the web build).
void AppendFloat(std::string& out, double v) {
  // JSON has no spelling for NaN or an infinity, so such a value reads back as null and not as a
  // number.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // dtoa writes no terminator and returns the end of what it wrote, which append takes as a range.
  // The longest output, such as "-1.2345678901234567e-308", is 24 characters.
  char text[32];
  out.append(text, rapidjson::internal::dtoa(v, text));
}

template <class Int>
void AppendInteger(std::string& out, Int v) {
  // The longest 64-bit values, -9223372036854775808 and 18446744073709551615, take 20 characters,
  // so to_chars cannot run out of room and its error code needs no check.
  char text[24];
  out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

void AppendString(std::string& out, const std::string& raw) {
  // Bad bytes are replaced first. In valid UTF-8 each byte of a multi-byte character is 0x80 or
  // more, so escaping byte by byte below cannot split one.
  const std::string s = ValidUtf8(raw);
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// `depth` is the level of j itself: members go at depth + 1 and the closing bracket back at depth.
// With indent 2, the 1 in {"a": [1]} stands after four spaces and its "]" after two. Each nesting
// level is one more recursive call.
void Dump(std::string& out, const Json& j, int indent, int depth) {
  auto newline = [&](int level) {
    if (indent < 0) return;
    out += '\n';
    out.append(size_t(indent) * size_t(level), ' ');
  };
  // An array's or an object's members, one a line when indented.
  auto members = [&](char open, char close, const auto& list, const auto& each) {
    out += open;
    bool first = true;
    for (const auto& m : list) {
      if (!first) out += ',';
      first = false;
      newline(depth + 1);
      each(m);
    }
    // Only a list that printed something breaks the line before its bracket, so empty ones stay
    // "[]" and "{}" even when indented.
    if (!first) newline(depth);
    out += close;
  };
  switch (j.kind()) {
    case Json::Kind::Null: out += "null"; break;
    case Json::Kind::Bool: out += j.get<bool>() ? "true" : "false"; break;
    case Json::Kind::Int: AppendInteger(out, j.get<int64_t>()); break;
    case Json::Kind::Uint: AppendInteger(out, j.get<uint64_t>()); break;
    case Json::Kind::Float: AppendFloat(out, j.get<double>()); break;
    case Json::Kind::String: AppendString(out, j.get_ref<const std::string&>()); break;
    case Json::Kind::Array: members('[', ']', j, [&](const Json& e) { Dump(out, e, indent, depth + 1); }); break;
    case Json::Kind::Object:
      members('{', '}', j.items(), [&](const auto& item) {
        const auto& [k, v] = item;
        AppendString(out, k);
        out += indent < 0 ? ":" : ": ";
        Dump(out, v, indent, depth + 1);
      });
      break;
  }
}

}  // namespace

// `s` must be non-null and ends at its first NUL; text that holds a NUL byte needs the std::string
// or string_view constructor.
Json::Json(const char* s) : u_(0) {
  s_ = new std::string(s);
  kind_ = Kind::String;
}
Json::Json(std::string s) : u_(0) {
  s_ = new std::string(std::move(s));
  kind_ = Kind::String;
}
Json::Json(std::string_view s) : u_(0) {
  s_ = new std::string(s);
  kind_ = Kind::String;
}

Json::Json(std::initializer_list<Json> items) : u_(0) {
  // {{"x", 1}} becomes the object {"x":1}, while {"x", 1} stays a list because its elements are
  // not pairs. all_of also holds for an empty initializer list, which makes an object.
  bool isObject = std::all_of(items.begin(), items.end(), IsPair);
  if (isObject) {
    *this = object(items);
  } else {
    *this = array(items);
  }
}

// Copying u_ carries the whole payload of a null, bool or number. For the other three kinds it is
// only the source's pointer, so each gets a deep copy here; otherwise both values would delete the
// same memory.
Json::Json(const Json& o) : kind_(o.kind_), u_(o.u_) {
  switch (kind_) {
    case Kind::String: s_ = new std::string(*o.s_); break;
    case Kind::Array: a_ = new Array(*o.a_); break;
    case Kind::Object: o_ = new Object(*o.o_); break;
    default: break;
  }
}

Json& Json::operator=(const Json& o) {
  // The copy is finished before the old value goes, so `j = j["a"]` works and a failed allocation
  // leaves j as it was.
  if (this != &o) *this = Json(o);
  return *this;
}

Json& Json::operator=(Json&& o) noexcept {
  // Detached before the old value goes: `j = std::move(j["a"])` moves a part of j.
  Kind kind = o.kind_;
  uint64_t payload = o.u_;
  // From here the payload has one owner. In a self-move this also makes Release do nothing, and
  // the saved kind and payload are put back afterwards.
  o.kind_ = Kind::Null;
  Release();
  kind_ = kind;
  u_ = payload;
  return *this;
}

void Json::Release() noexcept {
  switch (kind_) {
    case Kind::String: delete s_; break;
    case Kind::Array: delete a_; break;
    case Kind::Object: delete o_; break;
    default: break;
  }
  kind_ = Kind::Null;
}

Json Json::array(std::initializer_list<Json> items) {
  Json j;
  // The default constructor zeroed the payload, so if this allocation throws, j's destructor
  // deletes a null pointer.
  j.kind_ = Kind::Array;
  j.a_ = new Array(items);
  return j;
}

Json Json::object(std::initializer_list<Json> members) {
  Json j;
  j.kind_ = Kind::Object;
  j.o_ = new Object();
  for (const Json& m : members) {
    // The braced constructor has checked its items already; this catches direct calls to object().
    if (!IsPair(m)) throw TypeError("an object is made of {\"key\", value} pairs");
    const std::string& key = m[size_t(0)].get_ref<const std::string&>();
    if (!j.contains(key)) j[key] = m[size_t(1)];  // the first of two equal keys stays
  }
  return j;
}

const char* Json::type_name() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
    default: return "number";
  }
}

void Json::WrongKind(const char* wanted) const {
  throw TypeError(std::string("type must be ") + wanted + ", but is " + type_name());
}

size_t Json::size() const {
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Array: return a_->size();
    case Kind::Object: return o_->size();
    default: return 1;
  }
}

// Scalars have size 1, so a number, a bool and even a string without characters are not empty.
bool Json::empty() const { return size() == 0; }

const Json* Json::Find(std::string_view key) const {
  // Any other kind counts as lacking the key, so contains() is false for it and does not throw.
  if (kind_ != Kind::Object) return nullptr;
  auto it = std::lower_bound(o_->begin(), o_->end(), key, KeyLess);
  return it != o_->end() && it->first == key ? &it->second : nullptr;
}

// Unlike Find, this refuses a non-object, so value() and the const operator[] cannot mistake a
// wrong kind for a missing member. `what` names the caller in the message.
const Json* Json::FindIn(const char* what, std::string_view key) const {
  if (kind_ != Kind::Object)
    throw TypeError(std::string("cannot use ") + what + "() with " + type_name() + ", only with an object");
  return Find(key);
}

Json& Json::operator[](std::string_view key) {
  if (kind_ == Kind::Null) *this = object();
  if (kind_ != Kind::Object)
    throw TypeError("cannot use operator[] with a string argument with " + std::string(type_name()));
  auto it = std::lower_bound(o_->begin(), o_->end(), key, KeyLess);
  // Inserting at the lower bound keeps the members sorted. It can move them in memory, so
  // references taken earlier into this object may no longer hold.
  if (it == o_->end() || it->first != key) it = o_->emplace(it, std::string(key), Json());
  return it->second;
}

const Json& Json::operator[](std::string_view key) const {
  // One shared null answers every miss. Reading a key of that null throws, so a chained const read
  // fails at the second missing level.
  static const Json kNull;
  const Json* v = FindIn("operator[]", key);
  return v ? *v : kNull;
}

Json& Json::Element(size_t i) {
  if (kind_ == Kind::Null) *this = array();
  if (kind_ != Kind::Array)
    throw TypeError("cannot use operator[] with a numeric argument with " + std::string(type_name()));
  // Skipped places are filled with null: writing element 3 of an empty list makes it four long.
  if (i >= a_->size()) a_->resize(i + 1);
  return (*a_)[i];
}

const Json& Json::Element(size_t i) const {
  if (kind_ != Kind::Array || i >= a_->size())
    throw TypeError("no element " + std::to_string(i) + " in " + std::string(type_name()));
  return (*a_)[i];
}

size_t Json::erase(std::string_view key) {
  if (kind_ != Kind::Object) throw TypeError("cannot use erase() with " + std::string(type_name()));
  auto it = std::lower_bound(o_->begin(), o_->end(), key, KeyLess);
  if (it == o_->end() || it->first != key) return 0;
  o_->erase(it);
  return 1;
}

void Json::push_back(Json v) {
  if (kind_ == Kind::Null) *this = array();
  if (kind_ != Kind::Array) throw TypeError("cannot use push_back() with " + std::string(type_name()));
  // `v` is the function's own copy, so pushing one of the list's own elements works even when the
  // list reallocates.
  a_->push_back(std::move(v));
}

Json& Json::back() {
  if (kind_ != Kind::Array || a_->empty()) WrongKind("non-empty array");
  return a_->back();
}
const Json& Json::back() const { return const_cast<Json*>(this)->back(); }
const Json& Json::front() const {
  if (kind_ != Kind::Array || a_->empty()) WrongKind("non-empty array");
  return a_->front();
}

// The span looks straight into the object's storage. Adding or erasing members ends its validity,
// and changing a key through it would break the sorted order that lookups need.
std::span<Json::Member> Json::items() {
  if (kind_ != Kind::Object) return {};
  return {o_->data(), o_->size()};
}
std::span<const Json::Member> Json::items() const {
  if (kind_ != Kind::Object) return {};
  return {o_->data(), o_->size()};
}

std::string Json::dump(int indent) const {
  std::string out;
  Dump(out, *this, indent, 0);
  return out;
}

double Json::Number() const { return get<double>(); }

bool operator==(const Json& a, const Json& b) {
  using K = Json::Kind;
  if (a.is_number() && b.is_number()) {
    // One float makes both sides doubles, so large whole numbers round first: 9007199254740993
    // equals 9007199254740992.0.
    if (a.kind_ == K::Float || b.kind_ == K::Float) return a.Number() == b.Number();
    if (a.kind_ == b.kind_) return a.u_ == b.u_;
    // One signed, one unsigned: equal only when the signed one is not negative.
    int64_t s = a.kind_ == K::Int ? a.i_ : b.i_;
    uint64_t u = a.kind_ == K::Uint ? a.u_ : b.u_;
    return s >= 0 && uint64_t(s) == u;
  }
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case K::Null: return true;
    case K::Bool: return a.b_ == b.b_;
    case K::String: return *a.s_ == *b.s_;
    case K::Array: return *a.a_ == *b.a_;
    // Both sides are sorted by key, so the order in which members were set makes no difference.
    case K::Object: return *a.o_ == *b.o_;
    default: return false;
  }
}

}  // namespace eng
