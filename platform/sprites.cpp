/*
 * Holds the one lookup function, shared program-wide, that turns sprite indices into picture
 * details.
 */
#include "platform/sprites.h"

namespace platform {

namespace {
SpriteLookup gLookup = nullptr;
}

void SetSpriteLookup(SpriteLookup lookup) { gLookup = lookup; }

const SpriteInfo* LookupSprite(int index) { return gLookup && index >= 0 ? gLookup(index) : nullptr; }

}  // namespace platform
