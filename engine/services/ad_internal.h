// Internal to the ad clients, their tests and tools: the per-World state, the
// loading of one request, the card and the layout in view fractions.
//
// Design notes
// - Every request is an AdSlot: the location client keeps one per name, the
//   video client one, each banner-network object its own. The pass that finishes
//   loads only sees slots through weak handles, so a dropped object just stops.
// - A showing card holds its slot strongly: the game drops its interstitial
//   right after showing it, and the closed event must still reach its handlers.
// - Layout is in fractions of the camera's view (0..1 from its left and bottom),
//   so drawing and touching agree on every screen shape.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/json.h"
#include "engine/services/ad_banner.h"
#include "engine/services/ad_networks.h"

namespace eng::ads {

struct AdSlot {
  enum class State { Idle, Loading, Loaded, Failed, Destroyed };
  Network network = Network::Location;
  std::string label;   // location name, unit id or game id
  std::string format;  // "banner" or "interstitial" on the banner network
  State state = State::Idle;
  double readyAt = 0;  // real time
  bool willFail = false;
  std::string failMessage;
  AdEvents events;
  // Banner strips only.
  AdSize size = AdSize::Banner;
  AdPosition position = AdPosition::Bottom;
  bool hidden = false;
};

struct AdState : Service {
  AdState();  // reads the settings; unreadable ones leave a log line and the defaults
  NetworkSettings settings[3];
  Fill fill[3] = {Fill::Natural, Fill::Natural, Fill::Natural};
  uint64_t random = 7;
  std::vector<std::weak_ptr<AdSlot>> loading;
  std::vector<std::weak_ptr<AdSlot>> banners;
  std::map<std::string, std::shared_ptr<AdSlot>> locations;
  std::string locationAppId, locationSignature;
  std::shared_ptr<AdSlot> video;
  bool videoTestMode = false;
  std::string gameLink, moreGamesLink;

  struct Card {
    std::shared_ptr<AdSlot> slot;
    bool moreGames = false;
  };
  std::optional<Card> card;
  double cardOpenedAt = 0;  // real time: the card's link control comes a moment after its close control
  int cardsShown = 0;
  // The input that closed a card is kept from the game until it is let go.
  bool holdPointer = false, holdBack = false;
};

AdState& State();  // the current World's

// Starts loading `slot` as its network's settings and fill say. `missing` names
// what the request lacks (an id), which fails it at once.
void StartLoad(const std::shared_ptr<AdSlot>& slot, const std::string& missing = {});
// Puts the card up for a loaded slot, which is used up by it.
void OpenCard(const std::shared_ptr<AdSlot>& slot);
void TraceAd(const AdSlot& slot, const char* action, Json extra = Json::object());

struct ViewRect {
  float x = 0, y = 0, w = 0, h = 0;  // fractions of the view
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};
// The view's shape: width / height of the main camera (the game's 2:3 by default).
float ViewAspect();
// The card: a frame of its own inside a dimmed view, a small "ad" mark, the
// close control (first to show and the biggest) and a small link control that
// shows after kLinkDelay and leads out only through the parental gate.
ViewRect CloseControlRect(float aspect);
ViewRect CardFrameRect();
ViewRect CardPictureRect();
ViewRect CardMarkRect();
ViewRect CardLinkRect();
constexpr double kLinkDelay = 1.0;  // real seconds
// The strip at its asked position in the view (a 2:3 view of 360 points across).
ViewRect BannerRect(AdSize size, AdPosition position, float aspect);
// The strip where it shows on a screen: a bottom (top) strip moves out of the
// view to the screen's bottom (top) edge when the margin there is tall enough,
// so it covers nothing of the play area. `view` is the view in screen pixels
// (origin bottom left) on a screen screenHeight pixels tall.
ViewRect BannerOnScreen(ViewRect inView, AdPosition position, float viewY, float viewH, float screenHeight);
// Screen pixels to view fractions (outside 0..1 in the letterbox), and back.
Vec2 ScreenToView(Vec2 pixels);
Vec2 ViewToScreen(Vec2 view);

}  // namespace eng::ads
