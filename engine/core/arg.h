// The one optional argument that named messages, delayed calls, bindings and
// tween callbacks carry. Receivers may take it or ignore it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace eng {

// A weak handle to a scene object: index and generation. Reads as empty once
// the object is gone (see World::Get).
struct ObjectRef {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 is never a live generation
  explicit operator bool() const { return gen != 0; }
  friend bool operator==(ObjectRef, ObjectRef) = default;
};

using Arg = std::variant<std::monostate, bool, int, float, std::string, ObjectRef, Vec2>;

std::string ArgToString(const Arg& a);

}  // namespace eng
