// The banner-and-interstitial network's client: banner strips and interstitial
// cards, one request per object.
#include "engine/services/ad_banner.h"

#include "engine/core/log.h"
#include "engine/services/ad_internal.h"

namespace eng::ads {

namespace {

// The table is indexed by the enum's value, so its order must match AdSize: MediumRectangle is 2
// and picks the third name.
const char* SizeName(AdSize s) {
  static const char* kNames[] = {"Banner", "SmartBanner", "MediumRectangle", "IABBanner", "Leaderboard"};
  return kNames[int(s)];
}

const char* PositionName(AdPosition p) {
  static const char* kNames[] = {"Bottom", "Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
  return kNames[int(p)];
}

// An empty unit id is accepted here; it only matters once a load is asked for.
std::shared_ptr<AdSlot> NewSlot(std::string unitId, const char* format) {
  auto s = std::make_shared<AdSlot>();
  s->network = Network::Banner;
  s->label = std::move(unitId);
  s->format = format;
  return s;
}

}  // namespace

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : slot_(NewSlot(std::move(unitId), "banner")) {
  slot_->size = size;
  slot_->position = position;
}

AdEvents& BannerView::Events() { return slot_->events; }

void BannerView::Load() {
  if (slot_->state == AdSlot::State::Destroyed) {
    Log("banner ads: a destroyed banner is not loaded again");
    return;
  }
  AdState& st = State();
  bool listed = false;
  // A repeated Load must not list the strip twice, or it would be drawn twice. Entries of dropped
  // banners lock to null and never match.
  for (auto& b : st.banners) listed = listed || b.lock() == slot_;
  if (!listed) st.banners.push_back(slot_);
  slot_->hidden = false;
  // Traced before StartLoad, which may finish the request, and run its handlers, within the call.
  TraceAd(*slot_, "load", {{"size", SizeName(slot_->size)}, {"position", PositionName(slot_->position)}});
  StartLoad(slot_, slot_->label.empty() ? "unit id" : "");
}

// Only the flag changes: a load under way still finishes, and IsLoaded can be true while Visible
// is false. The next Load clears the flag.
void BannerView::Hide() {
  if (slot_->state == AdSlot::State::Destroyed) return;
  slot_->hidden = true;
  TraceAd(*slot_, "hide");
}

void BannerView::Destroy() {
  if (slot_->state == AdSlot::State::Destroyed) return;
  // The load pass skips slots that are not Loading, so a request still pending ends here without a
  // loaded or failed event.
  slot_->state = AdSlot::State::Destroyed;
  TraceAd(*slot_, "destroy");
}

bool BannerView::IsLoaded() const { return slot_->state == AdSlot::State::Loaded; }
bool BannerView::Visible() const { return IsLoaded() && !slot_->hidden; }

InterstitialAd::InterstitialAd(std::string unitId) : slot_(NewSlot(std::move(unitId), "interstitial")) {}

AdEvents& InterstitialAd::Events() { return slot_->events; }

void InterstitialAd::Load() {
  TraceAd(*slot_, "load");
  StartLoad(slot_, slot_->label.empty() ? "unit id" : "");
}

bool InterstitialAd::IsLoaded() const { return slot_->state == AdSlot::State::Loaded; }

void InterstitialAd::Show() {
  if (!IsLoaded()) {
    Log("banner ads: interstitial \"" + slot_->label + "\" is not loaded, nothing shown");
    return;
  }
  // OpenCard sets the slot back to Idle, so a second Show only logs until another Load has
  // finished.
  OpenCard(slot_);
}

}  // namespace eng::ads
