/*
 * Runs one sequence that waits on the source, then on the delay.
 */
#include "game/fx/ShowWhenGone.h"

#include "engine/media/sprite.h"

SCOOP_REGISTER(ShowWhenGone);

void ShowWhenGone::Start() { StartSequence(Watch(), "Watch"); }

eng::Seq ShowWhenGone::Watch() {
  co_await eng::WaitUntil([this] {
    eng::Object* s = eng::Get(source);
    // A null source counts as gone, so the delay alone then remains.
    return !s || s->DestroyPending() || !s->ActiveInHierarchy();
  });
  co_await eng::Wait(delay);
  GetObject().Get<eng::SpriteRenderer>().SetEnabled(true);
}
