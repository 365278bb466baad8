#include "game/ads/BannerAdClient.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/PersistentTwin.h"

SCOOP_REGISTER(BannerAdClient);

namespace {

eng::ads::AdPosition NetworkPosition(BannerPosition p) {
  using eng::ads::AdPosition;
  switch (p) {
    case BannerPosition::Bottom: return AdPosition::Bottom;
    case BannerPosition::Top: return AdPosition::Top;
    case BannerPosition::TopLeft: return AdPosition::TopLeft;
    case BannerPosition::TopRight: return AdPosition::TopRight;
    case BannerPosition::BottomLeft: return AdPosition::BottomLeft;
    case BannerPosition::BottomRight: return AdPosition::BottomRight;
    case BannerPosition::Center: return AdPosition::Center;
  }
  return AdPosition::Bottom;
}

eng::ads::AdSize NetworkSize(BannerSize s) {
  using eng::ads::AdSize;
  switch (s) {
    case BannerSize::Banner: return AdSize::Banner;
    case BannerSize::SmartBanner: return AdSize::SmartBanner;
    case BannerSize::MediumRectangle: return AdSize::MediumRectangle;
    case BannerSize::IABBanner: return AdSize::IABBanner;
    case BannerSize::Leaderboard: return AdSize::Leaderboard;
  }
  return AdSize::Banner;
}

// One handler type serves the plain events (its code is made once).
struct LogLine {
  std::string text;
  void operator()() const { eng::Log(text); }
};

// The network's events only ever reach the debug log.
void LogEvents(eng::ads::AdEvents& e, const std::string& what) {
  const std::string who = "BannerAdClient: " + what;
  e.loaded = LogLine{who + " loaded"};
  e.failedToLoad = [who](const std::string& message) { eng::Log(who + " failed to load: " + message); };
  e.opened = LogLine{who + " opened"};
  e.closed = LogLine{who + " closed"};
  e.leavingGame = LogLine{who + " is leaving the game"};
}

}  // namespace

void BannerAdClient::Start() {
  // All the client's state is class-level: a client coming back with the menu
  // would only drop the banner on screen for a new request. The first one stays.
  if (PersistentTwinExists<BannerAdClient>(GetObject())) return;
  eng::DontDestroyOnLoad(GetObject());
  adPosition = NetworkPosition(bannerPosition);
  adSize = NetworkSize(bannerSize);
  RequestBanner();
  RequestInterstitial();
}

void BannerAdClient::RequestBanner() {
  bannerView = std::make_shared<eng::ads::BannerView>(bannerID, adSize, adPosition);
  LogEvents(bannerView->Events(), "banner");
  bannerView->Load();
}

void BannerAdClient::RequestInterstitial() {
  interstitial = std::make_shared<eng::ads::InterstitialAd>(interstitialID);
  LogEvents(interstitial->Events(), "interstitial");
  interstitial->Load();
}

bool BannerAdClient::IsInterstitialReady() {
  // Before Start there is no request yet: asking makes the first one.
  if (interstitial && interstitial->IsLoaded()) return true;
  RequestInterstitial();
  return false;
}

void BannerAdClient::ShowInterstitial() {
  if (interstitial) interstitial->Show();
  RequestInterstitial();
}

void BannerAdClient::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void BannerAdClient::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}
