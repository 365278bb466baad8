// The trace: every effect a player could see or hear, and everything that leaves
// the process, as one JSON line: {"t": game seconds, "frame": n, "kind": ..., ...}.
// Tests read the lines kept in memory; the command line can also stream them to a file.
#pragma once

#include <string>
#include <vector>

#include "engine/data/json.h"

namespace eng {

class Trace {
 public:
  // Writes one line; `fields` is an object whose keys join t, frame and kind.
  static void Write(const std::string& kind, Json fields = Json::object());
  static const std::vector<Json>& Lines();
  static void Clear();
  static bool OpenFile(const std::string& path);  // false when it cannot be created
  static void CloseFile();
  // Lines of one kind, optionally where field == value (for tests).
  static std::vector<Json> Of(const std::string& kind);
};

}  // namespace eng
