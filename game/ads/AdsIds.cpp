#include "game/ads/AdsIds.h"

#include "engine/services/ad_video.h"
#include "engine/services/app_services.h"
#include "game/ads/BannerAdClient.h"

SCOOP_REGISTER(AdsIds);

namespace {

void Fill(std::string& field, const nlohmann::json& from, const char* key) {
  if (field.empty() && from.is_object()) field = from.value(key, std::string());
}

}  // namespace

void AdsIds::FillFromSettings() {
  const nlohmann::json& s = eng::Settings();
  nlohmann::json ads = s.value("ads", nlohmann::json::object());
  Fill(locationNetId, ads.value("location", nlohmann::json::object()), "appId");
  Fill(locationNetSignature, ads.value("location", nlohmann::json::object()), "appSignature");
  Fill(bannerNetBanner, ads.value("banner", nlohmann::json::object()), "bannerUnitId");
  Fill(bannerNetInterstitial, ads.value("banner", nlohmann::json::object()), "interstitialUnitId");
  Fill(videoNetId, ads.value("video", nlohmann::json::object()), "gameId");
  Fill(myprivacypolicy, s, "privacyPolicyUrl");
  Fill(moreGamesPlayStore, s, "moreGamesUrl");
}

void AdsIds::Awake() {
  FillFromSettings();
  PrivacyPolicy = myprivacypolicy;
  BannerAdClient::bannerPosition = bannerPosition;
  BannerAdClient::bannerSize = bannerSize;
  eng::ads::VideoClient::Initialize(videoNetId, false);
  BannerAdClient::bannerID = bannerNetBanner;
  BannerAdClient::interstitialID = bannerNetInterstitial;
  appId = eng::SettingString("storeDetailsUrl") + eng::AppIdentifier();
  moreGames = moreGamesPlayStore;
}
