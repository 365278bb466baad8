// Animation controllers: clip reading, sampling and events.
//
// [SECTION] Reading tracks and events
// [SECTION] Playing
// [SECTION] Applying a track to its target
//
// Design notes. Sprites, colours and particle systems belong to other modules;
// a track reaches them through the reflection table (a field named "sprite" or
// "color", an operation "Play"), writing the same JSON a scene file would, so a
// sprite key is exactly what the scene writes for a sprite field. Events go
// through eng::Invoke like every other scene binding, so a handler that misses an
// object ends with one log line and the clip goes on.
#include "engine/media/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

SCOOP_REGISTER(Animator);

// [SECTION] Reading tracks and events

namespace {

struct PropertyName {
  AnimationTrack::Property property;
  const char* name;
};
constexpr PropertyName kProperties[] = {
    {AnimationTrack::Property::Position, "position"}, {AnimationTrack::Property::Rotation, "rotation"},
    {AnimationTrack::Property::Scale, "scale"},       {AnimationTrack::Property::Color, "color"},
    {AnimationTrack::Property::Color, "alpha"},       {AnimationTrack::Property::Sprite, "sprite"},
    {AnimationTrack::Property::Active, "active"},     {AnimationTrack::Property::Particles, "particles"},
};

constexpr unsigned kXY = 0b0011, kXYZ = 0b0111, kZ = 0b0100, kRGB = 0b0111, kRGBA = 0b1111, kA = 0b1000;

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    if (slash > at) out.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return out;
}

std::string JoinPath(const std::vector<std::string>& parts) {
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// One key value of a continuous track: the numbers it holds and which of them it sets.
unsigned ReadContinuous(const json& v, const std::string& name, std::array<float, 4>& out, ReadContext& c) {
  auto numbers = [&](size_t lo, size_t hi) {
    if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  };
  if (name == "alpha") {
    if (!v.is_number()) c.Fail("an alpha key is a number");
    out[3] = v.get<float>();
    return kA;
  }
  if (name == "color") {
    if (v.is_string()) {
      Color col;
      FieldCodec<Color>::Read(v, col, c);
      out = {col.r, col.g, col.b, col.a};
      return v.get<std::string>().size() == 9 ? kRGBA : kRGB;
    }
    if (!numbers(3, 4)) c.Fail("a color key is [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
    return v.size() == 4 ? kRGBA : kRGB;
  }
  if (v.is_number() && name != "position") {
    float n = v.get<float>();
    if (name == "rotation") {
      out[2] = n;
      return kZ;
    }
    out[0] = out[1] = n;
    return kXY;
  }
  if (!numbers(2, 3)) c.Fail("a " + name + " key is [x, y] or [x, y, z]" + (name == "position" ? "" : " or a number"));
  return v.size() == 3 ? kXYZ : kXY;
}

}  // namespace

void FieldCodec<AnimationTrack>::Read(const json& j, AnimationTrack& v, ReadContext& c) {
  if (!j.is_object()) c.Fail("a track is {\"path\", \"property\", \"keys\"}");
  for (auto& [k, val] : j.items())
    if (k != "path" && k != "property" && k != "component" && k != "keys" && k != "comment")
      c.Fail("unknown key '" + k + "' in a track (expected path, property, component, keys)");
  v = {};
  if (j.contains("path")) {
    if (!j["path"].is_string()) c.Fail("a track's path is a string like \"arm/hand\"");
    v.path = SplitPath(j["path"].get<std::string>());
  }
  if (j.contains("component")) {
    if (!j["component"].is_string()) c.Fail("a track's component is a type name");
    v.component = j["component"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) c.Fail("a track needs a \"property\"");
  std::string name = j["property"].get<std::string>();
  auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                         [&](const PropertyName& p) { return name == p.name; });
  if (it == std::end(kProperties))
    c.Fail("unknown track property '" + name +
           "' (expected position, rotation, scale, color, alpha, sprite, active, particles)");
  v.property = it->property;

  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    c.Fail("a track needs \"keys\": [[time, value], ...]");
  for (const json& key : j["keys"]) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) c.Fail("a " + name + " key is [time, value]");
    float t = key[0].get<float>();
    if (t < 0 || (!v.times.empty() && t < v.times.back()))
      c.Fail("the keys of a " + name + " track go forward in time from 0");
    v.times.push_back(t);
    const json& value = key[1];
    if (v.Stepped()) {
      bool ok = v.property == AnimationTrack::Property::Active ? value.is_boolean() : value.is_string();
      if (!ok)
        c.Fail(v.property == AnimationTrack::Property::Active ? "an active key is true or false"
                                                              : "a " + name + " key is a name");
      v.steps.push_back(value);
      continue;
    }
    std::array<float, 4> numbers{0, 0, 0, 0};
    unsigned mask = ReadContinuous(value, name, numbers, c);
    if (!v.values.empty() && mask != v.mask) c.Fail("every key of a " + name + " track has the same form");
    v.mask = mask;
    v.values.push_back(numbers);
  }
}

