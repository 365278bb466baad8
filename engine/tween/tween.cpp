// Tween forms, timing and loop modes, and both request styles; depends on core
// only and knows nothing about rendering (fades reach sprites through the alpha
// hook that the sprite module installs).
//
// [SECTION] Reading and writing the tweened property
// [SECTION] Shakes
// [SECTION] The runner
// [SECTION] Direct calls
// [SECTION] Named arguments
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/scene_tween.h"
#include "engine/tween/tween_runner.h"

namespace eng::tween {

namespace {

AlphaHook gAlpha;

// Frames are summed in floating point; a tween of 1 s stepped by sixty 1/60 s
// frames ends on the sixtieth.
constexpr double kEps = 1e-6;

// [SECTION] Reading and writing the tweened property

enum class Prop { Position, Scale, Rotation, Alpha };

inline Prop PropOf(Form f) {
  switch (f) {
    case Form::Move:
    case Form::ShakePosition:
    case Form::PunchPosition: return Prop::Position;
    case Form::Scale:
    case Form::ShakeScale:
    case Form::PunchScale: return Prop::Scale;
    case Form::Fade: return Prop::Alpha;
    default: return Prop::Rotation;
  }
}

inline bool IsShake(Form f) { return f == Form::ShakePosition || f == Form::ShakeScale || f == Form::ShakeRotation; }
inline bool IsPunch(Form f) { return f == Form::PunchPosition || f == Form::PunchScale || f == Form::PunchRotation; }
inline bool Has(uint8_t axes, int i) { return (axes >> i) & 1; }

inline Vec3 Masked(Vec3 current, Vec3 wanted, uint8_t axes) {
  return {Has(axes, 0) ? wanted.x : current.x, Has(axes, 1) ? wanted.y : current.y,
          Has(axes, 2) ? wanted.z : current.z};
}

float MaskedLength(Vec3 d, uint8_t axes) { return Length(Masked({}, d, axes)); }

// Exact at both ends, so a finished tween lands on its target to the bit.
inline float Mix(float a, float b, float m) { return m == 0 ? a : (m == 1 ? b : a + (b - a) * m); }
inline Vec3 Mix(Vec3 a, Vec3 b, float m) {
  if (m == 0) return a;
  if (m == 1) return b;
  return {a.x + (b.x - a.x) * m, a.y + (b.y - a.y) * m, a.z + (b.z - a.z) * m};
}

float Wrap180(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// A root object's world values are its local ones; reading those skips the matrices.
inline Vec3 ReadValue(const TweenRecord& r, const Object& o) {
  bool local = r.local || !o.Parent();
  switch (PropOf(r.form)) {
    case Prop::Position: return local ? o.LocalPosition() : o.Position();
    case Prop::Scale: return o.LocalScale();
    case Prop::Rotation: return local ? o.LocalEuler() : o.Euler();
    case Prop::Alpha: break;
  }
  float a = 1;
  if (r.hasValue && gAlpha.get) gAlpha.get(o, a);
  return {a, 0, 0};
}

inline void WriteValue(const TweenRecord& r, Object& o, Vec3 v) {
  bool local = r.local || !o.Parent();
  switch (PropOf(r.form)) {
    case Prop::Position: return local ? o.SetLocalPosition(v) : o.SetPosition(v);
    case Prop::Scale: return o.SetLocalScale(v);
    case Prop::Rotation: return local ? o.SetLocalEuler(v) : o.SetEuler(v);
    case Prop::Alpha:
      if (r.hasValue && gAlpha.set) gAlpha.set(o, v.x);
      return;
  }
}

bool ReadAlpha(const Object& o, float& alpha) { return gAlpha.get && gAlpha.get(o, alpha); }

// [SECTION] Shakes
//
// A shake is `vibrato` swings out from where the object stands and one back to
// it, in equal slices of the duration, each swing weaker than the one before.
// Each swing heads roughly opposite to the last: straight back, turned by up to
// `randomness` degrees either way. Swings are drawn from the game's random
// source as the shake reaches them, so nothing is kept but the current swing.

Vec3 ShakeOffset(const TweenRecord& r, TweenExtra& x, float u) {
  int swings = std::max(1, x.vibrato);
  int slices = swings + 1;
  float p = u * float(slices);
  int k = std::min(int(p), slices - 1);
  while (x.swing < k) {
    x.swing++;
    x.swingFrom = x.swingTo;
    int next = x.swing + 1;  // the swing this slice heads for; the last slice heads home
    if (next == slices) {
      x.swingTo = {};
      continue;
    }
    x.angle = next == 1 ? RandomRange(0.0f, 360.0f) : x.angle + 180 + RandomRange(-x.randomness, x.randomness);
    float c = std::cos(x.angle * kDegToRad), s = std::sin(x.angle * kDegToRad);
    float strength = 1 - float(next - 1) / float(swings);
    x.swingTo = Vec3{c * r.to.x, s * r.to.y, c * r.to.z} * strength;
  }
  return Mix(x.swingFrom, x.swingTo, p - float(k));
}

void RestartShake(TweenExtra& x) {
  x.swing = -1;
  x.swingFrom = x.swingTo = {};
}

// [SECTION] The runner (helpers)

// How a running tween's frames take the short path: what it writes. Shakes,
// fades and spins about other axes than their own z take Step's way.
enum Glide : uint8_t { kNoGlide, kGlideSpinZ, kGlideScale, kGlidePosition, kGlideRotation };

uint8_t GlideOf(const TweenRecord& r) {
  if (r.state != State::Running || r.paused || !(r.duration > 0)) return kNoGlide;
  switch (r.form) {
    case Form::Move:
    case Form::PunchPosition: return kGlidePosition;
    case Form::Scale:
    case Form::PunchScale: return kGlideScale;
    case Form::Rotate:
    case Form::PunchRotation: return kGlideRotation;
    case Form::Spin: return r.local && r.to.x == 0 && r.to.y == 0 ? kGlideSpinZ : kNoGlide;
    default: return kNoGlide;
  }
}

// A cycle's progress is its clock times the rate: multiplying keeps a frame's
// longest wait, a division, out of its way.
inline void SetDuration(TweenRecord& r, float seconds) {
  r.duration = seconds;
  r.rate = 1.0 / seconds;
}

// An ended record never takes the short path.
inline void End(TweenRecord& r, State s) {
  r.state = s;
  r.glide = kNoGlide;
}

void Begin(TweenRecord& r, const TweenExtra& x, Object& o) {
  r.state = State::Running;
  if (r.form == Form::Fade) {
    float a = 1;
    r.hasValue = ReadAlpha(o, a);
    r.from = {a, 0, 0};
  } else {
    r.from = ReadValue(r, o);
  }
  float distance = -1;  // shakes and punches keep their time
  switch (r.form) {
    case Form::Move:
    case Form::Scale: distance = MaskedLength(r.to - r.from, r.axes); break;
    case Form::Rotate:
      // The short way round: from 350 to 0 is 10 degrees on.
      for (int i = 0; i < 3; ++i)
        if (Has(r.axes, i)) r.from[i] = r.to[i] - Wrap180(r.to[i] - r.from[i]);
      distance = MaskedLength(r.to - r.from, r.axes);
      break;
    case Form::Spin: distance = Length(r.to) * 360; break;
    case Form::Fade: distance = std::fabs(r.to.x - r.from.x); break;
    default:
      // Shakes and punches change only the coordinates they move.
      r.axes = uint8_t((r.to.x != 0 ? 1 : 0) | (r.to.y != 0 ? 2 : 0) | (r.to.z != 0 ? 4 : 0));
      if (IsPunch(r.form)) r.to = r.from + r.to;
      break;
  }
  if (x.speed > 0 && distance >= 0) SetDuration(r, distance / x.speed);
  r.glide = GlideOf(r);
}

inline void Apply(TweenRecord& r, TweenExtra& x, Object& o, float u, bool back) {
  if (r.form == Form::Spin) {
    float e = Evaluate(r.ease, u);
    x.mix = back ? 1 - e : e;
    Vec3 degrees = r.to * (360 * x.mix);
    if (r.local && r.to.x == 0 && r.to.y == 0) {
      // Euler angles apply z first, so a turn about the own z axis (every spin of
      // a 2D sprite) just adds to z: exact, and five times cheaper than quaternions.
      o.SetLocalEuler(r.from + degrees);
      return;
    }
    Quat turn = Quat::Euler(degrees);
    if (r.local)
      o.SetLocalRotation(Quat::Euler(r.from) * turn);
    else
      o.SetRotation(turn * Quat::Euler(r.from));
    return;
  }
  Vec3 value;
  if (IsShake(r.form)) {
    value = r.from + ShakeOffset(r, x, u);
    if (x.snapping && PropOf(r.form) == Prop::Position)
      for (int i = 0; i < 3; ++i)
        if (Has(r.axes, i)) value[i] = std::round(value[i]);
  } else {
    float e = Evaluate(r.ease, u);
    x.mix = back ? 1 - e : e;
    value = Mix(r.from, r.to, x.mix);
  }
  if (r.axes != 7) value = Masked(ReadValue(r, o), value, r.axes);
  WriteValue(r, o, value);
}

}  // namespace

// [SECTION] The runner

TweenId TweenRunner::Start(Object& o, Form form, Vec3 to, uint8_t axes) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(gen_.size());
    gen_.push_back(1);
    index_.emplace_back();
  }
  index_[slot] = uint32_t(live_.size());
  TweenRecord& r = live_.emplace_back();
  TweenExtra& x = extra_.emplace_back();
  x.slot = slot;
  r.target = o.Ref();
  r.form = form;
  r.to = to;
  r.axes = axes & 7;
  // Spins turn about the object's own axes unless asked otherwise; shakes and
  // punches work on local values.
  r.local = form == Form::Spin || IsShake(form) || IsPunch(form);
  if (IsPunch(form)) r.ease = eng::Ease::Punch;  // punches have their own curve, whatever is asked
  return {slot, gen_[slot]};
}

