// The game's wrapper of the banner network: one banner and one interstitial
// request for the whole run, whatever scene is showing. All its state is
// class-level; its holder object outlives scene changes, and a holder brought
// again by a later visit of its scene leaves the first one in charge.
#pragma once

#include <memory>
#include <string>

#include "engine/core/reflect.h"
#include "engine/core/script.h"
#include "engine/services/ad_banner.h"
#include "game/ads/AdEnums.h"

class BannerAdClient : public eng::Script {
  SCOOP_TYPE(BannerAdClient)
 public:
  static inline std::shared_ptr<eng::ads::BannerView> bannerView;
  static inline std::shared_ptr<eng::ads::InterstitialAd> interstitial;
  // Copied from AdsIds, which starts first.
  static inline std::string bannerID, interstitialID;
  static inline BannerSize bannerSize = BannerSize::Banner;
  static inline BannerPosition bannerPosition = BannerPosition::Bottom;
  // The network's own size and position, derived when the client starts.
  static inline eng::ads::AdSize adSize = eng::ads::AdSize::Banner;
  static inline eng::ads::AdPosition adPosition = eng::ads::AdPosition::Bottom;

  void Start() override;

  static void RequestBanner();
  // Drops the previous interstitial request for a new one.
  static void RequestInterstitial();
  // True when the interstitial has loaded; otherwise a new request starts and it is false.
  static bool IsInterstitialReady();
  // Shows the interstitial and at once requests the next one.
  static void ShowInterstitial();
  static void HideBanner();
  static void DestroyBanner();

  static void Reflect(eng::Reflector<BannerAdClient>& r) {
    r.Op("RequestBanner", &BannerAdClient::RequestBanner)
        .Op("RequestInterstitial", &BannerAdClient::RequestInterstitial)
        .Op("ShowInterstitial", &BannerAdClient::ShowInterstitial)
        .Op("HideBanner", &BannerAdClient::HideBanner)
        .Op("DestroyBanner", &BannerAdClient::DestroyBanner);
  }
};
