// A fresh World for the ad scripts: known settings, class-level state back to
// its start-of-game values, and readiness of each network set by the test.
#pragma once

#include <filesystem>
#include <fstream>

#include "engine/input/input.h"
#include "engine/services/ad_internal.h"
#include "engine/services/app_services.h"
#include "game/ads/AdsIds.h"
#include "game/ads/BannerAdClient.h"
#include "game/ads/InterstitialAdPoint.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace scoop_test {

constexpr const char* kAdSettings = R"({
  "appId": "com.example.scoop",
  "storeDetailsUrl": "https://scoopkitchen.example/store/apps/details?id=",
  "privacyPolicyUrl": "https://scoopkitchen.example/privacy",
  "moreGamesUrl": "https://scoopkitchen.example/games",
  "ads": {"seed": 3,
          "location": {"loadSeconds": 1, "failureRate": 0, "appId": "loc-app", "appSignature": "loc-sig"},
          "banner": {"loadSeconds": 1, "failureRate": 0, "bannerUnitId": "unit-banner", "interstitialUnitId": "unit-inter"},
          "video": {"loadSeconds": 1, "failureRate": 0, "gameId": "video-game"}}})";

class AdsTest : public WorldTest {
 protected:
  scoop_test::TempDir settingsDir_;  // the ad settings of this test, removed after it
  AdsTest() {
    std::ofstream(settingsDir_ / "settings.json") << kAdSettings;
    eng::SetSettingsFile((settingsDir_ / "settings.json").string());
    eng::Input::Reset();
    BannerAdClient::bannerView.reset();
    BannerAdClient::interstitial.reset();
    BannerAdClient::bannerID.clear();
    BannerAdClient::interstitialID.clear();
    BannerAdClient::bannerSize = BannerSize::Banner;
    BannerAdClient::bannerPosition = BannerPosition::Bottom;
    InterstitialAdPoint::firstTimeOnMainMenu = true;
    AdsIds::appId.clear();
    AdsIds::PrivacyPolicy.clear();
    AdsIds::moreGames.clear();
  }
  ~AdsTest() override {
    eng::SetSettingsFile("");
    eng::Input::Reset();
  }

  // Instant: every request is loaded at once; Never: nothing ever loads.
  static void Ready(eng::ads::Network n, bool ready) {
    eng::ads::SetFill(n, ready ? eng::ads::Fill::Instant : eng::ads::Fill::Never);
  }
  // The holder of the ids and the banner client, started (both phases).
  void StartClients() {
    Build(R"({"objects": [{"name": "ads", "components": [{"type": "AdsIds"}, {"type": "BannerAdClient"}]}]})");
    Step();
  }
  eng::Object& Placement(const std::string& callType, bool active = true) {
    auto roots =
        Build(R"({"objects": [{"name": "placement", "active": )" + std::string(active ? "true" : "false") +
              R"(, "components": [{"type": "InterstitialAdPoint", "CallTypeName": ")" + callType + R"("}]}]})");
    return *roots[0];
  }

  // The ad trace lines with this action, as "network:label".
  static std::vector<std::string> Ads(const std::string& action) {
    std::vector<std::string> out;
    for (auto& l : eng::Trace::Of("ad")) {
      if (l["action"] != action) continue;
      std::string label = l.contains("location") ? l["location"] : l.contains("unit") ? l["unit"] : l["game"];
      out.push_back(l["network"].get<std::string>() + ":" + label);
    }
    return out;
  }
  static int Count(const std::vector<std::string>& v, const std::string& s) {
    return int(std::count(v.begin(), v.end(), s));
  }
};

}  // namespace scoop_test
