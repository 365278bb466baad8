/*
 * Sweeps the object's own list on both axes from position 1 to 0 in one second, after 0.2 seconds.
 */
#include "game/fx/AutoScroll.h"

#include "game/fx/list_sweep.h"

SCOOP_REGISTER(AutoScroll);

void AutoScroll::Start() { StartSequence(AutoScrolls(&GetObject().Get<eng::ScrollView>(), 1, 0, 1), "AutoScrolls"); }

eng::Seq AutoScroll::AutoScrolls(eng::Ref<eng::ScrollView> list, float from, float to, float seconds) {
  return fx::SweepList(list, {from, to, seconds, 0.2f, true});
}
