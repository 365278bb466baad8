// The ad placements' enums, readable from scene files as a member name
// ("SmartBanner") or as its number (1).
#pragma once

#include "engine/core/reflect.h"

enum class BannerPosition {
  Bottom = 0,
  Top = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
enum class BannerSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2, IABBanner = 3, Leaderboard = 4 };
// Which networks a placement tries, in order: l location, b banner, v video.
enum class CallType { MainMenu = 0, blv = 1, bvl = 2, vbl = 3, vlb = 4, lvb = 5, none = 6 };

const char* NameOf(BannerPosition v);
const char* NameOf(BannerSize v);
const char* NameOf(CallType v);

namespace eng {

template <>
struct FieldCodec<BannerPosition> {
  static void Read(const json& j, BannerPosition& v, ReadContext& c);
  static json Write(const BannerPosition& v) { return NameOf(v); }
};

template <>
struct FieldCodec<BannerSize> {
  static void Read(const json& j, BannerSize& v, ReadContext& c);
  static json Write(const BannerSize& v) { return NameOf(v); }
};

template <>
struct FieldCodec<CallType> {
  static void Read(const json& j, CallType& v, ReadContext& c);
  static json Write(const CallType& v) { return NameOf(v); }
};

}  // namespace eng
