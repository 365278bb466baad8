// Reading the game's JSON files (scenes, build order, settings, sprites, sounds,
// replays, preferences) with limits no real file of ours reaches, and errors that
// say where: the file, then the field as a path of keys and indices.
// Depends on core and the JSON value (json.h) only.
//
// Design notes
// - Nesting is capped while reading, so a hostile file cannot exhaust the stack
//   of the code that later copies or walks what was read.
// - A failure keeps what was read up to it, so a reader that knows the file's
//   shape can name the place in its own words (a scene names the object).
// - Every message is valid UTF-8: a bad byte in a file shows as U+FFFD.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/data/json.h"

namespace eng {

constexpr int kMaxJsonDepth = 100;  // arrays and objects inside each other
constexpr size_t kMaxJsonFileBytes = kMaxFileBytes;

class JsonError : public std::runtime_error {
 public:
  JsonError(std::string file, std::vector<std::string> path, Json partial, std::string problem);
  std::string file;
  std::vector<std::string> path;  // keys and "[index]"es down to the failing value; empty at the top
  Json partial;                   // what was read before the failure
  std::string problem;            // what went wrong, without the place
};

// Parses `text`; `name` names it in errors. Throws JsonError.
Json ParseJson(const std::string& text, const std::string& name);
// Reads and parses a regular file of at most kMaxJsonFileBytes. Throws JsonError.
Json ReadJsonFile(const std::string& path);

// "ads.banner[2].id" for the path of a JsonError.
std::string JoinJsonPath(const std::vector<std::string>& path);

}  // namespace eng
