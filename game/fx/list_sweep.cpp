/*
 * Waits, then writes an interpolated position to the list once a frame.
 */
#include "game/fx/list_sweep.h"

#include <algorithm>

#include "engine/core/time.h"

namespace fx {

eng::Seq SweepList(eng::Ref<eng::ScrollView> list, Sweep sweep) {
  co_await eng::Wait(sweep.wait);
  float t = 0;
  do {
    // With seconds 1 and frames of 0.4 s, t runs 0.4, 0.8, 1.2; the clamp turns the last into 1,
    // and testing after the write lets that end position land.
    t = sweep.seconds > 0 ? t + eng::DeltaTime() / sweep.seconds : 1;
    float at = sweep.from + (sweep.to - sweep.from) * std::clamp(t, 0.0f, 1.0f);
    list->SetHorizontalNormalizedPosition(at);
    if (sweep.bothAxes) list->SetVerticalNormalizedPosition(at);
    co_await eng::NextFrame();
  } while (t < 1);
}

}  // namespace fx
