/*
 * Holds every preference in one map, filled from the platform on first use and written back whole
 * after each change. Each public call but Reload runs Load first: Save writes the entire map, so
 * saving before loading would erase the keys not yet read.
 */
#include "engine/services/prefs.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/trace.h"
#include "engine/data/json.h"
#include "engine/data/json_file.h"

namespace eng {

namespace {
struct Store {
  bool loaded = false;
  std::map<std::string, int> values;
};
Store& S() {
  static Store s;
  return s;
}

void Load() {
  Store& s = S();
  if (s.loaded) return;
  // Set before reading, so a missing or broken blob is tried once and not at every call.
  s.loaded = true;
  s.values.clear();
  std::optional<std::string> blob = CurrentPlatform().ReadPrefs();
  if (!blob) return;
  try {
    auto j = ParseJson(*blob, "the preference file");
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [k, v] : j.items()) {
      // Refuses what does not fit an int: 3000000000 changes when narrowed. The unsigned test
      // catches 2^64-1, which would read as -1 in both widths and so compare equal.
      if (!v.is_number_integer() || v.get<int64_t>() != v.get<int>() ||
          (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX))
        throw std::runtime_error("value of '" + k + "' is not an integer");
      s.values[k] = v.get<int>();
    }
  } catch (const std::exception& e) {
    // Entries read before the bad one go too: a blob counts whole or not at all.
    s.values.clear();
    std::string kept = CurrentPlatform().SetAsidePrefs();
    Log(std::string("preferences unreadable (") + e.what() + "); kept as '" + kept + "', starting from defaults");
  }
}

void Save() {
  Json j = Json::object();
  for (auto& [k, v] : S().values) j[k] = v;
  if (!CurrentPlatform().WritePrefs(j.dump())) Log("preferences could not be saved; they are kept for this run only");
}
}  // namespace

int Prefs::GetInt(const std::string& key) {
  Load();
  auto it = S().values.find(key);
  return it == S().values.end() ? 0 : it->second;
}

bool Prefs::HasKey(const std::string& key) {
  Load();
  return S().values.count(key) > 0;
}

void Prefs::SetInt(const std::string& key, int value) {
  Load();
  S().values[key] = value;
  Trace::Write("pref", {{"key", key}, {"value", value}});
  Save();
}

void Prefs::DeleteAll() {
  Load();
  S().values.clear();
  Save();
}

// The old values stay in the map until the next Load clears them.
void Prefs::Reload() { S().loaded = false; }

}  // namespace eng
