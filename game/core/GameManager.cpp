/*
 * Holds the choices shared between scenes and lets text set them by field name. One table maps
 * each name to a typed member pointer: Choose looks the name up there and parses the value by the
 * member's type, while the dump section and FieldNames walk the same table. A field left out of it
 * can't be chosen and doesn't appear in dumps.
 */
#include "game/core/GameManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/core/decimal.h"
#include "engine/data/inspector.h"

GameManager& GameManager::Instance() {
  static GameManager* instance = new GameManager();  // lives until the process ends
  return *instance;
}

namespace {

using Slot =
    std::variant<int32_t GameManager::*, bool GameManager::*, std::string GameManager::*, eng::Vec2 GameManager::*>;
struct Named {
  const char* name;
  Slot slot;
};

// clang-format off
const std::vector<Named>& Fields() {
  // Built on the first call, so a caller running during static initialization finds it ready too.
  static const std::vector<Named> fields = {
      {"oldPos", &GameManager::oldPos},
      {"objectDrag", &GameManager::objectDrag},
      {"nextItemName", &GameManager::nextItemName},
      {"isSpoonFill", &GameManager::isSpoonFill},
      {"fruitName", &GameManager::fruitName},
      {"Selected_Cone", &GameManager::Selected_Cone},
      {"Selected_Flavour", &GameManager::Selected_Flavour},
      {"Selected_Cone_Back", &GameManager::Selected_Cone_Back},
      {"candy_selected", &GameManager::candy_selected},
      {"Jar_Selected", &GameManager::Jar_Selected},
      {"spoon_flag", &GameManager::spoon_flag},
  };
  return fields;
}
// clang-format on

eng::Json ValueOf(const eng::Vec2& v) { return {v.x, v.y}; }
template <class T>
eng::Json ValueOf(const T& v) {
  return v;
}

// Succeeds only when the number takes up the whole text; out == out is false for NaN, which is
// thus refused.
bool ReadFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  return *eng::ReadDecimal(s.c_str(), out) == 0 && out == out;
}

}  // namespace

// Every dump shows the choices carried from scene to scene: the fields --choose sets.
static const eng::DumpSection kDumpSection("GameManager", [] {
  const GameManager& g = GameManager::Instance();
  eng::Json out = eng::Json::object();
  for (const Named& f : Fields()) std::visit([&](auto member) { out[f.name] = ValueOf(g.*member); }, f.slot);
  return out;
});

void GameManager::Choose(const std::string& field, const std::string& value) {
  for (const Named& f : Fields()) {
    if (field != f.name) continue;
    // Throws, so a branch that calls it never reaches its assignment and the field keeps its old
    // value.
    auto wrong = [&](const char* kind) {
      throw std::invalid_argument("--choose " + field + " needs " + kind + ", got '" + value + "'");
    };
    if (auto* p = std::get_if<int32_t GameManager::*>(&f.slot)) {
      char* end = nullptr;
      // strtoll sets errno on overflow but never clears it, so a leftover ERANGE would reject a
      // good number.
      errno = 0;
      long long v = std::strtoll(value.c_str(), &end, 10);
      // "12x" stops at the x and fails the *end test. Empty text would pass that test as 0, hence
      // its own check. 3000000000 fits a long long but not an int32_t, so the limits refuse it.
      if (value.empty() || !end || *end != 0 || errno == ERANGE || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max())
        wrong("a whole number");
      this->*(*p) = int32_t(v);
    } else if (auto* b = std::get_if<bool GameManager::*>(&f.slot)) {
      if (value == "true" || value == "1")
        this->*(*b) = true;
      else if (value == "false" || value == "0")
        this->*(*b) = false;
      else
        wrong("true or false");
    } else if (auto* s = std::get_if<std::string GameManager::*>(&f.slot)) {
      this->*(*s) = value;
    } else if (auto* v = std::get_if<eng::Vec2 GameManager::*>(&f.slot)) {
      // "1.5,2" gives x 1.5 and y 2. Both are parsed into xy first, so a bad y can't leave the
      // field half changed.
      size_t comma = value.find(',');
      eng::Vec2 xy;
      if (comma == std::string::npos || !ReadFloat(value.substr(0, comma), xy.x) ||
          !ReadFloat(value.substr(comma + 1), xy.y))
        wrong("two numbers x,y");
      this->*(*v) = xy;
    }
    return;
  }
  throw std::invalid_argument("--choose: GameManager has no field '" + field + "' (it has " + FieldNames() + ")");
}

std::string GameManager::FieldNames() {
  std::string out;
  for (const Named& f : Fields()) out += (out.empty() ? "" : ", ") + std::string(f.name);
  return out;
}
