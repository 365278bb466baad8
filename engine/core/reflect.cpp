// The type registry, argument conversion and the codecs of the core value types.
#include "engine/core/reflect.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/decimal.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Registrar objects in other source files call Types::Add while static objects are still being
// built, in no fixed order between files. A map local to this function is made on the first call,
// so it exists whichever of them comes first.
std::map<std::string, const TypeInfo& (*)()>& Registry() {
  static std::map<std::string, const TypeInfo& (*)()> r;
  return r;
}
}  // namespace

// Stores only the function pointer; no table is made here. A name registered twice keeps the later
// function.
void Types::Add(const char* name, const TypeInfo& (*table)()) { Registry()[name] = table; }

// The call through it->second() is what makes the table, the first time a name is looked up; later
// calls return the same one. An unknown name gives nullptr, so callers must test the result.
const TypeInfo* Types::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second();
}

// Names come out in sorted order, as the map keeps them, and listing them makes no table.
std::vector<std::string> Types::Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : Registry()) out.push_back(n);
  return out;
}

// The pointer leads into the fields vector, so it holds only once the table is complete: another
// AddFieldTo could move the elements.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

std::string ComponentNameOf(const std::type_info& t) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so it goes back through std::free, which also
  // accepts the null of a failed call. On failure the raw type name is used instead.
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : t.name();
  std::free(d);
  // Only a leading "eng::" is cut, five characters: "eng::Foo" becomes "Foo", while another
  // namespace stays in the name.
  if (name.rfind("eng::", 0) == 0) name = name.substr(5);
  return name;
}

void ReadContext::Fail(const std::string& message) const {
  std::string where = file + ": object '" + objectPath + "'";
  if (!field.empty()) where += " field '" + field + "'";
  throw SceneError(where + ": " + message);
}

void ReadContext::Fail(const char* message) const { Fail(std::string(message)); }

// ---------------------------------------------------------------- arguments

std::string ArgToString(const Arg& a) {
  struct V {
    std::string operator()(std::monostate) const { return "(none)"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return FormatDecimal(f, 'f', 6); }  // as std::to_string
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vec2 v) const {
      return "(" + FormatDecimal(v.x, 'g', 6) + ", " + FormatDecimal(v.y, 'g', 6) + ")";
    }
    std::string operator()(ObjectRef r) const {
      // Resolved at the time of printing, so a reference to a destroyed object prints as empty
      // instead of reaching freed memory.
      Object* o = ResolveObject(r);
      return o ? "object '" + o->Name() + "'" : "(empty object)";
    }
  };
  return std::visit(V{}, a);
}

// In these overloads `return out = x, true` assigns first and then returns true, whatever x is;
// false means the type does not fit and leaves out untouched. A float loses its fraction toward
// zero: 2.9 gives 2 and -2.9 gives -2.
bool ArgTo(const Arg& a, int& out) {
  if (std::holds_alternative<std::monostate>(a)) return out = 0, true;
  if (auto* i = std::get_if<int>(&a)) return out = *i, true;
  if (auto* f = std::get_if<float>(&a)) return out = int(*f), true;
  if (auto* b = std::get_if<bool>(&a)) return out = *b ? 1 : 0, true;
  return false;
}

// Unlike the int overload, this one refuses a bool.
bool ArgTo(const Arg& a, float& out) {
  if (std::holds_alternative<std::monostate>(a)) return out = 0, true;
  if (auto* f = std::get_if<float>(&a)) return out = *f, true;
  if (auto* i = std::get_if<int>(&a)) return out = float(*i), true;
  return false;
}

// Any nonzero int is true; floats and strings are refused.
bool ArgTo(const Arg& a, bool& out) {
  if (std::holds_alternative<std::monostate>(a)) return out = false, true;
  if (auto* b = std::get_if<bool>(&a)) return out = *b, true;
  if (auto* i = std::get_if<int>(&a)) return out = *i != 0, true;
  return false;
}

bool ArgTo(const Arg& a, std::string& out) {
  if (std::holds_alternative<std::monostate>(a)) return out.clear(), true;
  if (auto* s = std::get_if<std::string>(&a)) return out = *s, true;
  return false;
}

