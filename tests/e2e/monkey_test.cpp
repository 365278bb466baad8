// The monkey: seeded random presses, drags, releases and back keys across every
// scene of the row, as a small child plays. It fails on a crash or a sanitizer
// report (./dev asan runs it), a hang (the test's time-out), or any log line but
// the game's expected ones. Short here; `./dev monkey SEED EVENTS` for long runs.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "platform/headless/headless.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;

namespace {

uint64_t FromEnv(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// What a child's random play may log: a handler that met a missing object stops
// there (the game's convention), and the banner network's own news.
bool Expected(const std::string& line) {
  return line.find("stopped: no active object") != std::string::npos || line.rfind("BannerAdClient: ", 0) == 0;
}

class Monkey : public scoop_test::WorldTest {
 protected:
  Monkey() : backend({}), player(world) {
    SetPlatform(&backend);
    InstallScenes(world, AssetsDir() + "/scenes/build.json");
    world.LoadScene(0);
    world.ApplyPendingLoad();
  }
  ~Monkey() override {
    SetPlatform(nullptr);
    Input::Reset();
  }
  platform::HeadlessPlatform backend;
  scoop_test::Player player;
};

TEST_F(Monkey, RandomPlayAcrossEverySceneLogsOnlyWhatTheGameExpects) {
  const uint64_t seed = FromEnv("SCOOP_MONKEY_SEED", 20261223);
  const uint64_t events = FromEnv("SCOOP_MONKEY_EVENTS", 20000);
  std::printf("monkey: seed %llu, %llu events (./dev monkey %llu %llu replays it)\n", (unsigned long long)seed,
              (unsigned long long)events, (unsigned long long)seed, (unsigned long long)events);
  std::mt19937_64 rng(seed);
  auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(rng() >> 11) / float(1ull << 53); };
  const int scenes = int(world.BuildOrder().size());
  // Each scene of the row gets its turns, whether or not the taps find the way out.
  const uint64_t perVisit = std::max<uint64_t>(50, events / uint64_t(scenes * 3));
  std::vector<std::string> unexpected;
  std::map<std::string, int> seen;  // trace lines by kind: what the play reached
  bool held = false;
  for (uint64_t e = 0; e < events; ++e) {
    if (e % perVisit == 0) world.LoadScene(int((e / perVisit) % uint64_t(scenes)));
    Vec2 at{uniform(-3.4f, 3.4f), uniform(-5.2f, 5.2f)};
    uint64_t roll = rng() % 100;
    if (roll < 35) {
      if (held) player.Release();
      player.Press(at);
      held = true;
    } else if (roll < 65 && held) {
      player.MoveTo(at);
    } else if (roll < 90) {
      if (held) player.Release();
      held = false;
      player.Step();
    } else if (roll < 95) {
      player.Back();
    } else {
      player.Step(int(rng() % 30));  // a pause, for the scenes' own timers
    }
    for (auto& l : Trace::Lines()) seen[l["kind"].get<std::string>()]++;
    for (auto& l : Trace::Lines())
      if (l["kind"] == "log" && !Expected(l["text"].get<std::string>()))
        unexpected.push_back("event " + std::to_string(e) + " in " + world.CurrentSceneName() + ": " +
                             l["text"].get<std::string>());
    Trace::Clear();
    if (unexpected.size() > 20) break;
  }
  for (auto& [kind, n] : seen) std::printf("monkey: %d %s lines\n", n, kind.c_str());
  EXPECT_GE(seen["scene"], scenes);
  EXPECT_GT(seen["sound"], 0);
  for (auto& u : unexpected) ADD_FAILURE() << u;
}

}  // namespace
