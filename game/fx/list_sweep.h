// The one sweep of a choice list that scrollMove, AutoScroll and
// Scroll_At_Start share: after a wait, the list glides at an even pace from one
// normalized position to another, on the game's scaled time (it stands still
// while the game is paused), and lands exactly on the end position.
#pragma once

#include "engine/core/sequence.h"
#include "engine/ui/scroll_view.h"

namespace fx {

struct Sweep {
  float from = 0, to = 1;
  float seconds = 1;  // 0 or less: straight to the end
  float wait = 0;
  bool bothAxes = false;  // also the vertical position, with the same value
};

// Ends with a log line if the list goes away meanwhile.
eng::Seq SweepList(eng::Ref<eng::ScrollView> list, Sweep sweep);

}  // namespace fx