void TweenRunner::AddFollowers(TweenId leader, Object& root, float alpha) {
  for (Object* child : root.Children()) {
    float a;
    if (ReadAlpha(*child, a)) {
      TweenEntry e = Find(Start(*child, Form::Fade, {alpha, 0, 0}, 7));
      e.r->follower = true;
      e.x->leader = leader;
    }
    AddFollowers(leader, *child, alpha);
  }
}

TweenEntry TweenRunner::Find(TweenId id) {
  if (id.gen == 0 || id.slot >= gen_.size() || gen_[id.slot] != id.gen) return {};
  uint32_t i = index_[id.slot];
  return {&live_[i], &extra_[i]};
}

uint16_t TweenRunner::InternOp(std::string_view op) {
  for (size_t i = 0; i < ops_.size(); ++i)
    if (ops_[i] == op) return uint16_t(i);
  if (ops_.size() >= TweenExtra::kNoOp) return TweenExtra::kNoOp;
  ops_.emplace_back(op);
  return uint16_t(ops_.size() - 1);
}

void TweenRunner::Finish(TweenRecord& r, TweenExtra& x, Object& o) {
  if (IsShake(r.form)) {
    WriteValue(r, o, Masked(ReadValue(r, o), r.from, r.axes));  // exactly where it began
  } else {
    Apply(r, x, o, 1, false);
  }
  End(r, State::Finished);
  if (x.op != TweenExtra::kNoOp || x.sceneOwner.Get()) due_.push_back({x.callbackTarget, x.sceneOwner, x.op});
}

