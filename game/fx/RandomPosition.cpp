/*
 * Draws one world point from fixed ranges and records it before moving the object there.
 */
#include "game/fx/RandomPosition.h"

#include "engine/core/random.h"

SCOOP_REGISTER(RandomPosition);

void RandomPosition::Awake() {
  x = eng::RandomRange(-1.63f, 1.27f);
  y = eng::RandomRange(1.8f, -0.84f);
  z = 0;
  pos = {x, y, z};
  GetObject().SetPosition(pos);
}
