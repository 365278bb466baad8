/*
 * Settles the ad identifiers and links in Awake, then publishes them to the class-level fields
 * that BannerAdClient and the menus read. Empty scene fields are filled from the settings first,
 * and the video client is initialized with the resulting id.
 */
#include "game/ads/AdsIds.h"

#include "engine/services/ad_video.h"
#include "engine/services/app_services.h"
#include "game/ads/BannerAdClient.h"

SCOOP_REGISTER(AdsIds);

namespace {

// A value set in the scene is never overwritten, and a missing key leaves the field empty.
void Fill(std::string& field, const eng::Json& from, const char* key) {
  if (field.empty() && from.is_object()) field = from.value(key, std::string());
}

}  // namespace

void AdsIds::FillFromSettings() {
  const eng::Json& s = eng::Settings();
  eng::Json ads = s.value("ads", eng::Json::object());
  Fill(locationNetId, ads.value("location", eng::Json::object()), "appId");
  Fill(locationNetSignature, ads.value("location", eng::Json::object()), "appSignature");
  Fill(bannerNetBanner, ads.value("banner", eng::Json::object()), "bannerUnitId");
  Fill(bannerNetInterstitial, ads.value("banner", eng::Json::object()), "interstitialUnitId");
  Fill(videoNetId, ads.value("video", eng::Json::object()), "gameId");
  Fill(myprivacypolicy, s, "privacyPolicyUrl");
  Fill(moreGamesPlayStore, s, "moreGamesUrl");
}

// Filling must come first, because the copies below take the fields' values as they are at that
// moment.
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
