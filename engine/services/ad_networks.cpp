// House ads shared by the three clients: settings, loading, the card, its
// touches and the back key, and what the render list draws of them.
//
// [SECTION] Settings and state
// [SECTION] Loading
// [SECTION] The card
// [SECTION] Layout
// [SECTION] Frame passes
// [SECTION] Drawing
#include <algorithm>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/press_order.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/media/render.h"
#include "engine/media/sprite.h"
#include "engine/services/ad_internal.h"
#include "engine/services/app_services.h"
#include "engine/services/parental_gate.h"

namespace eng::ads {

int (*spriteIndexOf)(const std::string& name) = nullptr;

const char* NetworkName(Network n) {
  switch (n) {
    case Network::Location: return "location";
    case Network::Banner: return "banner";
    case Network::Video: return "video";
  }
  return "?";
}

// [SECTION] Settings and state

namespace {

NetworkSettings Clamped(NetworkSettings s) {
  s.loadSeconds = std::max(0.0f, s.loadSeconds);
  s.failureRate = std::clamp(s.failureRate, 0.0f, 1.0f);
  return s;
}

NetworkSettings ReadNetwork(const Json& j) {
  NetworkSettings s;
  s.enabled = j.value("enabled", s.enabled);
  s.loadSeconds = j.value("loadSeconds", s.loadSeconds);
  s.failureRate = j.value("failureRate", s.failureRate);
  return Clamped(s);
}

// The clients' own source, apart from the game's random numbers, so that ads
// never shift what the game draws; the same seed fails the same requests.
double NextUnit(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return double(z >> 11) / 9007199254740992.0;  // [0, 1)
}

}  // namespace

AdState::AdState() {
  try {
    const Json& all = Settings();
    Json ads = all.value("ads", Json::object());
    random = ads.value("seed", random);
    const char* keys[] = {"location", "banner", "video"};
    for (int i = 0; i < 3; ++i)
      if (ads.contains(keys[i])) settings[i] = ReadNetwork(ads[keys[i]]);
    Json location = ads.value("location", Json::object());
    locationAppId = location.value("appId", std::string());
    locationSignature = location.value("appSignature", std::string());
    gameLink = SettingString("storeDetailsUrl") + AppIdentifier();
    moreGamesLink = SettingString("moreGamesUrl");
  } catch (const std::exception& e) {
    Log(std::string("ad settings unreadable, the ad clients use their defaults: ") + e.what());
  }
}

AdState& State() { return World::Current().Get<AdState>(); }

void Configure(Network n, NetworkSettings s) { State().settings[int(n)] = Clamped(s); }
NetworkSettings SettingsOf(Network n) { return State().settings[int(n)]; }

void TraceAd(const AdSlot& slot, const char* action, Json extra) {
  Json f = {{"network", NetworkName(slot.network)}, {"action", action}};
  switch (slot.network) {
    case Network::Location: f["location"] = slot.label; break;
    case Network::Banner:
      f["unit"] = slot.label;
      f["format"] = slot.format;
      break;
    case Network::Video: f["game"] = slot.label; break;
  }
  for (auto& [k, v] : extra.items()) f[k] = v;
  Trace::Write("ad", std::move(f));
}

// [SECTION] Loading

namespace {

void Finish(std::shared_ptr<AdSlot> slot, bool ok, const std::string& message) {
  // `slot` is our own handle: a handler may drop the game's.
  slot->state = ok ? AdSlot::State::Loaded : AdSlot::State::Failed;
  if (ok) {
    TraceAd(*slot, "loaded");
    if (slot->events.loaded) Guard("ad event", "loaded", slot->events.loaded);
  } else {
    TraceAd(*slot, "failed", {{"message", message}});
    if (slot->events.failedToLoad) Guard("ad event", "failed to load", [&] { slot->events.failedToLoad(message); });
  }
}

// Finishes the loads that are due (or all of one network's when `instant`).
void FinishLoads(AdState& st, double now, std::optional<Network> instant) {
  auto due = [&](const AdSlot& s) { return instant ? s.network == *instant : s.readyAt <= now + 1e-9; };
  // Most frames finish nothing: those leave the list as it is, without a copy.
  if (std::none_of(st.loading.begin(), st.loading.end(), [&](const std::weak_ptr<AdSlot>& weak) {
        std::shared_ptr<AdSlot> s = weak.lock();
        return s && s->state == AdSlot::State::Loading && due(*s);
      }))
    return;
  std::vector<std::weak_ptr<AdSlot>> list;
  list.swap(st.loading);  // handlers may start new loads meanwhile
  for (auto& weak : list) {
    std::shared_ptr<AdSlot> s = weak.lock();
    if (!s || s->state != AdSlot::State::Loading) continue;
    if (!due(*s))
      st.loading.push_back(weak);
    else if (instant)
      Finish(s, true, {});
    else
      Finish(s, !s->willFail, s->failMessage);
  }
}

}  // namespace

void StartLoad(const std::shared_ptr<AdSlot>& slot, const std::string& missing) {
  AdState& st = State();
  std::shared_ptr<AdSlot> s = slot;
  const NetworkSettings& cfg = st.settings[int(s->network)];
  s->state = AdSlot::State::Loading;
  s->willFail = false;
  s->failMessage.clear();
  if (!cfg.enabled) return Finish(s, false, "the network is switched off in settings");
  if (!missing.empty()) return Finish(s, false, "no " + missing);
  switch (st.fill[int(s->network)]) {
    case Fill::Instant: return Finish(s, true, {});
    case Fill::Never: s->readyAt = std::numeric_limits<double>::infinity(); break;
    case Fill::Natural:
      s->willFail = NextUnit(st.random) < cfg.failureRate;
      if (s->willFail) s->failMessage = "no house ad to fill this request";
      s->readyAt = RealTime() + cfg.loadSeconds;
      break;
  }
  st.loading.push_back(s);
}

void SetFill(Network n, Fill f) {
  AdState& st = State();
  st.fill[int(n)] = f;
  if (f == Fill::Instant) FinishLoads(st, RealTime(), n);
}

// [SECTION] The card

namespace {

void Fire(const std::function<void()>& handler, const char* what) {
  if (handler) Guard("ad event", what, handler);
}

// A press on the card itself: the player follows the ad out of the game.
void FollowCard(AdState& st) {
  std::shared_ptr<AdSlot> slot = st.card->slot;
  const std::string& link = st.card->moreGames ? st.moreGamesLink : st.gameLink;
  if (link.empty()) return;
  OpenLink(link);
  Fire(slot->events.leavingGame, "leaving the game");
}

}  // namespace

void OpenCard(const std::shared_ptr<AdSlot>& slot) {
  AdState& st = State();
  std::shared_ptr<AdSlot> s = slot;
  CloseCard();  // one card at a time: a newer show replaces it
  s->state = AdSlot::State::Idle;
  bool moreGames = st.cardsShown++ % 2 == 1;  // our own game first, then the others in turn
  st.card = AdState::Card{s, moreGames};
  st.cardOpenedAt = RealTime();
  TraceAd(*s, "show", {{"card", moreGames ? "more games" : "game"}});
  Fire(s->events.opened, "opened");
}

void CloseCard() {
  World* w = World::TryCurrent();
  AdState* st = w ? w->TryGetService<AdState>() : nullptr;
  if (!st || !st->card) return;
  std::shared_ptr<AdSlot> slot = st->card->slot;
  st->card.reset();
  TraceAd(*slot, "close");
  Fire(slot->events.closed, "closed");
}

bool CardShowing() {
  World* w = World::TryCurrent();
  AdState* st = w ? w->TryGetService<AdState>() : nullptr;
  return st && (st->card || st->holdPointer || st->holdBack);
}

// [SECTION] Layout

namespace {

struct View {
  Vec2 centre;
  float halfW = 0, halfH = 0, aspect = 0;
  Viewport pixels;
};

View CurrentView() {
  Camera fallback;  // only its default shape is read: a scene without a camera
  Camera* cam = Camera::TryMain();
  const Camera& c = cam ? *cam : fallback;
  Vec3 pos = cam ? cam->GetObject().Position() : Vec3{};
  return {{pos.x, pos.y}, c.HalfWidth(), c.size, c.aspect, c.CurrentViewport()};
}

}  // namespace

float ViewAspect() { return CurrentView().aspect; }

ViewRect CloseControlRect(float aspect) {
  // A fifth of the view's width, square on screen: big enough for a child's thumb.
  constexpr float kSide = 0.2f, kMargin = 0.04f;
  float h = kSide * aspect;
  return {1 - kMargin - kSide, 1 - kMargin * aspect - h, kSide, h};
}

// In a 2:3 view a rect w wide and w * 2/3 tall... is square; the picture (2:3
// itself) is as wide as it is tall in view fractions.
ViewRect CardFrameRect() { return {0.06f, 0.1f, 0.88f, 0.8f}; }
ViewRect CardPictureRect() { return {0.2f, 0.24f, 0.6f, 0.6f}; }
ViewRect CardMarkRect() { return {0.09f, 0.845f, 0.1f, 0.04f}; }
ViewRect CardLinkRect() { return {0.35f, 0.135f, 0.3f, 0.07f}; }

ViewRect BannerRect(AdSize size, AdPosition position, float aspect) {
  // Formats in density-independent points, on a view 360 points wide.
  constexpr float kViewPoints = 360;
  struct Points {
    float w, h;
  };
  static constexpr Points kPoints[] = {{320, 50}, {kViewPoints, 50}, {300, 250}, {468, 60}, {728, 90}};
  Points p = kPoints[int(size)];
  ViewRect r;
  r.w = std::min(1.0f, p.w / kViewPoints);
  r.h = std::min(1.0f, p.h * aspect / kViewPoints);
  switch (position) {
    case AdPosition::TopLeft:
    case AdPosition::BottomLeft: r.x = 0; break;
    case AdPosition::TopRight:
    case AdPosition::BottomRight: r.x = 1 - r.w; break;
    default: r.x = (1 - r.w) / 2; break;
  }
  switch (position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight: r.y = 1 - r.h; break;
    case AdPosition::Center: r.y = (1 - r.h) / 2; break;
    default: r.y = 0; break;
  }
  return r;
}

ViewRect BannerOnScreen(ViewRect r, AdPosition position, float viewY, float viewH, float screenHeight) {
  if (viewH <= 0 || position == AdPosition::Center) return r;
  bool top = position == AdPosition::Top || position == AdPosition::TopLeft || position == AdPosition::TopRight;
  float strip = r.h * viewH;
  float margin = top ? screenHeight - (viewY + viewH) : viewY;
  if (margin + 0.5f < strip) return r;  // no room outside: the scene keeps its controls clear of it
  r.y = top ? 1 + margin / viewH - r.h : -margin / viewH;
  return r;
}

Vec2 ScreenToView(Vec2 p) {
  Viewport v = CurrentView().pixels;
  if (v.w <= 0 || v.h <= 0) return {-1, -1};
  return {(p.x - v.x) / v.w, (p.y - v.y) / v.h};
}

Vec2 ViewToScreen(Vec2 f) {
  Viewport v = CurrentView().pixels;
  return {v.x + f.x * v.w, v.y + f.y * v.h};
}

// [SECTION] Frame passes

namespace {

bool LinkShown(const AdState& st) { return RealTime() - st.cardOpenedAt >= kLinkDelay - 1e-9; }

// Calls fn(rect) for each strip as it shows on this screen, in order, until fn
// answers true; answers whether one did. Every frame asks, so nothing is kept.
template <class Fn>
bool AnyShownBanner(const AdState& st, Fn&& fn) {
  Viewport v = MainViewport();
  for (auto& weak : st.banners) {
    std::shared_ptr<AdSlot> b = weak.lock();
    if (!b || b->state != AdSlot::State::Loaded || b->hidden) continue;
    if (fn(BannerOnScreen(BannerRect(b->size, b->position, ViewAspect()), b->position, v.y, v.h,
                          float(ScreenHeight()))))
      return true;
  }
  return false;
}

bool BannerAt(const AdState& st, Vec2 view) {
  return AnyShownBanner(st, [&](const ViewRect& r) { return r.Contains(view); });
}

}  // namespace

// Loads finish right after input, so a request made in one frame is never
// answered within the same handler unless it is instant.
static const SystemRegistrar kLoadPass(Phase::Input, 20, [](World& w) {
  AdState* st = w.TryGetService<AdState>();
  if (!st) return;
  FinishLoads(*st, w.GetClock().realTime, std::nullopt);
  auto gone = [](const std::weak_ptr<AdSlot>& b) { return b.expired(); };
  st->banners.erase(std::remove_if(st->banners.begin(), st->banners.end(), gone), st->banners.end());
});

// After the parental gate, before the UI and the colliders (engine/core/press_order.h):
// a showing card takes every finger's press, so nothing in the scene beneath
// reacts, and takes the back key.
static const SystemRegistrar kCardInput(Phase::Press, OrderOf(PressOrder::AdCard), [](World& w) {
  AdState* st = w.TryGetService<AdState>();
  if (!st) return;
  if (st->holdPointer && !Input::MouseHeld() && !Input::MouseUp()) st->holdPointer = false;
  if (st->holdBack && !Input::BackHeld() && !Input::BackUp()) st->holdBack = false;
  if (st->holdBack) Input::ClaimBack();
  // A link followed from the card waits behind the parental gate, which lies above the card.
  if (gate::Showing()) return;
  if (!st->card) {
    // A strip that lies over the play area takes its own presses, so no game
    // control beneath it ever reacts.
    if (Input::MouseDown() && BannerAt(*st, ScreenToView(Input::MousePosition()))) Input::ClaimPress();
    return;
  }
  Input::ClaimAllPresses();
  if (Input::MouseDown()) {
    st->holdPointer = true;
    Vec2 at = ScreenToView(Input::MousePosition());
    if (CloseControlRect(ViewAspect()).Contains(at))
      CloseCard();
    else if (LinkShown(*st) && CardLinkRect().Contains(at))
      FollowCard(*st);  // the link waits behind the parental gate
  }
  if (Input::BackDown() && !Input::BackClaimed()) {
    CloseCard();
    st->holdBack = true;
  }
  Input::ClaimBack();
});

// [SECTION] Drawing

namespace {

DrawItem Item(const View& v, const ViewRect& r, const char* sprite, Color plain) {
  DrawItem d;
  d.sprite = sprite && spriteIndexOf ? spriteIndexOf(sprite) : -1;
  d.color = d.sprite >= 0 ? Color{} : plain;
  d.size = {r.w * 2 * v.halfW, r.h * 2 * v.halfH};
  d.transform.t = {v.centre.x + (r.x + r.w / 2 - 0.5f) * 2 * v.halfW, v.centre.y + (r.y + r.h / 2 - 0.5f) * 2 * v.halfH,
                   0};
  d.ui = true;
  return d;
}

}  // namespace

void CollectDrawItems(std::vector<DrawItem>& out) {
  World* w = World::TryCurrent();
  AdState* st = w ? w->TryGetService<AdState>() : nullptr;
  if (!st) return;
  View v = CurrentView();
  AnyShownBanner(*st, [&](const ViewRect& r) {
    out.push_back(Item(v, r, "ads_banner_a", {1, 0.93f, 0.7f, 1}));
    out.back().bleed = true;  // it may sit in the screen's margin, outside the play area
    return false;
  });
  if (!st->card) return;
  bool more = st->card->moreGames;
  // The game dims beneath a grey frame that looks like none of the game's screens.
  out.push_back(Item(v, {-1, -1, 3, 3}, nullptr, {0.12f, 0.12f, 0.14f, 0.82f}));
  out.back().bleed = true;
  out.push_back(Item(v, CardFrameRect(), "ads_frame", {0.96f, 0.96f, 0.97f, 1}));
  out.push_back(Item(v, CardPictureRect(), more ? "ads_more_games" : "ads_house",
                     more ? Color{0.78f, 0.9f, 1, 1} : Color{1, 0.82f, 0.88f, 1}));
  out.push_back(Item(v, CardMarkRect(), "ads_mark", {1, 0.82f, 0.25f, 1}));
  if (LinkShown(*st)) out.push_back(Item(v, CardLinkRect(), "ads_open", {0.89f, 0.9f, 0.92f, 1}));
  out.push_back(Item(v, CloseControlRect(v.aspect), "ads_close", {0.2f, 0.21f, 0.24f, 1}));
}

}  // namespace eng::ads

// Cards and banners draw above the UI, with the catalogue's pictures.
namespace {
int CatalogueIndexOf(const std::string& name) { return eng::SpriteCatalog::Get().Find(name); }
const bool kAdsUseCatalogue = (eng::ads::spriteIndexOf = &CatalogueIndexOf, true);
const eng::RenderContributor kAdsLayer(200, [](eng::World&, std::vector<eng::DrawItem>& out) {
  eng::ads::CollectDrawItems(out);
});
}  // namespace
