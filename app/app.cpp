/*
 * Turns a command line into options, starts the game from them, advances it frame by frame and
 * shuts it down. Init deals with the input files and choices first, then makes the platform, then
 * the world and its first scene. Frame and ShownFrame use that world, so they may run only after
 * Init has returned -1. In a frame the replay queues its input, the world steps, and the dumps
 * that have come due are written. Once a frame returns false, the caller ends the run with Finish.
 */
#include "app/app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/decimal.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/data/inspector.h"
#include "engine/data/scene_file.h"
#include "engine/input/input.h"
#include "engine/media/audio.h"
#include "engine/services/app_services.h"
#include "engine/services/parental_gate.h"
#include "engine/services/pref_file.h"
#include "game/core/GameManager.h"

namespace app {

namespace {
void Say(const std::string& text) { std::fputs(text.c_str(), stderr); }
}  // namespace

std::string Usage() {
  return "usage: scoop [options]\n"
         "  --headless               no window, no audio device (implies --fixed-step)\n"
         "  --start-scene NAME|INDEX first scene (default 0, the splash)\n"
         "  --seed N                 seed of the random numbers\n"
         "  --fixed-step             1/60 s frames\n"
         "  --speed N                N frames of the game for each one drawn (1-16: a replay watched quicker)\n"
         "  --max-seconds S          stop after S game seconds (exit 0)\n"
         "  --replay FILE            play a replay file (JSON lines)\n"
         "  --trace FILE             write the trace (JSON lines)\n"
         "  --prefs FILE             keep preferences in FILE\n"
         "  --dump-at S:FILE         write every object as JSON at game time S (repeatable)\n"
         "  --screenshot-at S:FILE   write a PNG at game time S (repeatable)\n"
         "  --screenshot-every S --screenshot-dir DIR\n"
         "  --size WxH               picture or window size (default 720x1080)\n"
         "  --choose FIELD=VALUE     set a field of the game state before the first scene (repeatable),\n"
         "                           e.g. --choose Selected_Cone=2; fields: " +
         GameManager::FieldNames() +
         "\n"
         "  --pictures-dir DIR       where the camera button keeps its pictures (default: the user's\n"
         "                           pictures folder; a headless run keeps none without it)\n"
         "  --frame-report           at the end, the longest frame's time and where it was\n"
         "  --exact-drops            no drop assist: a thing counts as placed only when it snaps\n";
}

static double ParseSeconds(const std::string& s, const std::string& flag) {
  double v = 0;
  bool outOfRange = false;
  const char* end = eng::ReadDecimal(s.c_str(), v, &outOfRange);
  // The whole text has to be the number: "1.5" leaves the end pointer at the closing zero, while
  // "1.5s" leaves it at the s and is refused. An end equal to the start means that no number was
  // read.
  if (end == s.c_str() || *end || outOfRange || v < 0)
    throw std::invalid_argument(flag + " needs seconds >= 0, got '" + s + "'");
  return v;
}

// "720x1080": two whole numbers around an 'x' (what follows the second is not read).
static bool ParseSize(const std::string& s, int& w, int& h) {
  const char* p = s.c_str();
  char* end = nullptr;
  long a = std::strtol(p, &end, 10);
  if (end == p || *end != 'x') return false;
  p = end + 1;
  long b = std::strtol(p, &end, 10);
  if (end == p) return false;
  // The clamp comes before the narrowing to int, so a huge number cannot wrap into a plausible
  // size: "9999999999x1080" gives a width of 1048576, which ParseOptions then refuses.
  w = int(std::clamp(a, -1L, 1L << 20));
  h = int(std::clamp(b, -1L, 1L << 20));
  return true;
}

// Splits at the first colon, so the file name may hold more of them: "2.5:a:b.json" gives 2.5 and
// "a:b.json". An empty file name is refused here, an empty time by ParseSeconds.
static std::pair<double, std::string> ParseAt(const std::string& s, const std::string& flag) {
  size_t colon = s.find(':');
  if (colon == std::string::npos || colon + 1 >= s.size())
    throw std::invalid_argument(flag + " needs SECONDS:FILE, got '" + s + "'");
  return {ParseSeconds(s.substr(0, colon), flag), s.substr(colon + 1)};
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own step then passes over it. The value is taken even
    // when it starts with dashes. `a` was bound before the move and still names the option in
    // messages.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") {
      o.backend.headless = true;
      o.fixedStep = true;
    } else if (a == "--start-scene") {
      o.startScene = value();
    } else if (a == "--seed") {
      const std::string& v = value();
      // stoull reports a number too large with out_of_range, which is not an invalid_argument and
      // would pass by the handler in Init; both kinds leave here as invalid_argument.
      try {
        o.seed = std::stoull(v);
        o.seedGiven = true;
      } catch (const std::exception&) {
        throw std::invalid_argument("--seed needs a whole number, got '" + v + "'");
      }
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--speed") {
      const std::string& v = value();
      long speed = std::strtol(v.c_str(), nullptr, 10);
      // Turning the number back into text and comparing refuses what strtol lets through, such as
      // "4x", "04" or "+4".
      if (speed < 1 || speed > 16 || std::to_string(speed) != v)
        throw std::invalid_argument("--speed needs a whole number from 1 to 16, got '" + v + "'");
      o.speed = int(speed);
    } else if (a == "--frame-report") {
      o.frameReport = true;
    } else if (a == "--max-seconds") {
      o.maxSeconds = ParseSeconds(value(), a);
    } else if (a == "--replay") {
      o.replayFile = value();
    } else if (a == "--trace") {
      o.traceFile = value();
    } else if (a == "--prefs") {
      o.backend.prefsPath = value();
    } else if (a == "--dump-at") {
      o.dumps.push_back(ParseAt(value(), a));
    } else if (a == "--screenshot-at") {
      o.backend.screenshots.push_back(ParseAt(value(), a));
    } else if (a == "--screenshot-every") {
      o.backend.screenshotEvery = ParseSeconds(value(), a);
    } else if (a == "--screenshot-dir") {
      o.backend.screenshotDir = value();
    } else if (a == "--size") {
      const std::string& v = value();
      int w = 0, h = 0;
      if (!ParseSize(v, w, h) || w < 16 || h < 16 || w > 8192 || h > 8192)
        throw std::invalid_argument("--size needs WxH, e.g. 720x1080, got '" + v + "'");
      o.backend.width = w;
      o.backend.height = h;
    } else if (a == "--choose") {
      const std::string& v = value();
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0)
        throw std::invalid_argument("--choose needs FIELD=VALUE, got '" + v + "'");
      o.choices.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--pictures-dir") {
      o.backend.picturesDir = value();
    } else if (a == "--exact-drops") {
      o.exactDrops = true;
    } else if (a == "--help" || a == "-h") {
      // An empty message stands for a request for help: Init then prints the usage alone and
      // returns 0 instead of 2.
      throw std::invalid_argument("");
    } else {
      throw std::invalid_argument("unknown option '" + a + "'");
    }
  }
  if (o.backend.screenshotEvery > 0 && o.backend.screenshotDir.empty())
    throw std::invalid_argument("--screenshot-every needs --screenshot-dir");
  // WriteDumps goes through this list with one index and stops at the first dump not yet due, so
  // the times must ascend.
  std::sort(o.dumps.begin(), o.dumps.end());
  // Checked now, so a misspelt field is a bad argument; applied again by Init.
  for (const auto& [field, value] : o.choices) GameManager::Instance().Choose(field, value);
  return o;
}

int App::Init(const std::vector<std::string>& args) {
  try {
    return Init(ParseOptions(args));
  } catch (const std::invalid_argument& e) {
    std::string msg = e.what();
    if (!msg.empty()) Say("scoop: " + msg + "\n");
    Say(Usage());
    return msg.empty() ? 0 : 2;
  }
}

// The trace file, the replay and the choices are dealt with before the platform is made, so a bad
// one returns 2 without a platform having been created.
int App::Init(const Options& opts) {
  opts_ = opts;
  if (!opts_.traceFile.empty() && !eng::Trace::OpenFile(opts_.traceFile)) {
    Say("scoop: cannot write the trace file '" + opts_.traceFile + "'\n");
    return 2;
  }
  if (!opts_.replayFile.empty()) {
    try {
      replay_ = std::make_unique<ReplayPlayer>(ReadReplay(opts_.replayFile));
    } catch (const std::exception& e) {
      Say(std::string("scoop: bad replay: ") + e.what() + "\n");
      return 2;
    }
  }
  if (const std::string& prefs = opts_.backend.prefsPath; !prefs.empty()) {
    // Only a file of our own is read or set aside: never a folder, a pipe or a device.
    std::string why = eng::PrefFile::NotAFile(prefs);
    if (!why.empty()) {
      Say("scoop: --prefs '" + prefs + "' " + why + "; preferences are kept in memory for this run\n");
      // `prefs` refers to this very string, so the message above has to be built before it is
      // cleared.
      opts_.backend.prefsPath.clear();
      opts_.backend.prefsInMemory = true;
    }
  }
  try {
    // Set before the world exists, so the first scene already starts with them. Options passed in
    // directly have not been through ParseOptions, hence the handler here.
    for (const auto& [field, value] : opts_.choices) GameManager::Instance().Choose(field, value);
  } catch (const std::invalid_argument& e) {
    Say(std::string("scoop: ") + e.what() + "\n" + Usage());
    return 2;
  }
  std::string note;
  platform_ = platform::MakePlatform(opts_.backend, note);
  if (!note.empty()) Say("scoop: " + note + "\n");
  // The engine gets a bare pointer while platform_ keeps the ownership; Finish clears the pointer
  // again.
  eng::SetPlatform(platform_.get());
  eng::SeedRandom(opts_.seed);
  if (opts_.seedGiven) eng::gate::SeedDigits(opts_.seed);
  if (opts_.exactDrops) eng::OverrideSetting("dropAssist", false);
  world_ = std::make_unique<eng::World>();
  try {
    eng::Settings();  // a game on half its settings would be worse than none: the start stops here
    eng::InstallScenes(*world_, eng::AssetsDir() + "/scenes/build.json");
    const std::string& s = opts_.startScene;
    // Digits alone are read as an index, so "3" is the fourth scene of the build order. A number
    // too large for int makes stoi throw, which the handler below turns into exit code 3.
    bool isIndex = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    int index = isIndex ? std::stoi(s) : world_->SceneIndexOf(s);
    if (index < 0 || index >= int(world_->BuildOrder().size())) {
      Say("scoop: no scene '" + s + "' in the build order\n");
      return 2;
    }
    world_->LoadScene(index);
    world_->ApplyPendingLoad();
    // While the splash shows, the other scenes' sounds are made a step per frame.
    eng::Audio::PreloadAll();
  } catch (const std::exception& e) {
    Say(std::string("scoop: ") + e.what() + "\n");
    return 3;
  }
  return -1;
}

void App::WriteDumps() {
  // Game time is a sum of frame steps and can end up a hair under the asked time; the tolerance
  // keeps such a dump from slipping to the next frame.
  while (nextDump_ < opts_.dumps.size() && opts_.dumps[nextDump_].first <= eng::GameTime() + 1e-6) {
    // The index moves on before the write, so a dump that fails is logged once and not tried
    // again.
    const std::string& file = opts_.dumps[nextDump_++].second;
    std::string why;
    if (!eng::WriteWholeFile(file, eng::DumpWorld(*world_).dump(2) + "\n", why))
      eng::Log("cannot write the dump '" + file + "'");
  }
}

bool App::Frame(double realSeconds) {
  constexpr double kStep = 1.0 / 60.0;
  // A stall costs game time rather than causing one huge step: after 3 real seconds the game moves
  // on by at most 0.1.
  double dt = opts_.fixedStep ? kStep : std::clamp(realSeconds, 0.0, 0.1);
  // The replay has to queue its input before Step, so it needs the time this frame will reach. At
  // 1.0 s with time scale 1 and a fixed step that is about 1.0167, and a replay step due at 1.01
  // goes in now.
  double next = eng::GameTime() + dt * eng::TimeScale();
  if (replay_) replay_->Feed(next);
  double start = eng::MonotonicMs();
  world_->Step(float(dt));
  if (opts_.frameReport) {
    double ms = eng::MonotonicMs() - start;
    stats_.frames++;
    stats_.totalMs += ms;
    if (ms > stats_.longestMs) {
      stats_.longestMs = ms;
      stats_.longestAt = eng::GameTime();
      stats_.longestFrame = stats_.frames - 1;
      stats_.longestScene = world_->CurrentSceneName();
    }
  }
  WriteDumps();
  if (world_->QuitRequested()) return false;
  // The default of -1 means no limit, while a limit of 0 ends the run after its first frame.
  if (opts_.maxSeconds >= 0 && eng::GameTime() >= opts_.maxSeconds - 1e-9) return false;
  return true;
}

// With --speed 4 the first three frames run undrawn and the fourth is drawn. Each gets the whole
// realSeconds, so without a fixed step the game also runs four times as fast. A frame that ends
// the run stops the loop early, and drawing is switched back on in either case.
bool App::ShownFrame(double realSeconds) {
  bool more = true;
  for (int i = 1; i <= opts_.speed && more; ++i) {
    world_->SetDrawn(i == opts_.speed);
    more = Frame(realSeconds);
  }
  world_->SetDrawn(true);
  return more;
}

// The order matters: the dumps read the world, so they come before its reset; the world goes while
// the platform is still set; the trace file closes last. Dumps whose time was not reached stay
// unwritten.
int App::Finish() {
  if (opts_.frameReport && stats_.frames > 0)
    Say("scoop: " + std::to_string(stats_.frames) + " frames, mean " +
        eng::FormatDecimal(stats_.totalMs / double(stats_.frames), 'g', 6) + " ms; longest " +
        eng::FormatDecimal(stats_.longestMs, 'g', 6) + " ms (frame " + std::to_string(stats_.longestFrame) + ", t " +
        eng::FormatDecimal(stats_.longestAt, 'g', 6) + " s, " + stats_.longestScene.c_str() + ")\n");
  WriteDumps();
  world_.reset();
  eng::SetPlatform(nullptr);
  eng::Trace::CloseFile();
  return exitCode_;
}

}  // namespace app
