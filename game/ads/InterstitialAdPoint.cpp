#include "game/ads/InterstitialAdPoint.h"

#include "engine/services/ad_location.h"
#include "engine/services/ad_video.h"
#include "game/ads/BannerAdClient.h"

SCOOP_REGISTER(InterstitialAdPoint);

namespace {

using eng::ads::LocationClient;
using eng::ads::VideoClient;

// Networks in the order tried (l location, b banner, v video), and the location
// name used with the location network.
struct Plan {
  const char* networks;
  const char* location;
};
constexpr Plan kPlans[] = {
    {"lbv", "MainMenuEnd"},  // MainMenu
    {"blv", "Static"},       // blv
    {"bvl", "GameLoopEnd"},  // bvl
    {"vbl", "GameLoopEnd"},  // vbl
    {"vlb", "GameLoopEnd"},  // vlb
    {"lvb", "GameLoopEnd"},  // lvb
    {"", ""},                // none
};

constexpr const char* kLocations[] = {"MainMenuStart", "Static", "GameLoopEnd", "MainMenuEnd"};

bool TryBanner() {
  // A false answer has already started a new interstitial request.
  if (!BannerAdClient::IsInterstitialReady()) return false;
  BannerAdClient::ShowInterstitial();
  return true;
}

bool TryVideo() {
  if (!VideoClient::IsReady()) return false;
  VideoClient::Show();
  return true;
}

// When the location network comes last there is no one after it to wait for the
// cache, so it is not asked to load: the request made at creation stands.
bool TryLocation(const char* location, bool last) {
  if (LocationClient::HasInterstitial(location)) {
    LocationClient::ShowInterstitial(location);
    return true;
  }
  if (!last) LocationClient::CacheInterstitial(location);
  return false;
}

}  // namespace

void InterstitialAdPoint::Awake() {
  for (const char* location : kLocations)
    if (!LocationClient::HasInterstitial(location)) LocationClient::CacheInterstitial(location);
}

void InterstitialAdPoint::OnEnable() {
  if (CallTypeName == CallType::MainMenu && firstTimeOnMainMenu) {
    firstTimeOnMainMenu = false;
    return;
  }
  const Plan& plan = kPlans[int(CallTypeName)];
  std::string order = plan.networks;
  for (size_t i = 0; i < order.size(); ++i) {
    bool shown = order[i] == 'b'   ? TryBanner()
                 : order[i] == 'v' ? TryVideo()
                                   : TryLocation(plan.location, i + 1 == order.size());
    if (shown) return;
  }
}
