// The music holder: outlives scene changes and starts one of the two loops.
// The first holder plays "s_bg"; a later one starting while "s_bg" plays
// switches to "s_bg2". A holder never switches back by itself. Only the first
// holder stays: a later one switches the tracks and leaves with its scene.
#pragma once

#include "engine/core/world.h"

class BgSoundScript : public eng::Script {
  SCOOP_TYPE(BgSoundScript)
 public:
  void Start() override;
};
