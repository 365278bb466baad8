// The location network's client: one cached house ad per location name.
#include "engine/services/ad_location.h"

#include "engine/core/log.h"
#include "engine/services/ad_internal.h"

namespace eng::ads {

bool LocationClient::HasInterstitial(const std::string& location) {
  auto& cached = State().locations;
  // Looked up with find, because operator[] would add a null slot for a name that was never
  // cached.
  auto it = cached.find(location);
  return it != cached.end() && it->second->state == AdSlot::State::Loaded;
}

void LocationClient::CacheInterstitial(const std::string& location) {
  AdState& st = State();
  std::shared_ptr<AdSlot>& slot = st.locations[location];
  if (!slot) {
    slot = std::make_shared<AdSlot>();
    slot->network = Network::Location;
    slot->label = location;
  }
  TraceAd(*slot, "cache");
  // Idle and Failed slots go on, so asking again after a failure retries with the same slot.
  if (slot->state == AdSlot::State::Loading || slot->state == AdSlot::State::Loaded) return;
  std::string missing;
  // Only the first gap is reported: with both id and signature empty, the message names the app
  // id.
  if (st.locationAppId.empty())
    missing = "app id in the location client's settings";
  else if (st.locationSignature.empty())
    missing = "app signature in the location client's settings";
  StartLoad(slot, missing);
}

void LocationClient::ShowInterstitial(const std::string& location) {
  AdState& st = State();
  auto it = st.locations.find(location);
  if (it == st.locations.end() || it->second->state != AdSlot::State::Loaded) {
    Log("location ads: nothing cached for \"" + location + "\", nothing shown");
    return;
  }
  // Our own handle keeps the slot alive once the map's is erased. Erasing comes before OpenCard,
  // so an opened handler that caches this name again gets a fresh slot.
  std::shared_ptr<AdSlot> slot = it->second;
  st.locations.erase(it);  // used up: the next show needs a new cache request
  OpenCard(slot);
}

}  // namespace eng::ads
