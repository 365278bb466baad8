// Game time (scaled by the time scale) and real time. With a fixed step (tests,
// replays, --headless) both clocks advance by exactly 1/60 s a frame.
#pragma once

#include <cstdint>

namespace eng {

struct Clock {
  double gameTime = 0;  // seconds of scaled time since start
  double realTime = 0;  // seconds since start, unscaled
  float deltaTime = 0;  // scaled seconds of this frame
  float realDelta = 0;  // unscaled seconds of this frame
  float timeScale = 1;
  uint64_t frame = 0;
};

const Clock& Time();
double GameTime();
double RealTime();
float DeltaTime();
float TimeScale();
void SetTimeScale(float s);  // negative values are taken as 0
uint64_t FrameCount();

// The machine's clocks, for budgets and measures within a frame (never for the
// game's own time): milliseconds from a monotonic start, and nanoseconds of the
// wall clock. Read with clock_gettime: std::chrono's clocks bring the library's
// system_error machinery into the web build.
double MonotonicMs();
uint64_t WallClockNs();

}  // namespace eng
