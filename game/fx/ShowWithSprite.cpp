/*
 * Copies the visibility of the source's sprite to this one each frame.
 */
#include "game/fx/ShowWithSprite.h"

#include "engine/media/sprite.h"

SCOOP_REGISTER(ShowWithSprite);

void ShowWithSprite::Update() {
  eng::SpriteRenderer* mine = GetObject().TryGet<eng::SpriteRenderer>();
  if (!mine) return;
  eng::Object* src = eng::Get(source);
  eng::SpriteRenderer* theirs = src ? src->TryGet<eng::SpriteRenderer>() : nullptr;
  // A missing source or renderer counts as hidden; theirs is non-null only when src is.
  bool on = theirs && theirs->Enabled() && src->ActiveInHierarchy();
  if (mine->Enabled() != on) mine->SetEnabled(on);
}