void TweenRunner::Step(TweenRecord& r, TweenExtra& x, Object& o, float dt) {
  if (r.fromPending) {
    // Shown at the target values at once; the tween then heads back.
    r.fromPending = false;
    Vec3 had = ReadValue(r, o);
    WriteValue(r, o, Masked(had, r.to, r.axes));
    r.to = had;
  }
  r.clock += dt;
  if (r.state == State::Waiting) {
    if (r.clock + kEps < x.delay) return;
    r.clock = std::max(0.0, r.clock - x.delay);
    Begin(r, x, o);
  }
  double d = r.duration;
  if (d <= 0 || (r.loop == LoopType::None && r.clock + kEps >= d)) return Finish(r, x, o);
  // Ping-pong goes there and back in one cycle; a shake has no "back" and restarts.
  bool pingPong = r.loop == LoopType::PingPong && !IsShake(r.form);
  double cycle = pingPong ? 2 * d : d;
  if (r.clock + kEps >= cycle) {
    r.clock = std::max(0.0, r.clock - cycle * std::floor((r.clock + kEps) / cycle));
    RestartShake(x);
  }
  bool back = pingPong && r.clock >= d;
  Apply(r, x, o, float((back ? r.clock - d : r.clock) * r.rate), back);
}

namespace {

// Only the coordinates a tween changes: the others stay as they are.
inline void Put(Vec3& v, Vec3 value, uint8_t axes) {
  if (Has(axes, 0)) v.x = value.x;
  if (Has(axes, 1)) v.y = value.y;
  if (Has(axes, 2)) v.z = value.z;
}

// A world-space move or rotation of a child, through the matrices.
[[gnu::noinline]] void WriteWorld(const TweenRecord& r, Object& o, Vec3 value) {
  if (r.axes != 7) value = Masked(ReadValue(r, o), value, r.axes);
  WriteValue(r, o, value);
}

// The frame of most tweens: a move, scale, rotation, punch or spin about its own
// z running on (its glide set, so its duration is above 0), not ending. The same
// arithmetic as Step and Apply (these forms have no shake to restart with a
// cycle); every other case is left to them, untouched.
[[gnu::flatten]] inline bool Glide(TweenRecord& r, Object& o, double dt) {
  double clock = r.clock + dt;
  double d = r.duration;
  bool pingPong = r.loop == LoopType::PingPong;
  double cycle = pingPong ? 2 * d : d;
  if (clock + kEps >= cycle) {
    if (r.loop == LoopType::None) return false;  // its end: Step finishes it
    clock = std::max(0.0, clock - cycle * std::floor((clock + kEps) / cycle));
  }
  r.clock = clock;
  bool back = pingPong && clock >= d;
  float e = Evaluate(r.ease, float((back ? clock - d : clock) * r.rate));
  float m = back ? 1 - e : e;  // kept in `mix` by fades only, for their followers: fades never glide
  switch (r.glide) {
    case kGlideSpinZ: o.SetLocalEuler(r.from + r.to * (360 * m)); return true;
    case kGlideScale: Put(o.EditLocalScale(), Mix(r.from, r.to, m), r.axes); return true;
    default: break;
  }
  Vec3 value = Mix(r.from, r.to, m);
  if (!r.local && o.Parent())
    WriteWorld(r, o, value);
  else
    Put(r.glide == kGlidePosition ? o.EditLocalPosition() : o.EditLocalEuler(), value, r.axes);
  return true;
}

}  // namespace

