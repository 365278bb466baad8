// The location network's client: interstitials cached in advance, one per
// location name, serving our own house ads (see ad_networks.h). It takes its app
// id and signature from settings ("ads.location"); the game never starts it.
#pragma once

#include <string>

namespace eng::ads {

class LocationClient {
 public:
  // True only when an interstitial for this name is loaded and can show now.
  static bool HasInterstitial(const std::string& location);
  // Starts loading one in the background; a name already loading or loaded stays as it is.
  static void CacheInterstitial(const std::string& location);
  // Covers the screen at once with the cached one (which is then used up); a log line when none is cached.
  static void ShowInterstitial(const std::string& location);
};

}  // namespace eng::ads
