// One holder of each kind outlives scene changes. A scene visited again brings
// its holder again; the newcomer finds its twin already persistent and does not
// become a second one, so twenty visits keep what one visit kept.
#pragma once

#include "engine/core/world.h"

// True when an object other than `self` that outlives scene changes carries a T.
template <class T>
bool PersistentTwinExists(const eng::Object& self) {
  for (eng::Object* root : eng::W().Roots())
    if (root != &self && root->Persistent() && !root->DestroyPending() && root->template TryGet<T>()) return true;
  return false;
}
