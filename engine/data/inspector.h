// The inspector: every object of the loaded scenes as JSON, with each
// component's scene-set and run-time fields. What a developer reaches for when a
// bug report comes in (--dump-at).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {

nlohmann::json DumpObject(const Object& o);
nlohmann::json DumpWorld(const World& w);  // {"scene", "index", "t", "objects": [...]}, depth first

}  // namespace eng
