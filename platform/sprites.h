// Which picture a draw item's sprite index names. The engine's sprite
// catalogue answers this; backends only ask through the lookup set here, so
// they need nothing of the catalogue but a file path per index.
#pragma once

#include <string>

namespace platform {

struct SpriteInfo {
  std::string file;    // path of the SVG as the program opens it
  float w = 1, h = 1;  // size in world units (the SVG's viewBox / 100)
};

// Returns nullptr for an index it does not know; the item is then not drawn.
using SpriteLookup = const SpriteInfo* (*)(int index);

// The lookup every backend uses from now on; nullptr leaves none (nothing but
// plain rectangles is drawn).
void SetSpriteLookup(SpriteLookup lookup);
const SpriteInfo* LookupSprite(int index);

}  // namespace platform
