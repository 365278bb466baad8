// Runs the real game binary, as a developer or CI does, and reads its trace.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/json.h"
#include "temp_dir.h"

namespace scoop_test {

struct RunResult {
  int code;
  std::string err;
};

// `env` is prepended to the command line ("SCOOP_ASSETS=/x").
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
  namespace fs = std::filesystem;
  fs::path errFile = fs::temp_directory_path() / ("scoop-err-" + std::to_string(::getpid()));
  std::string cmd = env + " " + SCOOP_BIN + " " + args + " 2>" + errFile.string() + " >/dev/null";
  int status = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  fs::remove(errFile);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

// A trace line a clean play may leave: the banner network's events and the
// scenes' own "debug: " lines go to the log by design; any other log line is a
// skipped step or a missing object, where a walk broke.
inline bool IsBreak(const eng::Json& line) {
  if (line["kind"] != "log") return false;
  const std::string text = line["text"];
  return text.rfind("BannerAdClient: ", 0) != 0 && text.rfind("debug: ", 0) != 0;
}

inline std::vector<eng::Json> ReadTrace(const std::filesystem::path& p) {
  std::vector<eng::Json> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(eng::Json::parse(line));
  return out;
}

// One headless run of a replay, played as a player would, and its trace.
struct Played {
  int code;
  std::string err;
  std::vector<eng::Json> trace;
};

// `replay`: a file of tests/e2e/replays ("blender.jsonl") or a path; `args`:
// the run's other flags ("--start-scene blender --max-seconds 47").
inline Played PlayReplay(const std::string& replay, const std::string& args, const std::string& env = "") {
  TempDir dir;
  std::string file =
      replay.find('/') == std::string::npos ? std::string(SCOOP_SOURCE_DIR) + "/tests/e2e/replays/" + replay : replay;
  RunResult r = RunGame("--headless " + args + " --replay " + file + " --trace " + (dir / "t.jsonl").string(), env);
  return {r.code, r.err, ReadTrace(dir / "t.jsonl")};
}

}  // namespace scoop_test
