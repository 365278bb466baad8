// The game program: command line, start-up, the frame loop driver, replays,
// traces and inspector dumps. main() (native) and the web page's main loop
// both drive it one frame at a time.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/replay.h"
#include "engine/core/platform.h"
#include "engine/core/world.h"
#include "platform/backend.h"

namespace app {

struct Options {
  platform::BackendOptions backend;
  std::string startScene = "0";
  uint64_t seed = 1;
  bool seedGiven = false;
  bool exactDrops = false;  // drop assist off (setting "dropAssist")
  bool fixedStep = false;
  int speed = 1;  // game frames run for each frame shown
  double maxSeconds = -1;
  std::string replayFile, traceFile;
  std::vector<std::pair<double, std::string>> dumps;
  std::vector<std::pair<std::string, std::string>> choices;  // --choose FIELD=VALUE, in order
  bool frameReport = false;
};

// Parses the command line; throws std::invalid_argument with a message for the user.
Options ParseOptions(const std::vector<std::string>& args);
std::string Usage();

class App {
 public:
  // Returns -1 to go on with frames, or an exit code (0 after --help, 2 bad
  // arguments or replay, 3 a scene that cannot be loaded).
  int Init(const std::vector<std::string>& args);
  int Init(const Options& opts);
  // One frame; false when the program should end.
  bool Frame(double realSeconds);
  // The frames of one shown frame (--speed of them, the last one drawn).
  bool ShownFrame(double realSeconds);
  int Finish();
  const Options& Opts() const { return opts_; }
  eng::Platform& Backend() { return *platform_; }

 private:
  void WriteDumps();
  Options opts_;
  std::unique_ptr<eng::Platform> platform_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<ReplayPlayer> replay_;
  size_t nextDump_ = 0;
  struct FrameStats {
    long frames = 0;
    double totalMs = 0, longestMs = 0, longestAt = 0;
    long longestFrame = 0;
    std::string longestScene;
  } stats_;
  int exitCode_ = 0;
};

}  // namespace app
