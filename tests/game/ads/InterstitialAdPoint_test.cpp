// Ad placements: the networks of each call type in order with its location
// name, the caches asked on the way, the first main-menu arrival, and a
// placement that comes before the banner client has started.
#include "game/ads/InterstitialAdPoint.h"

#include "ads_fixture.h"
#include "engine/services/ad_location.h"
#include "engine/services/ad_networks.h"

using namespace eng;
using namespace eng::ads;
using scoop_test::AdsTest;

namespace {

struct Plan {
  const char* callType;
  const char* order;  // l location, b banner, v video
  const char* location;
};
const Plan kPlans[] = {
    {"MainMenu", "lbv", "MainMenuEnd"}, {"blv", "blv", "Static"},      {"bvl", "bvl", "GameLoopEnd"},
    {"vbl", "vbl", "GameLoopEnd"},      {"vlb", "vlb", "GameLoopEnd"}, {"lvb", "lvb", "GameLoopEnd"},
};

void PrintTo(const Plan& p, std::ostream* os) { *os << p.callType; }

// Which networks have an ad ready: bit 0 location, bit 1 banner, bit 2 video.
class AdPlacementOrder : public AdsTest, public ::testing::WithParamInterface<std::tuple<Plan, int>> {};

TEST_P(AdPlacementOrder, ShowsTheFirstReadyNetworkAndAsksTheOthersOnTheWay) {
  auto [plan, mask] = GetParam();
  std::map<char, bool> ready{{'l', (mask & 1) != 0}, {'b', (mask & 2) != 0}, {'v', (mask & 4) != 0}};
  Ready(Network::Location, ready['l']);
  Ready(Network::Banner, ready['b']);
  Ready(Network::Video, ready['v']);
  InterstitialAdPoint::firstTimeOnMainMenu = false;
  StartClients();
  Trace::Clear();

  Placement(plan.callType);

  std::string reached;
  char shown = 0;
  for (const char* n = plan.order; *n && !shown; ++n) {
    reached += *n;
    if (ready[*n]) shown = *n;
  }
  std::map<char, std::string> label{
      {'l', std::string("location:") + plan.location}, {'b', "banner:unit-inter"}, {'v', "video:video-game"}};
  auto shows = Ads("show");
  if (shown)
    EXPECT_EQ(shows, std::vector<std::string>{label[shown]});
  else
    EXPECT_TRUE(shows.empty());
  auto asked = [&](char n) { return reached.find(n) != std::string::npos && !ready[n]; };
  // One cache request when the placement is created; one more on the way, unless
  // the location network comes last.
  bool locationLast = plan.order[2] == 'l';
  EXPECT_EQ(Count(Ads("cache"), label['l']), 1 + (asked('l') && !locationLast));
  // A banner step that finds nothing asks for a new interstitial; a show asks for the next.
  EXPECT_EQ(Count(Ads("load"), label['b']), int(asked('b')) + int(shown == 'b'));
  EXPECT_EQ(Count(Ads("load"), label['v']), int(shown == 'v'));
}

INSTANTIATE_TEST_SUITE_P(Table, AdPlacementOrder,
                         ::testing::Combine(::testing::ValuesIn(kPlans), ::testing::Range(0, 8)), [](const auto& info) {
                           int mask = std::get<1>(info.param);
                           std::string ready =
                               std::string(mask & 1 ? "L" : "l") + (mask & 2 ? "B" : "b") + (mask & 4 ? "V" : "v");
                           return std::string(std::get<0>(info.param).callType) + "_ready_" + ready;
                         });

using AdPlacement = AdsTest;

TEST_F(AdPlacement, FirstMainMenuArrivalShowsNothingEvenWithAnAdReadyLaterOnesTryMainMenuEndFirst) {
  for (Network n : {Network::Location, Network::Banner, Network::Video}) Ready(n, true);
  StartClients();
  Placement("blv");  // other placements leave the first-arrival rule alone
  CloseCard();
  Trace::Clear();
  Placement("MainMenu");
  EXPECT_TRUE(Ads("show").empty());
  EXPECT_FALSE(InterstitialAdPoint::firstTimeOnMainMenu);
  Trace::Clear();
  Object& again = Placement("MainMenu");
  EXPECT_EQ(Ads("show"), std::vector<std::string>{"location:MainMenuEnd"});
  CloseCard();
  Trace::Clear();
  again.SetActive(false);
  again.SetActive(true);
  auto lines = Trace::Of("ad");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["network"], "location");  // used up: cached anew before the banner is tried
  EXPECT_EQ(lines[0]["location"], "MainMenuEnd");
  EXPECT_EQ(Ads("show"), std::vector<std::string>{"banner:unit-inter"});
}