void TweenRunner::Follow(TweenRecord& r, const TweenExtra& x, Object& o) {
  TweenEntry lead = Find(x.leader);
  if (!lead || lead.r->state == State::Stopped) {
    End(r, State::Stopped);
    return;
  }
  if (lead.r->state == State::Waiting) return;
  if (r.state == State::Waiting) {
    r.state = State::Running;
    float a = 1;
    r.hasValue = ReadAlpha(o, a);
    r.from = {a, 0, 0};
  }
  WriteValue(r, o, {Mix(r.from.x, r.to.x, lead.x->mix), 0, 0});
  if (lead.r->state == State::Finished) End(r, State::Finished);
}

void TweenRunner::StepAt(World& w, size_t i, float dt) {
  TweenRecord& r = live_[i];
  if (r.Over()) return;
  Object* o = w.Get(r.target);
  if (!o || o->DestroyPending())
    End(r, State::Stopped);  // its object is gone: no message either
  else if (r.follower)
    Follow(r, extra_[i], *o);
  else if (!r.paused)
    Step(r, extra_[i], *o, dt);
}

void TweenRunner::Advance(World& w) {
  float dt = w.GetClock().deltaTime;
  // One pass steps every record in place. An ended record keeps its place and
  // generation until the pass is over, so the fades that follow it still find
  // it and end with it; the sweep then closes the gaps.
  TweenRecord* live = live_.data();
  World::ObjectLookup objects = w.Lookup();
  const double step = dt;
  size_t n = live_.size(), firstOver = n;
  for (size_t i = 0; i < n; ++i) {
    TweenRecord& r = live[i];
    if (r.glide != kNoGlide) {
      Object* o = objects.Get(r.target);
      if (o && !o->DestroyPending() && Glide(r, *o, step)) continue;
    }
    StepAt(w, i, dt);
    objects = w.Lookup();  // the long way may reach code that makes objects
    if (r.Over() && firstOver == n) firstOver = i;
  }
  if (firstOver < n) Sweep(firstOver);
  sending_.swap(due_);
  for (const Completion& c : sending_) Send(w, c);
  sending_.clear();
}

