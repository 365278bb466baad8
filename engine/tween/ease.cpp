// The easing equations and their names. Each "in" curve is written once; "out"
// is the in curve mirrored and "in-out" runs the in curve on the first half and
// the out curve on the second, except where the usual form of an equation
// (back, elastic) is written out on its own.
#include "engine/tween/ease.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the classic 10% overshoot of the back curves

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
  float r = t;
  for (int i = 1; i < power; ++i) r *= t;
  return r;
}

// Out and in-out from an in curve.
template <class In>
float Out(In in, float t) {
  return 1 - in(1 - t);
}
template <class In>
float InOut(In in, float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Three swings between the ends (0 -> 1 -> 0 -> 1); the shape shapes each swing,
// so an in-flash starts each swing slowly and an out-flash ends each one slowly.
template <class Shape>
float Flash(Shape shape, float t) {
  constexpr int kSwings = 3;
  float p = t * kSwings;
  int k = int(p);
  if (k >= kSwings) k = kSwings - 1;
  float s = shape(p - float(k));
  return k % 2 == 0 ? s : 1 - s;
}

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float Quad(float t) { return t * t; }

}  // namespace

float Evaluate(Ease e, float t) {
  if (e != Ease::Punch) {
    // The ends are exact, so a finished tween lands exactly on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
  }
  auto pow2 = [](float x) { return InPower(x, 2); };
  auto pow3 = [](float x) { return InPower(x, 3); };
  auto pow4 = [](float x) { return InPower(x, 4); };
  auto pow5 = [](float x) { return InPower(x, 5); };
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return pow2(t);
    case Ease::OutQuad: return Out(pow2, t);
    case Ease::InOutQuad: return InOut(pow2, t);
    case Ease::InCubic: return pow3(t);
    case Ease::OutCubic: return Out(pow3, t);
    case Ease::InOutCubic: return InOut(pow3, t);
    case Ease::InQuart: return pow4(t);
    case Ease::OutQuart: return Out(pow4, t);
    case Ease::InOutQuart: return InOut(pow4, t);
    case Ease::InQuint: return pow5(t);
    case Ease::OutQuint: return Out(pow5, t);
    case Ease::InOutQuint: return InOut(pow5, t);
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return InOut(InExpo, t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(InCirc, t);
    case Ease::InOutCirc: return InOut(InCirc, t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(InBack, t);
    case Ease::InOutBack: {
      constexpr float c2 = kBack * 1.525f;
      float u = 2 * t;
      return t < 0.5f ? u * u * ((c2 + 1) * u - c2) / 2 : ((u - 2) * (u - 2) * ((c2 + 1) * (u - 2) + c2) + 2) / 2;
    }
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic: {
      float s = std::sin((20 * t - 11.125f) * c5);
      return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(InBounce, t);
    case Ease::Spring: {
      float u = 1 - t;
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
    }
    case Ease::Punch: {
      // A blow: out towards the target and back, ringing down to rest.
      if (t <= 0 || t >= 1) return 0;
      constexpr float period = 0.3f;
      return std::exp2(-10 * t) * std::sin(t * 2 * kPi / period);
    }
    case Ease::InFlash: return Flash(Quad, t);
    case Ease::OutFlash: return Flash([](float x) { return Out(Quad, x); }, t);
    case Ease::InOutFlash: return Flash([](float x) { return InOut(Quad, x); }, t);
  }
  return t;
}

// ---------------------------------------------------------------- names

namespace {

struct EaseNameRow {
  Ease ease;
  const char* name;
};
// clang-format off
constexpr EaseNameRow kEaseNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},       {Ease::OutQuad, "easeOutQuad"},       {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},     {Ease::OutCubic, "easeOutCubic"},     {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},     {Ease::OutQuart, "easeOutQuart"},     {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},     {Ease::OutQuint, "easeOutQuint"},     {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},       {Ease::OutSine, "easeOutSine"},       {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},       {Ease::OutExpo, "easeOutExpo"},       {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},       {Ease::OutCirc, "easeOutCirc"},       {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},       {Ease::OutBack, "easeOutBack"},       {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::InBounce, "easeInBounce"},   {Ease::OutBounce, "easeOutBounce"},   {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::Spring, "spring"},
    {Ease::Punch, "punch"},
    {Ease::InFlash, "easeInFlash"},     {Ease::OutFlash, "easeOutFlash"},     {Ease::InOutFlash, "easeInOutFlash"},
};
// clang-format on

struct LoopNameRow {
  LoopType loop;
  const char* name;
};
constexpr LoopNameRow kLoopNames[] = {
    {LoopType::None, "none"}, {LoopType::Loop, "loop"}, {LoopType::PingPong, "pingPong"}};

}  // namespace

bool EaseFromName(std::string_view name, Ease& out) {
  for (auto& row : kEaseNames)
    if (name == row.name) return out = row.ease, true;
  return false;
}

const char* EaseName(Ease e) {
  for (auto& row : kEaseNames)
    if (row.ease == e) return row.name;
  return "linear";
}

bool LoopFromName(std::string_view name, LoopType& out) {
  for (auto& row : kLoopNames)
    if (name == row.name) return out = row.loop, true;
  return false;
}

const char* LoopName(LoopType l) {
  for (auto& row : kLoopNames)
    if (row.loop == l) return row.name;
  return "none";
}

void FieldCodec<Ease>::Read(const json& j, Ease& v, ReadContext& c) {
  if (!j.is_string() || !EaseFromName(j.get<std::string>(), v))
    c.Fail("expected an ease name such as \"linear\", \"easeOutQuad\", \"easeInOutBack\", \"spring\" or \"punch\"");
}

void FieldCodec<LoopType>::Read(const json& j, LoopType& v, ReadContext& c) {
  if (!j.is_string() || !LoopFromName(j.get<std::string>(), v))
    c.Fail("expected a loop type: \"none\", \"loop\" or \"pingPong\"");
}

}  // namespace eng