TEST_F(AdPlacement, NothingReadyShowsNothingAndNothingIsTriedAgainLater) {
  for (Network n : {Network::Location, Network::Banner, Network::Video}) Ready(n, false);
  StartClients();
  Placement("lvb");
  for (Network n : {Network::Location, Network::Banner, Network::Video}) Ready(n, true);  // everything loads now
  StepSeconds(3);
  EXPECT_TRUE(Ads("show").empty());
  EXPECT_FALSE(CardShowing());
}

struct NoneCase {
  const char* preCached;
  std::vector<std::string> expect;
};
class AdPlacementNone : public AdsTest, public ::testing::WithParamInterface<NoneCase> {};

TEST_P(AdPlacementNone, StillAsksForTheLocationCachesItLacksAndNothingElse) {
  Ready(Network::Location, true);
  if (*GetParam().preCached) LocationClient::CacheInterstitial(GetParam().preCached);
  Trace::Clear();
  Placement("none");
  EXPECT_EQ(Ads("cache"), GetParam().expect);
  EXPECT_EQ(Trace::Of("ad").size(), 2 * GetParam().expect.size());  // each cache and its load
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdPlacementNone,
    ::testing::Values(
        NoneCase{"", {"location:MainMenuStart", "location:Static", "location:GameLoopEnd", "location:MainMenuEnd"}},
        NoneCase{"Static", {"location:MainMenuStart", "location:GameLoopEnd", "location:MainMenuEnd"}}));

TEST_F(AdPlacement, EnablingTheSamePlacementTwiceAsksTwice) {
  Ready(Network::Banner, true);
  StartClients();
  Object& p = Placement("blv");
  CloseCard();
  p.SetActive(false);
  p.SetActive(true);
  EXPECT_EQ(Ads("show"), (std::vector<std::string>{"banner:unit-inter", "banner:unit-inter"}));
}

// A placement active in the scene where the banner client starts is enabled in
// the first phase, before the client's start: its banner step finds no request,
// counts as not ready and makes the request itself; the client's start then
// makes its own, which is the one used from then on.
struct EarlyCase {
  const char* objects;
  const char* firstUnit;  // of the placement's own request
};
class AdPlacementEarly : public AdsTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(AdPlacementEarly, BeforeTheBannerClientStartedTheBannerCountsAsNotReady) {
  Ready(Network::Banner, true);
  Ready(Network::Location, true);
  Build(std::string(R"({"objects": [)") + GetParam().objects + "]}");
  EXPECT_EQ(Ads("show"), std::vector<std::string>{"location:Static"});
  CloseCard();
  auto interstitialLoads = [] {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("ad"))
      if (l["action"] == "load" && l["format"] == "interstitial") out.push_back(l["unit"]);
    return out;
  };
  EXPECT_EQ(interstitialLoads(), std::vector<std::string>{GetParam().firstUnit});
  Step();
  EXPECT_EQ(interstitialLoads(), (std::vector<std::string>{GetParam().firstUnit, "unit-inter"}));
  EXPECT_TRUE(BannerAdClient::IsInterstitialReady());
  EXPECT_FALSE(LogHas("InterstitialAdPoint.OnEnable"));
  bool noUnit = *GetParam().firstUnit == 0;
  EXPECT_EQ(LogHas("BannerAdClient: interstitial failed to load: no unit id"), noUnit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdPlacementEarly,
    ::testing::Values(
        EarlyCase{R"({"name": "ids", "components": [{"type": "AdsIds"}]},
          {"name": "placement", "components": [{"type": "InterstitialAdPoint", "CallTypeName": "blv"}]},
          {"name": "client", "components": [{"type": "BannerAdClient"}]})",
                  "unit-inter"},
        // Before the ids too: the request has no unit id and fails with a log line.
        EarlyCase{R"({"name": "placement", "components": [{"type": "InterstitialAdPoint", "CallTypeName": "blv"}]},
          {"name": "ids", "components": [{"type": "AdsIds"}, {"type": "BannerAdClient"}]})",
                  ""}));

}  // namespace
