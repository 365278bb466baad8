// The band's place is a pure function of game time since the effect was
// switched on, so there is nothing to step each frame and a paused game
// (time scale 0) holds the band where it is.
#include "engine/media/shine.h"

#include <cmath>

#include "engine/core/time.h"

namespace eng {

SCOOP_REGISTER(Shine);

void Shine::SetOn(bool on) {
  if (on && !on_) startedAt_ = GameTime();
  on_ = on;
}

void Shine::OnEnable() {
  if (on_) startedAt_ = GameTime();
}

float Shine::Band() const {
  if (!on_ || !ActiveAndEnabled() || duration <= 0) return -1;
  double period = double(duration) + double(interval > 0 ? interval : 0);
  double t = std::fmod(GameTime() - startedAt_, period);
  if (t < 0) t = 0;
  return t < duration ? float(t / duration) : -1.0f;
}

float ShineBandOf(const Object& o) {
  const Shine* s = o.TryGet<Shine>();
  return s ? s->Band() : -1.0f;
}

void ApplyShine(const Object& o, DrawItem& item) {
  const Shine* s = o.TryGet<Shine>();
  item.shine = s ? s->Band() : -1.0f;
  if (s) item.shineWidth = s->width;
}

}  // namespace eng
