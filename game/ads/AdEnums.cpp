#include "game/ads/AdEnums.h"

#include <iterator>
#include <string>

namespace {

constexpr const char* kPositions[] = {"Bottom", "Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
constexpr const char* kSizes[] = {"Banner", "SmartBanner", "MediumRectangle", "IABBanner", "Leaderboard"};
constexpr const char* kCallTypes[] = {"MainMenu", "blv", "bvl", "vbl", "vlb", "lvb", "none"};

// A member name, exactly as written, or its number.
template <size_t N>
int ReadMember(const eng::json& j, const char* const (&names)[N], eng::ReadContext& c) {
  std::string all;
  for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
  if (j.is_string()) {
    for (size_t i = 0; i < N; ++i)
      if (j.get<std::string>() == names[i]) return int(i);
    c.Fail("unknown member '" + j.get<std::string>() + "' (one of " + all + ")");
  }
  if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < static_cast<long long>(N))
    return j.get<int>();
  c.Fail("expected one of " + all + " or its number 0 to " + std::to_string(N - 1));
}

}  // namespace

const char* NameOf(BannerPosition v) { return kPositions[int(v)]; }
const char* NameOf(BannerSize v) { return kSizes[int(v)]; }
const char* NameOf(CallType v) { return kCallTypes[int(v)]; }

namespace eng {

void FieldCodec<BannerPosition>::Read(const json& j, BannerPosition& v, ReadContext& c) {
  v = BannerPosition(ReadMember(j, kPositions, c));
}
void FieldCodec<BannerSize>::Read(const json& j, BannerSize& v, ReadContext& c) {
  v = BannerSize(ReadMember(j, kSizes, c));
}
void FieldCodec<CallType>::Read(const json& j, CallType& v, ReadContext& c) {
  v = CallType(ReadMember(j, kCallTypes, c));
}

}  // namespace eng