bool ArgTo(const Arg& a, ObjectRef& out) {
  if (std::holds_alternative<std::monostate>(a)) return out = {}, true;
  if (auto* r = std::get_if<ObjectRef>(&a)) return out = *r, true;
  return false;
}

bool ArgTo(const Arg& a, Object*& out) {
  ObjectRef r;
  if (!ArgTo(a, r)) return false;
  // A reference whose object is gone still converts: out becomes nullptr and the result is true,
  // so an operation taking an Object* has to expect null.
  out = ResolveObject(r);
  return true;
}

bool ArgTo(const Arg& a, Vec2& out) {
  if (std::holds_alternative<std::monostate>(a)) return out = {}, true;
  if (auto* v = std::get_if<Vec2>(&a)) return out = *v, true;
  return false;
}

void ReportArgMismatch(const std::string& op, const Arg& a) {
  Log("operation '" + op + "' cannot take the argument " + ArgToString(a));
}

// ---------------------------------------------------------------- codecs

static float Num(const json& j, ReadContext& c) {
  if (!j.is_number()) c.Fail("expected a number in the list");
  // Tested after narrowing to float, so a number that only a double can hold, such as 1e39, is
  // refused too.
  if (!std::isfinite(j.get<float>())) c.Fail("number out of range");
  return j.get<float>();
}

int ReadEnumMember(const json& j, EnumNames names, ReadContext& c) {
  if (j.is_string()) {
    for (size_t i = 0; i < names.count; ++i)
      if (j.get_ref<const std::string&>() == names.names[i]) return int(i);
  } else if (j.is_number_integer() && j.get<long long>() >= 0 &&
             j.get<long long>() < static_cast<long long>(names.count)) {
    return j.get<int>();
  }
  // Reached only when nothing matched; both ways out are Fail, which throws, so no return follows.
  // With three names the number message ends in "0 to 2".
  std::string all;
  for (size_t i = 0; i < names.count; ++i) all += std::string(i ? ", " : "") + names.names[i];
  if (j.is_string()) c.Fail("unknown member '" + j.get<std::string>() + "' (one of " + all + ")");
  c.Fail("expected one of " + all + " or its number 0 to " + std::to_string(names.count - 1));
}

// An index beyond the names is written as a plain number rather than read past the end of the
// array.
json WriteEnumMember(size_t i, EnumNames names) { return i < names.count ? json(names.names[i]) : json(int(i)); }

static json Numbers(std::initializer_list<float> v) {
  json a = json::array();
  for (float x : v) a.push_back(x);
  return a;
}
json FieldCodec<Vec2>::Write(const Vec2& v) { return Numbers({v.x, v.y}); }
json FieldCodec<Vec3>::Write(const Vec3& v) { return Numbers({v.x, v.y, v.z}); }
// Colors are written as four numbers even when the scene gave a "#" string; Read accepts both
// forms.
json FieldCodec<Color>::Write(const Color& v) { return Numbers({v.r, v.g, v.b, v.a}); }

void FieldCodec<Vec2>::Read(const json& j, Vec2& v, ReadContext& c) {
  if (!j.is_array() || j.size() != 2) c.Fail("expected [x, y]");
  v = {Num(j[0], c), Num(j[1], c)};
}

void FieldCodec<Vec3>::Read(const json& j, Vec3& v, ReadContext& c) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) c.Fail("expected [x, y, z] or [x, y]");
  // Two numbers leave z at 0, so [3, 4] reads as (3, 4, 0).
  v = {Num(j[0], c), Num(j[1], c), j.size() == 3 ? Num(j[2], c) : 0.0f};
}

void FieldCodec<Color>::Read(const json& j, Color& v, ReadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') c.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Turns the two digits at `at` into 0..1: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502,
    // and 0, with alpha 1 as no fourth pair is there. *end is nonzero when strtol stopped before
    // the end of the pair. The size check above keeps substr within the string.
    auto hex = [&](size_t at) {
      char* end = nullptr;
      std::string part = s.substr(at, 2);
      long x = std::strtol(part.c_str(), &end, 16);
      if (*end) c.Fail("expected hexadecimal digits in '" + s + "'");
      return float(x) / 255.0f;
    };
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.Fail("expected [r, g, b, a] (0..1) or \"#RRGGBB\"");
  v = {Num(j[0], c), Num(j[1], c), Num(j[2], c), j.size() == 4 ? Num(j[3], c) : 1.0f};
}

