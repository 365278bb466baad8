/*
 * Offers the ad clients as single operations, with no fallback from one network to another. A
 * location or banner interstitial that is not ready is requested instead, for a later call to
 * show.
 */
#include "game/ads/ShowAds.h"

#include "engine/core/world.h"
#include "engine/services/ad_location.h"
#include "engine/services/ad_video.h"
#include "game/ads/BannerAdClient.h"

SCOOP_REGISTER(ShowAds);

using eng::ads::LocationClient;
using eng::ads::VideoClient;

namespace {

void ShowOrCache(const char* location) {
  if (LocationClient::HasInterstitial(location))
    LocationClient::ShowInterstitial(location);
  else
    LocationClient::CacheInterstitial(location);
}

}  // namespace

void ShowAds::Start() {
  for (const char* location : {"MainMenuStart", "MainMenuEnd"})
    if (!LocationClient::HasInterstitial(location)) LocationClient::CacheInterstitial(location);
}

void ShowAds::LocationNetMMEnd() { ShowOrCache("MainMenuEnd"); }
void ShowAds::LocationNet() { ShowOrCache("MainMenuStart"); }
void ShowAds::BannerNetBanner() { BannerAdClient::RequestBanner(); }

// A false answer from IsInterstitialReady has already begun a new request, so there is no else
// branch.
void ShowAds::BannerNetInterstitial() {
  if (BannerAdClient::IsInterstitialReady()) BannerAdClient::ShowInterstitial();
}

void ShowAds::HideBannerNetBanner() { BannerAdClient::HideBanner(); }
void ShowAds::DestroyBannerNetBanner() { BannerAdClient::DestroyBanner(); }

// The object goes off before the readiness check, so without a ready video it is left hidden;
// EnableSimple can bring it back.
void ShowAds::ShowVideoNet() {
  eng::Object& shown = eng::Deref(simple, "ShowAds.simple");
  shown.SetActive(false);
  if (!VideoClient::IsReady()) return;
  shown.SetActive(true);
  VideoClient::Show();
}

void ShowAds::EnableSimple() { eng::Deref(simple, "ShowAds.simple").SetActive(true); }