json FieldCodec<AnimationTrack>::Write(const AnimationTrack& v) {
  std::string name = v.property == AnimationTrack::Property::Color && v.mask == kA ? "alpha" : "";
  for (auto& p : kProperties)
    if (name.empty() && p.property == v.property) name = p.name;
  json keys = json::array();
  for (size_t i = 0; i < v.times.size(); ++i) {
    json value;
    if (v.Stepped()) {
      value = v.steps[i];
    } else if (name == "alpha") {
      value = v.values[i][3];
    } else {
      value = json::array();
      for (int k = 0; k < 4; ++k)
        if (v.mask & (1u << k)) value.push_back(v.values[i][k]);
    }
    json key = json::array();
    key.push_back(v.times[i]);
    key.push_back(std::move(value));
    keys.push_back(std::move(key));
  }
  // Member by member: a nested braced list would build every part twice.
  json j = json::object();
  j["path"] = JoinPath(v.path);
  j["property"] = std::move(name);
  j["keys"] = std::move(keys);
  if (!v.component.empty()) j["component"] = v.component;
  return j;
}

void FieldCodec<AnimationEvent>::Read(const json& j, AnimationEvent& v, ReadContext& c) {
  if (!j.is_object() || !j.contains("time") || !j["time"].is_number())
    c.Fail("an event is {\"time\": seconds, \"op\": name, ...}");
  v.time = j["time"].get<float>();
  if (v.time < 0) c.Fail("an event's time is 0 or later");
  json call = j;
  call.erase("time");
  FieldCodec<Binding>::Read(call, v.call, c);
}

json FieldCodec<AnimationEvent>::Write(const AnimationEvent& v) {
  json j = FieldCodec<Binding>::Write(v.call);
  j["time"] = v.time;
  return j;
}

// [SECTION] Playing

namespace {
struct AnimatorRegistry : Service {
  std::vector<Ref<Animator>> playing;
};
}  // namespace

struct AnimatorSystem {
  static void Run(World& w) {
    auto* reg = w.TryGetService<AnimatorRegistry>();
    if (!reg || reg->playing.empty()) return;
    float dt = w.GetClock().deltaTime;
    // A copy: events may switch controllers on and off while we go.
    std::vector<Ref<Animator>> list = reg->playing;
    for (auto& r : list)
      if (Animator* a = r.Get(); a && a->Playing()) a->Advance(dt);
  }
};

static const SystemRegistrar kAnimatorSystem(Phase::Animate, 30, [](World& w) { AnimatorSystem::Run(w); });

float Animator::Length() const {
  if (length > 0) return length;
  float end = 0;
  for (auto& t : tracks)
    if (!t.times.empty()) end = std::max(end, t.times.back());
  for (auto& e : events) end = std::max(end, e.time);
  return end;
}

void Animator::OnEnable() {
  if (finished_) BeginPlayThrough();
  auto& list = World::Current().Get<AnimatorRegistry>().playing;
  Ref<Animator> me(this);
  if (std::find(list.begin(), list.end(), me) == list.end()) list.push_back(me);
}

void Animator::OnDisable() {
  auto& list = World::Current().Get<AnimatorRegistry>().playing;
  list.erase(std::remove(list.begin(), list.end(), Ref<Animator>(this)), list.end());
}

void Animator::OnRemoved() { OnDisable(); }

void Animator::BeginPlayThrough() {
  time_ = 0;
  finished_ = false;
  fresh_ = true;
  for (auto& t : tracks) t.applied = -1;
}

void Animator::Advance(float dt) {
  if (finished_) return;
  float len = Length();
  float remaining = dt;
  // A frame longer than the clip may finish several loops; the bound keeps a
  // near-zero length from spinning.
  for (int laps = 0; laps < 64; ++laps) {
    float end = time_ + remaining, from = time_;
    bool atEnd = end >= len;
    time_ = atEnd ? len : end;
    // Finished before the end events run: a handler that switches the controller
    // off and on again gets a fresh play-through.
    if (atEnd && (!loop || len <= 0)) finished_ = true;
    Sample(time_);
    if (!Playing()) return;
    FireEvents(from, time_);
    if (!atEnd || finished_ || !Playing() || time_ != len) return;  // done, or an event stopped us
    remaining = end - len;
    BeginPlayThrough();
  }
}

void Animator::FireEvents(float from, float to) {
  bool fresh = fresh_;
  fresh_ = false;
  for (size_t i = 0; i < events.size(); ++i) {
    float t = events[i].time;
    if ((fresh ? t < from : t <= from) || t > to) continue;
    Binding call = events[i].call;  // the handler may change the clip
    Invoke(call, GetObject(), "Animator event '" + call.op + "' of '" + GetObject().Name() + "'");
    if (!Playing()) return;
  }
}

