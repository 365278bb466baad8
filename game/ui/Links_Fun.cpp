/*
 * Takes the address from the settings on waking, unless the scene already set one.
 */
#include "game/ui/Links_Fun.h"

#include "engine/services/app_services.h"

SCOOP_REGISTER(Links_Fun);

void Links_Fun::Awake() {
  if (facebook.empty()) facebook = eng::SettingString("socialPageUrl");
}
