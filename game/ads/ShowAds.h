// Single-network ad operations that scene objects call by name (push buttons,
// bindings), and the two main-menu location caches when it starts.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class ShowAds : public eng::Script {
  SCOOP_TYPE(ShowAds)
 public:
  eng::ObjectRef simple;  // hidden by ShowVideoNet, shown again when a video plays

  void Start() override;

  void LocationNetMMEnd();
  void LocationNet();
  void BannerNetBanner();
  void BannerNetInterstitial();
  void HideBannerNetBanner();
  void DestroyBannerNetBanner();
  void ShowVideoNet();
  void EnableSimple();

  static void Reflect(eng::Reflector<ShowAds>& r) {
    r.Field("simple", &ShowAds::simple)
        .Op("LocationNetMMEnd", &ShowAds::LocationNetMMEnd)
        .Op("LocationNet", &ShowAds::LocationNet)
        .Op("BannerNetBanner", &ShowAds::BannerNetBanner)
        .Op("BannerNetInterstitial", &ShowAds::BannerNetInterstitial)
        .Op("HideBannerNetBanner", &ShowAds::HideBannerNetBanner)
        .Op("DestroyBannerNetBanner", &ShowAds::DestroyBannerNetBanner)
        .Op("ShowVideoNet", &ShowAds::ShowVideoNet)
        .Op("EnableSimple", &ShowAds::EnableSimple);
  }
};
