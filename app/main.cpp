// The native program: the frame loop at the display's pace, or as fast as it
// goes with a fixed step (headless runs, replays, CI).
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::App game;
  int rc = game.Init(args);
  if (rc >= 0) return rc;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool paced = platform::PacesItself(game.Backend());
  for (;;) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!game.ShownFrame(dt)) break;
    if (!paced && !game.Opts().fixedStep) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return game.Finish();
}
