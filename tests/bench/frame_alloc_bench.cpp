// Heap allocations in a steady frame of every scene of the build order. A frame
// that allocates sooner or later stutters on a phone, so the figure to keep is 0.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_file.h"
#include "engine/input/camera.h"

namespace {

// Each scene settles for two seconds (its entrances and first sequences; the
// splash hands over at three), then the benchmark counts what a second of frames
// allocates, and in how many of them. A frame with an event may allocate (the
// ad networks answering the menu write their trace line); a steady one never.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  eng::SetLogQuiet(true);
  eng::World w;
  eng::SetScreenSize(720, 1080);
  eng::InstallScenes(w, eng::AssetsDir() + "/scenes/build.json");
  const int index = int(state.range(0));
  w.LoadScene(index);
  w.ApplyPendingLoad();
  for (int i = 0; i < 120; ++i) w.Step(1.0f / 60);
  state.SetLabel(w.CurrentSceneName());
  long frames = 0, allocating = 0;
  const long before = scoop_bench::Allocations();
  for (auto _ : state) {
    const long start = scoop_bench::Allocations();
    w.Step(1.0f / 60);
    ++frames;
    allocating += scoop_bench::Allocations() != start;
  }
  state.counters["allocs_per_frame"] = double(scoop_bench::Allocations() - before) / double(frames ? frames : 1);
  state.counters["allocating_frames"] = double(allocating);
}
BENCHMARK(BM_SteadyFrameAllocations)->DenseRange(0, 6)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace
