/*
 * Translates the ad enums to member names and back through one table for each enum. NameOf indexes
 * a table by the enumerator's number, and the codecs pass the same table to eng::ReadEnumMember,
 * so a table must keep the order of its enum in the header.
 */
#include "game/ads/AdEnums.h"

namespace {

constexpr const char* kPositions[] = {"Bottom", "Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
constexpr const char* kSizes[] = {"Banner", "SmartBanner", "MediumRectangle", "IABBanner", "Leaderboard"};
constexpr const char* kCallTypes[] = {"MainMenu", "blv", "bvl", "vbl", "vlb", "lvb", "none"};

}  // namespace

// The index is unchecked, so v must be a declared member: BannerPosition::Center is 6, the last
// entry.
const char* NameOf(BannerPosition v) { return kPositions[int(v)]; }
const char* NameOf(BannerSize v) { return kSizes[int(v)]; }
const char* NameOf(CallType v) { return kCallTypes[int(v)]; }

namespace eng {

void FieldCodec<BannerPosition>::Read(const json& j, BannerPosition& v, ReadContext& c) {
  v = BannerPosition(eng::ReadEnumMember(j, kPositions, c));
}
void FieldCodec<BannerSize>::Read(const json& j, BannerSize& v, ReadContext& c) {
  v = BannerSize(eng::ReadEnumMember(j, kSizes, c));
}
void FieldCodec<CallType>::Read(const json& j, CallType& v, ReadContext& c) {
  v = CallType(eng::ReadEnumMember(j, kCallTypes, c));
}

}  // namespace eng
