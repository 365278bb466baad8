// The inspector: every object of the loaded scenes as JSON, with each
// component's scene-set and run-time fields. What a developer reaches for when a
// bug report comes in (--dump-at).
#pragma once

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/data/json.h"

namespace eng {

Json DumpObject(const Object& o);
// {"scene", "index", "t", "state": {...}, "objects": [...]}, objects depth first.
Json DumpWorld(const World& w);

// State that lives outside every scene (the game's choices carried from scene to
// scene) joins each dump's "state" under `name`. Registered once, from the
// module that owns the state:
//   static const eng::DumpSection kSection("GameManager", [] { return ...; });
struct DumpSection {
  DumpSection(const std::string& name, std::function<Json()> fn);
};

}  // namespace eng