void FieldCodec<ObjectRef>::Read(const json& j, ObjectRef& v, ReadContext& c) {
  // Emptied first, so the field reads as empty for null and until the reference is resolved. The
  // address of v is handed on for later, so the field must not move before then.
  v = {};
  if (j.is_null()) return;
  c.ResolveLater(j, &v, [](void* slot, Object& o, ReadContext&) { *static_cast<ObjectRef*>(slot) = o.Ref(); });
}

json FieldCodec<ObjectRef>::Write(const ObjectRef& v) {
  // A default json is null, which is what an empty or dead reference writes and what Read takes as
  // empty.
  json j;
  if (Object* o = ResolveObject(v)) j["object"] = o->Path();
  return j;
}

// The type's name comes as a function, so the string is made only when the failure happens.
void FailNoComponent(const Object& o, ReadContext& c, std::string (*typeName)()) {
  c.Fail("object '" + o.Name() + "' has no " + typeName());
}

json WriteComponentRef(const Component* c) {
  json j;
  if (c) {
    j["object"] = c->GetObject().Path();
    j["component"] = c->TypeName();
  }
  return j;
}

// A late name is still stored in out although the result is false; the result says only whether to
// check it, not whether there is a name.
bool ReadOpName(const json& j, std::string& out, ReadContext& c) {
  out.clear();
  if (j.is_null()) return false;
  if (j.is_string()) {
    out = j.get<std::string>();
    return !out.empty();
  }
  if (j.is_object() && j.size() == 1 && j.contains("late") && j["late"].is_string()) {
    out = j["late"].get<std::string>();
    return false;
  }
  c.Fail("expected an operation name, or {\"late\": name} for one meant for an object made later");
}

ObjectRef RefRemap::Map(ObjectRef r) const {
  for (auto& [from, to] : objects)
    if (from == r) return to;
  return r;
}

Component* RefRemap::Map(Component* c) const {
  for (auto& [from, to] : components)
    if (from == c) return to;
  return c;
}

void AddFieldTo(TypeInfo& t, const char* name, AnyField member, const FieldOps& ops, bool sceneSet) {
  FieldInfo& info = t.fields.emplace_back();
  info.name = name;
  info.sceneSet = sceneSet;
  info.member = member;
  info.read = ops.read;
  info.write = ops.write;
  info.remap = ops.remap;
}

// Reads through ReadOpNameField but writes like any string field. There is no remap, since a name
// holds no reference.
void AddOpNameTo(TypeInfo& t, const char* name, AnyField member, const char* targetField) {
  static constexpr FieldOps kOps = {[](const FieldInfo& f, Component& c, const json& j, ReadContext& ctx) {
                                      ReadOpNameField(FieldOf<std::string>(f, c), *f.opTarget, j, ctx);
                                    },
                                    FieldOpsOf<std::string>::kOps.write, nullptr};
  AddFieldTo(t, name, member, kOps, true);
  // Must directly follow AddFieldTo, as back() is the field just added. The read function
  // dereferences opTarget, so it is set even when the target is the holder.
  t.fields.back().opTarget = targetField ? targetField : "";
}

void AddOpTo(TypeInfo& t, const char* name, decltype(OpInfo::call) call, bool takesArg, bool isSequence,
             AnyMethod method, AnyFunction function) {
  // The braces follow the member order of OpInfo, which differs from the parameter order here;
  // change both together.
  t.ops.push_back({name, takesArg, isSequence, method, function, call});
}

const TypeInfo& MakeTypeInfo(const char* name, bool isScript, bool hasUpdate, void (*reflect)(TypeInfo&),
                             Component* (*build)(const Component* from)) {
  auto* t = new TypeInfo;  // lives as long as the registry that points at it
  t->name = name;
  t->isScript = isScript;
  t->hasUpdate = hasUpdate;
  reflect(*t);
  t->build = build;
  return *t;
}

