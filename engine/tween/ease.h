// Eases and loop modes: how a tween's progress 0..1 becomes the share of the way
// travelled, and what a tween does when it reaches its end. Plain functions of
// time; depends on core only (for the scene-file codecs of the two enums).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/reflect.h"

namespace eng {

// The standard easing curves. Back, elastic and spring overshoot 0..1 on the way;
// punch goes out and comes back to 0; flash swings back and forth, ending at 1.
// clang-format off
enum class Ease : uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Spring,
  Punch,
  InFlash, OutFlash, InOutFlash,
};
// clang-format on

// None: once. Loop: endlessly, every cycle starting again from the first cycle's
// start values. PingPong: endlessly there and back.
enum class LoopType : uint8_t { None, Loop, PingPong };

// [SECTION] The equations: inline, as every tween evaluates one each frame.
// Each "in" curve is written once; "out" is the in curve mirrored and "in-out"
// runs the in curve on the first half and the out curve on the second, except
// where the usual form of an equation (back, elastic) is written out on its own.

namespace ease_detail {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the classic 10% overshoot of the back curves

// Our own sine and power of two, within about a unit in the last place: plain
// float arithmetic inline, so the native and web builds get the same bits, and
// an elastic frame takes fewer instructions, in shorter chains, than two calls
// into the library. For the arguments eases give (progress strictly between 0
// and 1): sines of a few turns either way, powers from -20 to 10.

// The nearest whole number, for |x| below 2^22.
inline float Nearest(float x) { return (x + 12582912.0f) - 12582912.0f; }

// sin(x + quarters * pi/2): x brought to [-pi/4, pi/4] about the nearest
// quarter turn (in double, exact enough here), then the Taylor series of the
// sine or the cosine there.
inline float SinQuarters(float x, int quarters) {
  float k = Nearest(x * 0.636619772f);
  float r = float(double(x) - double(k) * 1.5707963267948966);
  float r2 = r * r, r4 = r2 * r2;
  int q = int(k) + quarters;
  // The series in pairs of terms, so their products are formed side by side.
  float v = q & 1 ? (1 - r2 * 0.5f) + r4 * ((1 / 24.0f - r2 * (1 / 720.0f)) + r4 * (1 / 40320.0f))
                  : r + r * r2 * ((-1 / 6.0f + r2 * (1 / 120.0f)) + r4 * (-1 / 5040.0f + r2 * (1 / 362880.0f)));
  return q & 2 ? -v : v;
}
inline float Sin(float x) { return SinQuarters(x, 0); }
inline float Cos(float x) { return SinQuarters(x, 1); }

// 2^x: 2^n for the nearest whole n, times the Taylor series of 2^f = e^(f ln 2)
// for the rest, |f| <= 1/2 (its terms: (ln 2)^i / i!), in pairs of terms.
inline float Exp2(float x) {
  float n = Nearest(x), f = x - n;
  float f2 = f * f, f4 = f2 * f2;
  float p = (1 + 0.693147181f * f) + f2 * (0.240226507f + 0.0555041087f * f) +
            f4 * ((0.00961812911f + 0.00133335581f * f) + f2 * (0.000154035304f + 0.0000152527339f * f));
  uint32_t bits = uint32_t(int(n) + 127) << 23;
  float scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

// 2^x cos(2 pi x / 3) for x in [-10, 0]: the elastic curves' swing, within four
// units in the last place of its envelope 2^x (a power of two times a sine of
// the long argument is ten times further off). One polynomial for both factors:
// x = 1.5 k + y with |y| <= 3/4, where 2^(1.5 k) cos(pi k) comes from a table and
// 2^y cos(2 pi y / 3) from a fit of degree 10 (its terms in pairs, as above).
inline float ElasticSwing(float x) {
  static constexpr float kScale[8] = {-0.000690533954f, 0.001953125f, -0.00552427163f, 0.015625f,
                                      -0.0441941731f,   0.125f,       -0.353553385f,   1.0f};
  float k = Nearest(x * (1 / 1.5f));
  float y = x - 1.5f * k;  // exact
  float y2 = y * y, y4 = y2 * y2, y8 = y4 * y4;
  float p = ((1 + 0.693147242f * y) + y2 * (-1.9530189f - 1.46473897f * y)) +
            y4 * ((0.284463853f + 0.435321271f * y) + y2 * (0.0544241332f - 0.0397101231f * y)) +
            y8 * ((-0.0115843574f + 0.000975143048f * y) + y2 * 0.000717806572f);
  return kScale[int(k) + 7] * p;
}

inline float OutBounce(float t) {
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

inline float InPower(float t, int power) {
  float r = t;
  for (int i = 1; i < power; ++i) r *= t;
  return r;
}

// Out and in-out from an in curve.
template <class In>
inline float Out(In in, float t) {
  return 1 - in(1 - t);
}
template <class In>
inline float InOut(In in, float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Three swings between the ends (0 -> 1 -> 0 -> 1); the shape shapes each swing,
// so an in-flash starts each swing slowly and an out-flash ends each one slowly.
template <class Shape>
inline float Flash(Shape shape, float t) {
  constexpr int kSwings = 3;
  float p = t * kSwings;
  int k = int(p);
  if (k >= kSwings) k = kSwings - 1;
  float s = shape(p - float(k));
  return k % 2 == 0 ? s : 1 - s;
}

inline float InSine(float t) { return 1 - Cos(t * kPi / 2); }
inline float InExpo(float t) { return t <= 0 ? 0 : Exp2(10 * t - 10); }
inline float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
inline float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
inline float InBounce(float t) { return 1 - OutBounce(1 - t); }
inline float Quad(float t) { return t * t; }

}  // namespace ease_detail

// The eased share of the way at progress t in [0, 1]. Every ease but punch gives
// exactly 0 at t = 0 and exactly 1 at t = 1; punch gives 0 at both ends.
inline float Evaluate(Ease e, float t) {
  using namespace ease_detail;
  // The ends are exact, so a finished tween lands exactly on its target; a
  // progress that is not a number (a tween of broken values) stays at the start.
  if (!(t > 0 && t < 1)) return e == Ease::Punch || !(t > 0) ? 0 : 1;
  auto pow2 = [](float x) { return InPower(x, 2); };
  auto pow3 = [](float x) { return InPower(x, 3); };
  auto pow4 = [](float x) { return InPower(x, 4); };
  auto pow5 = [](float x) { return InPower(x, 5); };
  constexpr float c5 = 2 * kPi / 4.5f;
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
    case Ease::OutSine: return Sin(t * kPi / 2);
    case Ease::InOutSine: return -(Cos(kPi * t) - 1) / 2;
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return 1 - Exp2(-10 * t);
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
    case Ease::InElastic: return ElasticSwing(10 * t - 10);
    case Ease::OutElastic: return 1 - ElasticSwing(-10 * t);
    case Ease::InOutElastic: {
      float s = Sin((20 * t - 11.125f) * c5);
      return t < 0.5f ? -Exp2(20 * t - 10) * s / 2 : Exp2(-20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(InBounce, t);
    case Ease::Spring: {
      float u = 1 - t;
      return (Sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
    }
    case Ease::Punch: {
      // A blow: out towards the target and back, ringing down to rest.
      constexpr float period = 0.3f;
      return Exp2(-10 * t) * Sin(t * 2 * kPi / period);
    }
    case Ease::InFlash: return Flash(Quad, t);
    case Ease::OutFlash: return Flash([](float x) { return Out(Quad, x); }, t);
    case Ease::InOutFlash: return Flash([](float x) { return InOut(Quad, x); }, t);
  }
  return t;
}

// Names as requests and scene files write them: "linear", "easeInQuad",
// "easeOutBack", "easeInOutBounce", "spring", "punch", "easeInFlash", ...
// Loop names: "none", "loop", "pingPong". Exact and case-sensitive.
bool EaseFromName(std::string_view name, Ease& out);
const char* EaseName(Ease e);
bool LoopFromName(std::string_view name, LoopType& out);
const char* LoopName(LoopType l);

template <>
struct FieldCodec<Ease> {
  static void Read(const json& j, Ease& v, ReadContext& c);
  static json Write(const Ease& v) { return EaseName(v); }
};

template <>
struct FieldCodec<LoopType> {
  static void Read(const json& j, LoopType& v, ReadContext& c);
  static json Write(const LoopType& v) { return LoopName(v); }
};

}  // namespace eng
