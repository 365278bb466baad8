// One seedable source of random numbers for the whole game.
#pragma once

#include <cstdint>

namespace eng {

void SeedRandom(uint64_t seed);
// Float in [lo, hi], both ends included.
float RandomRange(float lo, float hi);
// Integer in [lo, hi): the top is excluded; lo when hi <= lo.
int RandomRange(int lo, int hi);

}  // namespace eng