void ReadOpNameField(std::string& v, const std::string& target, const json& j, ReadContext& ctx) {
  // An empty or late name has already been stored in v, and needs no check.
  if (!ReadOpName(j, v, ctx)) return;
  if (target.empty()) return ctx.CheckOpLater(nullptr, v);
  // Looks in the component's JSON rather than in the target field, so the order in which the two
  // fields are read does not matter. With target "door", {"onDone": "Open"} alone fails, while
  // adding a "door" reference has "Open" checked on that object.
  const json* spec = ctx.component && ctx.component->contains(target) ? &(*ctx.component)[target] : nullptr;
  if (!spec || spec->is_null())
    ctx.Fail("'" + v + "' goes to '" + target + "', which the scene does not set; write {\"late\": \"" + v +
             "\"} if it is set at run time");
  ctx.CheckOpLater(spec, v);
}

void FieldCodec<Binding>::Read(const json& j, Binding& v, ReadContext& c) {
  if (!j.is_object() || !j.contains("op") || j["op"].is_null())
    c.Fail("expected {\"op\": name, \"target\": {\"object\": id}, \"arg\": value}");
  // Other keys are refused so that a misspelt "target" cannot quietly turn the binding onto its
  // holder.
  for (auto& [k, val] : j.items())
    if (k != "op" && k != "target" && k != "arg") c.Fail("unknown key '" + k + "' in a binding");
  v = {};
  bool check = ReadOpName(j["op"], v.op, c);
  Binding* slot = &v;
  const json* target = nullptr;
  if (j.contains("target") && !j["target"].is_null()) {
    // Cleared at once, before the reference is resolved: from here on the binding no longer means
    // its holder, even if the target turns out to be gone. A missing or null target keeps the
    // holder.
    v.selfTarget = false;
    target = &j["target"];
    c.ResolveLater(*target, slot, [](void* b, Object& o, ReadContext&) { static_cast<Binding*>(b)->target = o.Ref(); });
  }
  if (check && v.op != "SetActive") c.CheckOpLater(target, v.op);  // SetActive is built in (Invoke)
  if (j.contains("arg")) {
    // Integers are tested before numbers in general, because is_number is true for both: 3 is kept
    // as an int and 3.5 as a float. An object reference stays an empty arg until it is resolved.
    const json& a = j["arg"];
    if (a.is_boolean())
      v.arg = a.get<bool>();
    else if (a.is_number_integer())
      v.arg = a.get<int>();
    else if (a.is_number())
      v.arg = a.get<float>();
    else if (a.is_string())
      v.arg = a.get<std::string>();
    else if (a.is_object())
      c.ResolveLater(a, slot, [](void* b, Object& o, ReadContext&) { static_cast<Binding*>(b)->arg = o.Ref(); });
    else if (!a.is_null())
      c.Fail("a binding's arg is a number, a string, true/false or {\"object\": id}");
  }
}

json FieldCodec<Binding>::Write(const Binding& v) {
  json j;
  j["op"] = v.op;
  if (!v.selfTarget) j["target"] = FieldCodec<ObjectRef>::Write(v.target);
  if (!std::holds_alternative<std::monostate>(v.arg)) j["arg"] = ArgToString(v.arg);
  return j;
}

void Invoke(const Binding& b, Object& holder, const std::string& handler) {
  // Looked up at each call, so a target destroyed since the scene was read is logged and skipped.
  Object* target = b.selfTarget ? &holder : ResolveObject(b.target);
  if (!target) {
    Log(handler + ": the target of '" + b.op + "' is gone");
    return;
  }
  // Built-in actions that need no script.
  if (b.op == "SetActive") {
    // Taken before any script is asked, so a script operation named SetActive is not reached from
    // here. ArgTo reads a missing arg as false, so such a binding deactivates the target; 1
    // activates it, and a string is reported as a mismatch.
    bool on = false;
    if (!ArgTo(b.arg, on)) return ReportArgMismatch(b.op, b.arg);
    target->SetActive(on);
    return;
  }
  World::Current().SendMessage(*target, b.op, b.arg);
}

}  // namespace eng
