// The ad networks' identifiers, the banner's settings and the links the menus
// open. A field the scene leaves empty takes its value from settings.json, which
// is where the shipped values live.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "engine/core/script.h"
#include "game/ads/AdEnums.h"

class AdsIds : public eng::Script {
  SCOOP_TYPE(AdsIds)
 public:
  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string locationNetId;
  std::string locationNetSignature;
  std::string bannerNetBanner;
  std::string bannerNetInterstitial;
  std::string videoNetId;
  std::string myprivacypolicy;
  std::string moreGamesPlayStore;

  // Filled when an AdsIds is created; read by the menus.
  static inline std::string appId;  // this game's page in the app store
  static inline std::string PrivacyPolicy;
  static inline std::string moreGames;

  void Awake() override;

  static void Reflect(eng::Reflector<AdsIds>& r) {
    r.Field("bannerPosition", &AdsIds::bannerPosition)
        .Field("bannerSize", &AdsIds::bannerSize)
        .Field("locationNetId", &AdsIds::locationNetId)
        .Field("locationNetSignature", &AdsIds::locationNetSignature)
        .Field("bannerNetBanner", &AdsIds::bannerNetBanner)
        .Field("bannerNetInterstitial", &AdsIds::bannerNetInterstitial)
        .Field("videoNetId", &AdsIds::videoNetId)
        .Field("myprivacypolicy", &AdsIds::myprivacypolicy)
        .Field("moreGamesPlayStore", &AdsIds::moreGamesPlayStore);
  }

 private:
  void FillFromSettings();
};
