// The banner client wrapper: persistent, its two requests with the ids and
// banner settings from AdsIds, the fresh request right after a show, and its
// events in the debug log.
#include "game/ads/BannerAdClient.h"

#include "ads_fixture.h"

using namespace eng;
using namespace eng::ads;
using scoop_test::AdsTest;

namespace {

using BannerClient = AdsTest;

// Position is given by name and size by number, and 2 must arrive at the network as
// MediumRectangle. The order of the two loads is part of the check: banner first, then
// interstitial.
TEST_F(BannerClient, StartsPersistentAndRequestsBannerThenInterstitialWithTheIdsSettings) {
  auto roots = Build(R"({"objects": [{"name": "ads", "components": [
      {"type": "AdsIds", "bannerPosition": "TopRight", "bannerSize": 2}, {"type": "BannerAdClient"}]}]})");
  // Drops the video client's line that AdsIds writes during Build, so only the requests made by
  // the client's start in Step are counted.
  Trace::Clear();
  Step();
  EXPECT_TRUE(roots[0]->Persistent());
  EXPECT_EQ(BannerAdClient::adPosition, AdPosition::TopRight);
  EXPECT_EQ(BannerAdClient::adSize, AdSize::MediumRectangle);
  auto loads = Trace::Of("ad");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0]["format"], "banner");
  EXPECT_EQ(loads[0]["unit"], "unit-banner");
  EXPECT_EQ(loads[0]["size"], "MediumRectangle");
  EXPECT_EQ(loads[0]["position"], "TopRight");
  EXPECT_EQ(loads[1]["format"], "interstitial");
  EXPECT_EQ(loads[1]["unit"], "unit-inter");
}

// Readiness is not forced here, so the settings' loadSeconds of 1 applies: the first request is
// ready after one second, and its replacement needs another second of its own.
TEST_F(BannerClient, ANewInterstitialIsLoadingRightAfterOneIsShown) {
  StartClients();
  StepSeconds(1);
  ASSERT_TRUE(BannerAdClient::IsInterstitialReady());
  // Keeps hold of the request about to be shown, to tell it from the one that replaces it.
  auto shown = BannerAdClient::interstitial;
  Trace::Clear();
  BannerAdClient::ShowInterstitial();
  EXPECT_TRUE(CardShowing());
  EXPECT_NE(BannerAdClient::interstitial, shown);
  EXPECT_FALSE(BannerAdClient::interstitial->IsLoaded());
  EXPECT_EQ(Ads("show"), std::vector<std::string>{"banner:unit-inter"});
  EXPECT_EQ(Ads("load"), std::vector<std::string>{"banner:unit-inter"});
  // The two lists above are filtered by action and cannot show order; the first trace line being
  // the show proves that the new load came after it.
  EXPECT_EQ(Trace::Of("ad")[0]["action"], "show");
  StepSeconds(1);
  EXPECT_TRUE(BannerAdClient::interstitial->IsLoaded());
}

// With the last Configure value at 1 both requests fail, and with 0 the next one loads. The failed
// interstitial is not usable, so a new one is requested before the show.
TEST_F(BannerClient, NetworkEventsGoToTheDebugLog) {
  Configure(Network::Banner, {true, 0, 1});
  StartClients();
  Step();
  EXPECT_TRUE(LogHas("BannerAdClient: banner failed to load: no house ad"));
  EXPECT_TRUE(LogHas("BannerAdClient: interstitial failed to load: no house ad"));
  Configure(Network::Banner, {true, 0, 0});
  BannerAdClient::RequestInterstitial();
  Step();
  BannerAdClient::ShowInterstitial();
  CloseCard();
  for (const char* line : {"interstitial loaded", "interstitial opened", "interstitial closed"})
    EXPECT_TRUE(LogHas(std::string("BannerAdClient: ") + line)) << line;
}

// Each operation is called twice, and the single trace line for each shows that the calls made
// after the banner is gone do nothing. The last HideBanner runs with bannerView already null and
// must tolerate that.
TEST_F(BannerClient, HideAndDestroyTheBanner) {
  Ready(Network::Banner, true);
  StartClients();
  Trace::Clear();
  BannerAdClient::HideBanner();
  BannerAdClient::DestroyBanner();
  BannerAdClient::DestroyBanner();  // already gone: nothing
  BannerAdClient::HideBanner();
  EXPECT_EQ(Ads("hide"), std::vector<std::string>{"banner:unit-banner"});
  EXPECT_EQ(Ads("destroy"), std::vector<std::string>{"banner:unit-banner"});
  EXPECT_EQ(BannerAdClient::bannerView, nullptr);
}

}  // namespace
