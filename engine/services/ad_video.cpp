// The video network's client: one house ad loaded at a time, the next one
// requested as soon as the last is shown.
#include "engine/services/ad_video.h"

#include "engine/core/log.h"
#include "engine/services/ad_internal.h"

namespace eng::ads {

namespace {

void LoadNext(AdState& st, std::string gameId) {  // a copy: the old slot it may come from is replaced
  st.video = std::make_shared<AdSlot>();
  st.video->network = Network::Video;
  st.video->label = gameId;
  TraceAd(*st.video, "load", {{"testMode", st.videoTestMode}});
  StartLoad(st.video, gameId.empty() ? "game id" : "");
}

}  // namespace

void VideoClient::Initialize(const std::string& gameId, bool testMode) {
  AdState& st = State();
  if (st.video) return;
  st.videoTestMode = testMode;
  LoadNext(st, gameId);
}

bool VideoClient::IsReady() {
  AdState& st = State();
  if (!st.video) return false;
  // The network tries again whenever it is asked after a failure.
  if (st.video->state == AdSlot::State::Failed) LoadNext(st, st.video->label);
  return st.video->state == AdSlot::State::Loaded;
}

void VideoClient::Show() {
  AdState& st = State();
  if (!st.video || st.video->state != AdSlot::State::Loaded) {
    Log("video ads: nothing loaded, nothing shown");
    return;
  }
  std::shared_ptr<AdSlot> shown = st.video;
  OpenCard(shown);
  LoadNext(st, shown->label);
}

}  // namespace eng::ads
