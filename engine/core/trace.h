// The trace: every effect a player could see or hear, and everything that leaves
// the process, as one JSON line: {"t": game seconds, "frame": n, "kind": ..., ...}.
// Tests read the lines kept in memory; the command line can also stream them to a file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class Trace {
 public:
  // Writes one line; `fields` is an object whose keys join t, frame and kind.
  static void Write(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
  static const std::vector<nlohmann::json>& Lines();
  static void Clear();
  static bool OpenFile(const std::string& path);  // false when it cannot be created
  static void CloseFile();
  // Lines of one kind, optionally where field == value (for tests).
  static std::vector<nlohmann::json> Of(const std::string& kind);
};

}  // namespace eng