void Animator::Sample(float t) {
  for (auto& track : tracks) {
    Apply(track, t);
    if (!Playing()) return;  // a track switched our own object off
  }
}

// [SECTION] Applying a track to its target

namespace {

// Writes scene-file JSON into a reflected field at run time; keys never name objects.
struct KeyContext : ReadContext {
  void ResolveLater(const json&, void*, ApplyRef) override { Fail("animation keys cannot name objects"); }
};

Component* FindAnimated(Object& o, const std::string& type, const std::string& field, const std::string& op,
                        const FieldInfo*& info) {
  for (auto& c : o.Components()) {
    if (c->Removed() || (!type.empty() && c->TypeName() != type)) continue;
    if (!field.empty()) {
      if (const FieldInfo* f = c->Type().FindField(field)) {
        info = f;
        return c.get();
      }
    } else if (c->Type().FindOp(op)) {
      return c.get();
    }
  }
  return nullptr;
}

// Index of the last key at or before t; -1 before the first.
int KeyAt(const std::vector<float>& times, float t) {
  return int(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
}

std::array<float, 4> ValueAt(const AnimationTrack& tr, float t) {
  int i = KeyAt(tr.times, t);
  if (i < 0) return tr.values.front();
  if (size_t(i) + 1 >= tr.times.size()) return tr.values.back();
  float span = tr.times[i + 1] - tr.times[i];
  float u = span > 0 ? (t - tr.times[i]) / span : 1;
  std::array<float, 4> out;
  for (int k = 0; k < 4; ++k) out[k] = tr.values[i][k] + (tr.values[i + 1][k] - tr.values[i][k]) * u;
  return out;
}

Vec3 Masked(Vec3 current, const std::array<float, 4>& v, unsigned mask) {
  for (int k = 0; k < 3; ++k)
    if (mask & (1u << k)) current[k] = v[k];
  return current;
}

}  // namespace

void Animator::Apply(AnimationTrack& track, float t) {
  using P = AnimationTrack::Property;
  int step = -1;
  if (track.Stepped()) {
    step = KeyAt(track.times, t);
    if (step < 0 || step == track.applied) return;
  }
  Object* target = &GetObject();
  for (auto& name : track.path)
    if (!(target = target->TryFindChild(name))) break;
  // A track that cannot reach or write its target says so once and then stays quiet.
  auto report = [&](const std::string& why) {
    if (!track.reported) Log("Animator of '" + GetObject().Name() + "': track '" + JoinPath(track.path) + "' " + why);
    track.reported = true;
  };
  if (!target) return report("finds no such object");
  track.applied = step;
  try {
    KeyContext ctx;
    ctx.file = "animation";
    ctx.objectPath = target->Path();
    switch (track.property) {
      case P::Position: target->SetLocalPosition(Masked(target->LocalPosition(), ValueAt(track, t), track.mask)); break;
      case P::Rotation: target->SetLocalEuler(Masked(target->LocalEuler(), ValueAt(track, t), track.mask)); break;
      case P::Scale: target->SetLocalScale(Masked(target->LocalScale(), ValueAt(track, t), track.mask)); break;
      case P::Active: target->SetActive(track.steps[step].get<bool>()); break;
      case P::Color:
      case P::Sprite: {
        std::string field = track.property == P::Color ? "color" : "sprite";
        const FieldInfo* info = nullptr;
        Component* c = FindAnimated(*target, track.component, field, "", info);
        if (!c) return report("finds no component with a " + field + " on '" + target->Name() + "'");
        ctx.field = field;
        if (track.property == P::Sprite) {
          info->Read(*c, track.steps[step], ctx);
          break;
        }
        Color col;
        FieldCodec<Color>::Read(info->Write(*c), col, ctx);
        std::array<float, 4> v = ValueAt(track, t);
        float* parts[4] = {&col.r, &col.g, &col.b, &col.a};
        for (int k = 0; k < 4; ++k)
          if (track.mask & (1u << k)) *parts[k] = v[k];
        info->Read(*c, FieldCodec<Color>::Write(col), ctx);
        break;
      }
      case P::Particles: {
        const std::string op = track.steps[step].get<std::string>();
        const FieldInfo* unused = nullptr;
        Component* c =
            FindAnimated(*target, track.component.empty() ? "ParticleSystem" : track.component, "", op, unused);
        if (!c) return report("finds no particle system with '" + op + "' on '" + target->Name() + "'");
        World::Current().CallOp(*c, op);
        break;
      }
    }
  } catch (const std::exception& e) {
    report(std::string("cannot be applied: ") + e.what());
  }
}

}  // namespace eng
