/*
 * Sweeps from OnEnable, not Start, so a reopened list glides again; only the horizontal position
 * is written.
 */
#include "game/fx/Scroll_At_Start.h"

#include "game/fx/list_sweep.h"

SCOOP_REGISTER(Scroll_At_Start);

void Scroll_At_Start::OnEnable() { StartSequence(AutoScroll(scrollrect, 0, 1, time), "AutoScroll"); }

eng::Seq Scroll_At_Start::AutoScroll(eng::Ref<eng::ScrollView> list, float from, float to, float seconds) {
  return fx::SweepList(list, {from, to, seconds, 0.5f, false});
}
