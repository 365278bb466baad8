// The menu in the row: the real binary from the splash through the play button
// into the fridge, and the interstitial that waits for the second arrival.
#include <gtest/gtest.h>

#include "engine/services/ad_networks.h"
#include "game/ads/ads_fixture.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

TEST(E2eMenu, ReplayFromTheSplashThroughPlayIntoTheFridge) {
  scoop_test::TempDir dir;
  // The splash hands over at 3 s; play is pressed half a second later.
  std::ofstream(dir / "menu.jsonl") << R"({"at": 3.5, "do": "tap", "object": "play"})"
                                    << "\n";
  auto r = scoop_test::PlayReplay((dir / "menu.jsonl").string(), "--max-seconds 6");
  ASSERT_EQ(r.code, 0) << r.err;

  std::vector<std::string> scenes, shown;
  double menuAt = -1, fridgeAt = -1, clickAt = -1;
  for (auto& l : r.trace) {
    if (l["kind"] == "scene") {
      scenes.push_back(l["name"]);
      if (l["name"] == "scene1") menuAt = l["t"];
      if (l["name"] == "scene2") fridgeAt = l["t"];
    }
    if (l["kind"] == "sound" && l["name"] == "play" && clickAt < 0) clickAt = l["t"];
    if (l["kind"] == "ad" && l["action"] == "show") shown.push_back(l["network"]);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "scene1", "scene2"}));
  EXPECT_TRUE(shown.empty()) << "an ad on the first arrival at the menu";
  EXPECT_NEAR(menuAt, 3.0, 0.05);
  EXPECT_GT(clickAt, 3.49);  // the play button's own click
  EXPECT_GE(fridgeAt - clickAt, 1.0);
  EXPECT_LT(fridgeAt - clickAt, 1.3);
}

// Every network has an ad ready all along: the first arrival shows none, the
// second tries the location network first, with "MainMenuEnd", and shows its ad.
using E2eMenuAds = scoop_test::AdsTest;

TEST_F(E2eMenuAds, TheSecondArrivalShowsTheLocationNetworksMainMenuEndFirst) {
  for (auto n : {eng::ads::Network::Location, eng::ads::Network::Banner, eng::ads::Network::Video}) Ready(n, true);
  eng::InstallScenes(world, eng::AssetsDir() + "/scenes/build.json");
  world.LoadScene(1);
  world.ApplyPendingLoad();
  Step(30);
  EXPECT_TRUE(Ads("show").empty());
  world.LoadScene(2);
  Step(30);
  world.LoadScene(1);
  Step(2);
  EXPECT_EQ(Ads("show"), std::vector<std::string>{"location:MainMenuEnd"});
  EXPECT_TRUE(eng::ads::CardShowing());
}

}  // namespace
