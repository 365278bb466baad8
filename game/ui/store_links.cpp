/*
 * Each link prefers the value held in AdsIds and falls back to the app's settings when that is
 * empty.
 */
#include "game/ui/store_links.h"

#include "engine/services/app_services.h"
#include "game/ads/AdsIds.h"

std::string StorePage() {
  if (!AdsIds::appId.empty()) return AdsIds::appId;
  return eng::SettingString("storeDetailsUrl") + eng::AppIdentifier();
}

std::string MoreGamesPage() {
  if (!AdsIds::moreGames.empty()) return AdsIds::moreGames;
  return eng::SettingString("moreGamesUrl");
}
