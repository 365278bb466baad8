/*
 * Requests one relative turn about z.
 */
#include "game/fx/Rotstion.h"

#include "engine/tween/tween.h"

SCOOP_REGISTER(Rotstion);

void Rotstion::Awake() {
  // Flips the field itself, so 30 is stored as -30 from here on.
  if (negative) rotationvalue = -rotationvalue;
  eng::tween::RotateBy(GetObject(),
                       {{"z", rotationvalue}, {"time", time}, {"easetype", eng::Ease::Linear}, {"speed", 80}});
}
