// A rate-us call-out that shows on every second request over the life of the
// installation: the count of requests is kept in the preference store.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/script.h"
#include "engine/media/audio.h"

class RateUSDailouge : public eng::Script {
  SCOOP_TYPE(RateUSDailouge)
 public:
  eng::ObjectRef CallOut;
  eng::Ref<eng::AudioSource> aSrc;  // heard when the call-out shows

  void Awake() override;
  void ShowCallOut();
  void CloseCallOut();
  void RateUs();

  static void Reflect(eng::Reflector<RateUSDailouge>& r) {
    r.Field("CallOut", &RateUSDailouge::CallOut)
        .Field("aSrc", &RateUSDailouge::aSrc)
        .Op("ShowCallOut", &RateUSDailouge::ShowCallOut)
        .Op("CloseCallOut", &RateUSDailouge::CloseCallOut)
        .Op("RateUs", &RateUSDailouge::RateUs);
  }
};
