/*
 * Draws x and y independently from the ranges in the fields.
 */
#include "game/fx/Get_Random_Position.h"

#include "engine/core/random.h"

SCOOP_REGISTER(Get_Random_Position);

eng::Vec3 Get_Random_Position::Random_Position() {
  float px = eng::RandomRange(minX, maxX);
  float py = eng::RandomRange(minY, maxY);
  return {px, py, 0};
}
