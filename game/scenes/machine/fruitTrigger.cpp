#include "game/scenes/machine/fruitTrigger.h"

SCOOP_REGISTER(fruitTrigger);

// The host's log is for faults: a clean play leaves none, so the meeting itself
// is not written there.
void fruitTrigger::OnTriggerEnter(eng::Collider&) {
  if (GetObject().Tag() == "fruit") eng::Destroy(GetObject());
}