// Drops the ended records from `from` on, keeping the others in their order, and
// frees their slots: their handles read as gone from now on.
void TweenRunner::Sweep(size_t from) {
  size_t kept = from;
  for (size_t i = from, n = live_.size(); i < n; ++i) {
    if (live_[i].Over()) {
      uint32_t slot = extra_[i].slot;
      if (++gen_[slot] == 0) gen_[slot] = 1;
      free_.push_back(slot);
      continue;
    }
    if (kept != i) {
      live_[kept] = live_[i];
      extra_[kept] = extra_[i];
      index_[extra_[kept].slot] = uint32_t(kept);
    }
    ++kept;
  }
  live_.resize(kept);
  extra_.resize(kept);
}

void TweenRunner::Send(World& w, const Completion& c) {
  if (c.sceneOwner) {
    static_cast<SceneTween&>(*c.sceneOwner).Completed();
    return;
  }
  if (c.op == TweenExtra::kNoOp) return;
  Object* target = w.Get(c.target);
  if (!target) {
    Log("tween completion '" + ops_[c.op] + "': its target object is gone");
    return;
  }
  w.SendMessage(*target, ops_[c.op]);
}

void TweenRunner::SetPaused(TweenRecord& r, bool on) {
  r.paused = on;
  r.glide = GlideOf(r);
}

void TweenRunner::StopAll(ObjectRef o) {
  for (TweenRecord& r : live_)
    if (r.target == o && !r.Over()) End(r, State::Stopped);
}

int TweenRunner::CountOn(ObjectRef o) const {
  int n = 0;
  for (const TweenRecord& r : live_) n += r.target == o && !r.Over();
  return n;
}

size_t TweenRunner::Live() const {
  size_t n = 0;
  for (const TweenRecord& r : live_) n += !r.Over();
  return n;
}

// Tweens step before animations; their completions go out after all have stepped.
static const SystemRegistrar kAdvanceTweens(Phase::Animate, 0, [](World& w) {
  if (auto* runner = w.TryGetService<TweenRunner>()) runner->Advance(w);
});

// [SECTION] Direct calls

namespace {

TweenRunner& Runner() { return TweenRunner::Of(World::Current()); }

Tween Request(Object& o, Form form, Vec3 to, Axes axes = Axes::XYZ) {
  TweenRunner& runner = Runner();
  return Tween(&runner, runner.Start(o, form, to, uint8_t(axes)));
}

// A modifier reaches a tween that has not ended.
TweenEntry Live(TweenRunner* runner, TweenId id) {
  TweenEntry e = runner->Find(id);
  return e && !e.r->Over() ? e : TweenEntry{};
}

}  // namespace

