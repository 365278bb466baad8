/*
 * Adopts objects by reparenting them under a holder made persistent in Start; null throws
 * eng::MissingObject.
 */
#include "game/core/DontDestroy.h"

SCOOP_REGISTER(DontDestroy);

void DontDestroy::Start() { eng::DontDestroyOnLoad(GetObject()); }

void DontDestroy::setElementToChaild(eng::Object* obj) {
  if (!obj) throw eng::MissingObject("setElementToChaild was given no object");
  obj->SetParent(&GetObject(), true);
}
