// The banner-and-interstitial network's client: banner and interstitial objects
// addressed by unit id, serving our own house ads (see ad_networks.h).
//
//   auto ad = std::make_shared<eng::ads::InterstitialAd>(unitId);
//   ad->Events().loaded = [] { ... };
//   ad->Load();
//   if (ad->IsLoaded()) ad->Show();
//
// An object that is dropped stops loading and leaves the screen; a shown
// interstitial stays alive until its card closes, so its closed event comes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ad_networks.h"

namespace eng::ads {

struct AdSlot;

enum class AdPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AdSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };

// Handlers the game attaches; any may stay empty. They run inside the ad client's
// own pass or inside the call that caused them, guarded like every game handler.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> leavingGame;  // the player pressed the ad and a link opened
};

class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  AdEvents& Events();
  // Starts loading; the strip shows by itself once loaded.
  void Load();
  void Hide();
  // Gone for good: it never shows or loads again.
  void Destroy();
  bool IsLoaded() const;
  bool Visible() const;

 private:
  std::shared_ptr<AdSlot> slot_;
};

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unitId);
  AdEvents& Events();
  void Load();
  bool IsLoaded() const;
  // Covers the screen at once when loaded (and is then used up); a log line otherwise.
  void Show();

 private:
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace eng::ads
