// The shine effect: a glossy band that sweeps across a sprite, again and again,
// while the game has it switched on (the flavours button shines while it waits
// to be pressed). Depends on core only; the renderer asks ShineBandOf where the
// band stands and draws it.
//
// In a scene file (the effect starts off unless "on" is true):
//   {"type": "Shine", "duration": 0.6, "width": 0.2, "interval": 1.5, "on": false}
#pragma once

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/media/render_list.h"

namespace eng {

class Shine : public Component {
  SCOOP_TYPE(Shine)
 public:
  float duration = 0.6f;  // game seconds for the band to cross the sprite
  float width = 0.2f;     // band width, 0..1 of the sprite's width
  float interval = 1.5f;  // game seconds between the end of one sweep and the next

  // Switching on starts a sweep at once; switching on while on changes nothing.
  void SetOn(bool on);
  bool On() const { return on_; }
  // 0 at the sprite's left edge to 1 at its right edge; -1 while off, between
  // sweeps, or while the component or its object is not active.
  float Band() const;

  void OnEnable() override;

  static void Reflect(Reflector<Shine>& r) {
    r.Field("duration", &Shine::duration)
        .Field("width", &Shine::width)
        .Field("interval", &Shine::interval)
        .Field("on", &Shine::on_)
        .State("startedAt", &Shine::startedAt_);
  }

 private:
  bool on_ = false;
  double startedAt_ = 0;  // game time of the current run's first sweep
};

// The band of the object's first Shine; -1 when it has none or it is off.
float ShineBandOf(const Object& o);
// What a draw item of this object needs from its shine: band and width.
void ApplyShine(const Object& o, DrawItem& item);

}  // namespace eng
