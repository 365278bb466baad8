/*
 * Each enabling starts a sequence that swaps the two pictures without end, waiting the same
 * interval between swaps.
 */
#include "game/fx/Toggle_Sprite.h"

#include "engine/core/random.h"
#include "engine/media/audio.h"
#include "engine/ui/canvas.h"

SCOOP_REGISTER(Toggle_Sprite);

void Toggle_Sprite::OnEnable() {
  // Drawn before the sequence starts, since Toggle reads it for every wait; the authored value is
  // overwritten.
  if (onOffRandomly) onOffAfterTime = eng::RandomRange(minRange, maxRange);
  StartSequence("Toggle");
}

eng::Seq Toggle_Sprite::Toggle() {
  // Show indexes elements 0 and 1 unchecked, so a shorter list must stop here.
  if (spritesToToggle.size() < 2) {
    eng::Log("Toggle_Sprite on '" + GetObject().Name() + "': spritesToToggle needs two sprites");
    co_return;
  }
  // At an interval of 1, element 1 shows at 1 s and element 0 returns at 2 s.
  co_await eng::Wait(onOffAfterTime);
  for (;;) {
    Show(1);
    co_await eng::Wait(onOffAfterTime);
    Show(0);
    if (auto* sound = GetObject().TryGet<eng::AudioSource>()) sound->Play();
    co_await eng::Wait(onOffAfterTime);
  }
}

void Toggle_Sprite::Show(int element) {
  eng::SpriteRef sprite = spritesToToggle[size_t(element)];
  if (auto* renderer = GetObject().TryGet<eng::SpriteRenderer>())
    renderer->sprite = sprite;
  else
    GetObject().Get<eng::UIImage>().sprite = sprite;  // neither: the blinking ends here, with a log line
}