Tween& Tween::Time(float seconds) {
  if (TweenEntry e = Live(runner_, id_)) {
    SetDuration(*e.r, std::max(0.0f, seconds));
    e.r->glide = GlideOf(*e.r);  // a duration of 0 ends it at its next frame
  }
  return *this;
}
Tween& Tween::Speed(float perSecond) {
  if (TweenEntry e = Live(runner_, id_)) e.x->speed = std::max(0.0f, perSecond);
  return *this;
}
Tween& Tween::Delay(float seconds) {
  if (TweenEntry e = Live(runner_, id_)) e.x->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::Ease(eng::Ease ease) {
  if (TweenEntry e = Live(runner_, id_)) e.r->ease = IsPunch(e.r->form) ? eng::Ease::Punch : ease;
  return *this;
}
Tween& Tween::Loop(LoopType l) {
  if (TweenEntry e = Live(runner_, id_)) e.r->loop = l;
  return *this;
}
Tween& Tween::Local() { return Space(true); }
Tween& Tween::World() { return Space(false); }
Tween& Tween::Space(bool local) {
  if (TweenEntry e = Live(runner_, id_)) {
    e.r->local = local;
    e.r->glide = GlideOf(*e.r);  // a spin's short path depends on it
  }
  return *this;
}
Tween& Tween::From() {
  TweenEntry e = Live(runner_, id_);
  if (!e || e.r->state != State::Waiting || e.r->follower) return *this;
  Form f = e.r->form;
  if (f == Form::Move || f == Form::Scale || f == Form::Rotate || f == Form::Fade) e.r->fromPending = true;
  return *this;
}
Tween& Tween::OnComplete(const Object& target, std::string_view op) {
  if (TweenEntry e = Live(runner_, id_)) {
    e.x->callbackTarget = target.Ref();
    e.x->op = runner_->InternOp(op);
  }
  return *this;
}
Tween& Tween::Vibrato(int swings) {
  if (TweenEntry e = Live(runner_, id_)) e.x->vibrato = std::max(1, swings);
  return *this;
}
Tween& Tween::Randomness(float degrees) {
  if (TweenEntry e = Live(runner_, id_)) e.x->randomness = std::clamp(degrees, 0.0f, 180.0f);
  return *this;
}
Tween& Tween::Snapping(bool on) {
  if (TweenEntry e = Live(runner_, id_)) e.x->snapping = on;
  return *this;
}

Tween Move(Object& o, Vec3 to) { return Request(o, Form::Move, to); }
Tween MoveX(Object& o, float x) { return Request(o, Form::Move, {x, 0, 0}, Axes::X); }
Tween MoveY(Object& o, float y) { return Request(o, Form::Move, {0, y, 0}, Axes::Y); }
Tween MoveXY(Object& o, Vec2 xy) { return Request(o, Form::Move, xy, Axes::XY); }
Tween Scale(Object& o, Vec3 to) { return Request(o, Form::Scale, to); }
Tween ScaleX(Object& o, float x) { return Request(o, Form::Scale, {x, 0, 0}, Axes::X); }
Tween ScaleY(Object& o, float y) { return Request(o, Form::Scale, {0, y, 0}, Axes::Y); }
Tween ScaleXY(Object& o, Vec2 xy) { return Request(o, Form::Scale, xy, Axes::XY); }
Tween Rotate(Object& o, Vec3 euler) { return Request(o, Form::Rotate, euler); }
Tween RotateZ(Object& o, float degrees) { return Request(o, Form::Rotate, {0, 0, degrees}, Axes::Z); }
Tween Spin(Object& o, Vec3 turns) { return Request(o, Form::Spin, turns); }

Tween Fade(Object& o, float alpha, bool withChildren) {
  Tween t = Request(o, Form::Fade, {alpha, 0, 0});
  if (withChildren) Runner().AddFollowers(t.Id(), o, alpha);
  return t;
}

namespace {
Form ShakeForm(Channel c) {
  return c == Channel::Position ? Form::ShakePosition : (c == Channel::Scale ? Form::ShakeScale : Form::ShakeRotation);
}
Form PunchForm(Channel c) {
  return c == Channel::Position ? Form::PunchPosition : (c == Channel::Scale ? Form::PunchScale : Form::PunchRotation);
}
// A 2D sprite moves and grows in x and y, and turns about z.
Vec3 PlaneStrength(Channel c, float s) { return c == Channel::Rotation ? Vec3{0, 0, s} : Vec3{s, s, 0}; }
}  // namespace

Tween Shake(Object& o, Channel c, Vec3 strength) { return Request(o, ShakeForm(c), strength); }
Tween Shake(Object& o, Channel c, float strength) { return Shake(o, c, PlaneStrength(c, strength)); }
Tween Punch(Object& o, Channel c, Vec3 amount) { return Request(o, PunchForm(c), amount); }

void StopAll(const Object& o) {
  if (auto* runner = World::Current().TryGetService<TweenRunner>()) runner->StopAll(o.Ref());
}

int CountOn(const Object& o) {
  auto* runner = World::Current().TryGetService<TweenRunner>();
  return runner ? runner->CountOn(o.Ref()) : 0;
}

AlphaHook SetAlphaHook(AlphaHook hook) {
  AlphaHook old = gAlpha;
  gAlpha = hook;
  return old;
}

// [SECTION] Named arguments

namespace {

using Kind = ArgValue::Kind;

// Which target keys a form takes, and the key of its whole vector.
struct NamedForm {
  Form form;
  const char* who;
  const char* vectorKey;  // nullptr: none
  bool from = false;
};

void Complain(const NamedForm& f, const NamedArg& a, const char* what) {
  Log(std::string("tween ") + f.who + ": argument '" + std::string(a.key) + "' " + what);
}

Tween Named(Object& o, const NamedForm& f, Args args) {
  Vec3 to;
  uint8_t axes = 0;
  float time = 1, speed = 0, delay = 0, alpha = 0, randomness = 90;
  int vibrato = 10;
  eng::Ease ease = eng::Ease::OutExpo;
  LoopType loop = LoopType::None;
  int local = -1;  // -1: the form's own default
  bool children = false, snapping = false;
  std::string_view op;
  ObjectRef callbackTarget = o.Ref();
  bool shake = IsShake(f.form);

  for (const NamedArg& a : args) {
    const ArgValue& v = a.value;
    auto number = [&](float& out) {
      if (v.Type() == Kind::Number)
        out = v.Number();
      else
        Complain(f, a, "needs a number");
    };
    auto flag = [&](bool& out) {
      if (v.Type() == Kind::Bool)
        out = v.Flag();
      else
        Complain(f, a, "needs true or false");
    };
    int axis = a.key == "x" ? 0 : a.key == "y" ? 1 : a.key == "z" ? 2 : -1;
    if (axis >= 0 && f.form != Form::Fade) {
      number(to[axis]);
      axes |= uint8_t(1 << axis);
    } else if (f.vectorKey && a.key == f.vectorKey) {
      if (v.Type() == Kind::Vector) {
        to = v.Vector();
      } else if (v.Type() == Kind::Object && f.form == Form::Move) {
        Object* from = World::Current().Get(v.Target());
        if (!from) {
          Complain(f, a, "names an object that is gone");
          continue;
        }
        to = from->Position();  // where it is now, not where it will be
      } else if (v.Type() == Kind::Number && shake) {
        to = PlaneStrength(PropOf(f.form) == Prop::Rotation ? Channel::Rotation : Channel::Position, v.Number());
      } else {
        Complain(f, a, "needs a vector");
        continue;
      }
      axes = 7;
    } else if (a.key == "time") {
      number(time);
    } else if (a.key == "speed") {
      number(speed);
    } else if (a.key == "delay") {
      number(delay);
    } else if (a.key == "easetype") {
      if (v.Type() == Kind::Ease)
        ease = v.EaseValue();
      else if (v.Type() != Kind::Text || !EaseFromName(v.Text(), ease))
        Complain(f, a, "is not an ease name");
    } else if (a.key == "looptype") {
      if (v.Type() == Kind::Loop)
        loop = v.LoopValue();
      else if (v.Type() != Kind::Text || !LoopFromName(v.Text(), loop))
        Complain(f, a, "is not a loop type (\"none\", \"loop\", \"pingPong\")");
    } else if (a.key == "islocal") {
      bool on = false;
      flag(on);
      if (v.Type() == Kind::Bool) local = on ? 1 : 0;
    } else if (a.key == "oncomplete") {
      if (v.Type() == Kind::Text)
        op = v.Text();
      else
        Complain(f, a, "needs an operation name");
    } else if (a.key == "oncompletetarget") {
      if (v.Type() == Kind::Object)
        callbackTarget = v.Target();
      else
        Complain(f, a, "needs an object");
    } else if (a.key == "alpha" && f.form == Form::Fade) {
      number(alpha);
    } else if (a.key == "includechildren" && f.form == Form::Fade) {
      flag(children);
    } else if (a.key == "vibrato" && shake) {
      float n = float(vibrato);
      number(n);
      vibrato = int(n);
    } else if (a.key == "randomness" && shake) {
      number(randomness);
    } else if (a.key == "snapping" && shake) {
      flag(snapping);
    } else {
      Complain(f, a, "is not known here");
    }
  }

  Tween t = f.form == Form::Fade ? Fade(o, alpha, children) : Request(o, f.form, to, Axes(axes));
  t.Time(time).Speed(speed).Delay(delay).Ease(ease).Loop(loop);
  if (local == 1) t.Local();
  if (local == 0) t.World();
  if (shake) t.Vibrato(vibrato).Randomness(randomness).Snapping(snapping);
  if (!op.empty()) {
    if (Object* target = World::Current().Get(callbackTarget))
      t.OnComplete(*target, op);
    else
      Log(std::string("tween ") + f.who + ": the target of '" + std::string(op) + "' is gone");
  }
  if (f.from) t.From();
  return t;
}

}  // namespace

Tween MoveTo(Object& o, Args args) { return Named(o, {Form::Move, "MoveTo", "position"}, args); }
Tween MoveFrom(Object& o, Args args) { return Named(o, {Form::Move, "MoveFrom", "position", true}, args); }
Tween ScaleTo(Object& o, Args args) { return Named(o, {Form::Scale, "ScaleTo", "scale"}, args); }
Tween ScaleFrom(Object& o, Args args) { return Named(o, {Form::Scale, "ScaleFrom", "scale", true}, args); }
Tween RotateTo(Object& o, Args args) { return Named(o, {Form::Rotate, "RotateTo", "rotation"}, args); }
Tween RotateFrom(Object& o, Args args) { return Named(o, {Form::Rotate, "RotateFrom", "rotation", true}, args); }
Tween RotateBy(Object& o, Args args) { return Named(o, {Form::Spin, "RotateBy", "amount"}, args); }
Tween FadeTo(Object& o, Args args) { return Named(o, {Form::Fade, "FadeTo", nullptr}, args); }
Tween ShakePosition(Object& o, Args args) { return Named(o, {Form::ShakePosition, "ShakePosition", "amount"}, args); }
Tween ShakeScale(Object& o, Args args) { return Named(o, {Form::ShakeScale, "ShakeScale", "amount"}, args); }
Tween ShakeRotation(Object& o, Args args) { return Named(o, {Form::ShakeRotation, "ShakeRotation", "amount"}, args); }
Tween PunchPosition(Object& o, Args args) { return Named(o, {Form::PunchPosition, "PunchPosition", "amount"}, args); }
Tween PunchScale(Object& o, Args args) { return Named(o, {Form::PunchScale, "PunchScale", "amount"}, args); }
Tween PunchRotation(Object& o, Args args) { return Named(o, {Form::PunchRotation, "PunchRotation", "amount"}, args); }

}  // namespace eng::tween
