// The single-network operations that scene objects call by name, and the two
// main-menu caches when ShowAds starts.
#include "game/ads/ShowAds.h"

#include "ads_fixture.h"
#include "engine/services/ad_location.h"

using namespace eng;
using namespace eng::ads;
using scoop_test::AdsTest;

namespace {

// One row: an operation's name, whether the networks have ads, and the trace and object state it
// must leave behind.
struct OpCase {
  const char* op;
  bool ready;                       // every network
  std::vector<std::string> expect;  // "action network:label", in order
  int simpleActive;                 // -1: untouched
};

class ShowAdsOps : public AdsTest, public ::testing::WithParamInterface<OpCase> {};

// Starts the clients, then a scene whose ShowAds points at the object "simple", and calls the
// operation by its name as a scene object would. The remaining trace lines are turned into short
// strings and compared as one ordered list, so an extra or misplaced request fails too.
TEST_P(ShowAdsOps, ReachableByNameDoWhatTheySay) {
  const OpCase& c = GetParam();
  for (Network n : {Network::Location, Network::Banner, Network::Video}) Ready(n, c.ready);
  StartClients();
  auto roots = Build(R"({"objects": [{"name": "simple", "id": "simple"},
      {"name": "showAds", "components": [{"type": "ShowAds", "simple": {"object": "simple"}}]}]})");
  Step();
  // Starting the clients and ShowAds makes requests of its own, which must not count towards the
  // operation.
  Trace::Clear();
  // The result tells whether a handler of that name was reached, so a misspelt operation fails
  // here.
  EXPECT_TRUE(SendMessage(*roots[1], c.op));
  std::vector<std::string> got;
  for (auto& l : Trace::Of("ad")) {
    // A line is labelled by the first key it has of location, unit and game, since the networks
    // identify their ads differently.
    std::string label = l.contains("location") ? l["location"] : l.contains("unit") ? l["unit"] : l["game"];
    // With instant fill a request also reports "loaded"; leaving those lines out lets ready and
    // unready rows list just what the operation asked for.
    if (l["action"] != "loaded")
      got.push_back(l["action"].get<std::string>() + " " + l["network"].get<std::string>() + ":" + label);
  }
  EXPECT_EQ(got, c.expect);
  if (c.simpleActive >= 0) {
    EXPECT_EQ(roots[0]->ActiveSelf(), c.simpleActive == 1);
  }
}

// Location operations either show or cache, never both. BannerNetInterstitial shows and then loads
// the next one, or only loads when nothing is ready. ShowVideoNet leaves "simple" active when a
// video is shown and switches it off when none is ready.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowAdsOps,
    ::testing::Values(OpCase{"LocationNetMMEnd", true, {"show location:MainMenuEnd"}, -1},
                      OpCase{"LocationNetMMEnd", false, {"cache location:MainMenuEnd"}, -1},
                      OpCase{"LocationNet", true, {"show location:MainMenuStart"}, -1},
                      OpCase{"LocationNet", false, {"cache location:MainMenuStart"}, -1},
                      OpCase{"BannerNetBanner", false, {"load banner:unit-banner"}, -1},
                      OpCase{"BannerNetInterstitial", true, {"show banner:unit-inter", "load banner:unit-inter"}, -1},
                      OpCase{"BannerNetInterstitial", false, {"load banner:unit-inter"}, -1},
                      OpCase{"HideBannerNetBanner", false, {"hide banner:unit-banner"}, -1},
                      OpCase{"DestroyBannerNetBanner", false, {"destroy banner:unit-banner"}, -1},
                      OpCase{"ShowVideoNet", true, {"show video:video-game", "load video:video-game"}, 1},
                      OpCase{"ShowVideoNet", false, {}, 0}, OpCase{"EnableSimple", false, {}, 1}));

using ShowAdsStart = AdsTest;

// MainMenuEnd is cached beforehand, and the trace cleared, so the start should ask for
// MainMenuStart alone.
TEST_F(ShowAdsStart, CachesTheTwoMainMenuLocationsItLacks) {
  Ready(Network::Location, true);
  LocationClient::CacheInterstitial("MainMenuEnd");
  Trace::Clear();
  Build(R"({"objects": [{"name": "showAds", "components": [{"type": "ShowAds"}]}]})");
  Step();
  EXPECT_EQ(Ads("cache"), std::vector<std::string>{"location:MainMenuStart"});
}

// The "simple" field is left unset, so the operation fails when it needs the object. The failure
// must end as a log line naming the operation and not escape from SendMessage into the test.
TEST_F(ShowAdsStart, AMissingSimpleEndsOnlyThatOperation) {
  auto roots = Build(R"({"objects": [{"name": "showAds", "components": [{"type": "ShowAds"}]}]})");
  SendMessage(*roots[0], "ShowVideoNet");
  EXPECT_TRUE(LogHas("ShowAds.ShowVideoNet"));
}

}  // namespace
