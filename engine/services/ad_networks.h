// House ads: what the three ad-network clients (ad_location.h, ad_banner.h,
// ad_video.h) share. Depends on core, input and the render list's types; never
// contacts a network. Every ad shown is one of our own cards.
//
// - Loading takes `loadSeconds` of real time (ads keep loading while the game is
//   paused) and fails for a share `failureRate` of requests, decided by the
//   clients' own seeded source so a run replays exactly.
// - A show puts up a card at once (this game's own card or the "more games"
//   card, in turn): the game dims beneath a grey frame with a small "ad" mark,
//   the close control shows first and is the biggest, and a small link control
//   comes a second later; its press opens the link, which waits behind the
//   parental gate. Elsewhere a press does nothing. The game goes on beneath.
//   While it shows the card takes every press and the back key.
// - Banners are strips at their asked position and size; a bottom or top strip
//   moves into the screen's margin outside the play area where there is room,
//   and takes the presses on itself where it lies over the play area.
// - Every request, load, failure, show, close, hide and destroy is traced:
//   {"kind":"ad","network":"location"|"banner"|"video","action":...} plus the
//   location name ("location"), the unit id and format ("unit", "format") or the
//   game id ("game").
//
// Settings (assets/settings.json), read when a World first uses an ad client:
//   "ads": {"seed": 7,
//           "location": {"enabled", "loadSeconds", "failureRate", "appId", "appSignature"},
//           "banner":   {"enabled", "loadSeconds", "failureRate", "bannerUnitId", "interstitialUnitId"},
//           "video":    {"enabled", "loadSeconds", "failureRate", "gameId"}}
// and for the cards' links "storeDetailsUrl" + "appId", "moreGamesUrl".
#pragma once

#include <string>
#include <vector>

#include "engine/media/render_list.h"

namespace eng::ads {

enum class Network { Location, Banner, Video };
const char* NetworkName(Network n);  // as the trace writes it

struct NetworkSettings {
  bool enabled = true;    // a disabled client fails every request at once
  float loadSeconds = 1;  // real seconds from request to loaded (or failed)
  float failureRate = 0;  // 0..1
};

// Replaces one client's settings in the current World, for requests made from now on.
void Configure(Network n, NetworkSettings s);
NetworkSettings SettingsOf(Network n);

// How requests end, for tests and tools. Natural: as the settings say. Instant:
// loaded at once, and loads still pending finish now. Never: requests made from
// now on stay loading.
enum class Fill { Natural, Instant, Never };
void SetFill(Network n, Fill f);

// True while an ad card covers the screen, and until the press or the back key
// that closed it is let go. The card takes both; game code that reads the back
// key or the raw pointer itself checks this first.
bool CardShowing();
// Closes the card as its close control does; nothing when none shows.
void CloseCard();

// Appends the banners and the card, in draw order, above everything else (ui items).
void CollectDrawItems(std::vector<DrawItem>& out);

// Resolves "ads_house", "ads_more_games", "ads_frame", "ads_mark", "ads_open", "ads_close"
// and "ads_banner_a" to sprite catalogue indices; -1 (or no function) draws a plain
// coloured rectangle.
extern int (*spriteIndexOf)(const std::string& name);

}  // namespace eng::ads
