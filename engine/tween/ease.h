// Eases and loop modes: how a tween's progress 0..1 becomes the share of the way
// travelled, and what a tween does when it reaches its end. Plain functions of
// time; depends on core only (for the scene-file codecs of the two enums).
#pragma once

#include <cstdint>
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

// The eased share of the way at progress t in [0, 1]. Every ease but punch gives
// exactly 0 at t = 0 and exactly 1 at t = 1; punch gives 0 at both ends.
float Evaluate(Ease e, float t);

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
