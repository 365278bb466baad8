// What tweens cost: advancing ten thousand at once by one frame, and starting
// one. Allocations are counted by the binary's own operator new (alloc_counter.h);
// a start is expected to allocate nothing once the pool is warm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/scene_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"

namespace {

namespace tw = eng::tween;

class BenchReceiver : public eng::Script {
  SCOOP_TYPE(BenchReceiver)
 public:
  void OnCompleteConveyerBelt() {}
  static void Reflect(eng::Reflector<BenchReceiver>& r) {
    r.Op("OnCompleteConveyerBelt", &BenchReceiver::OnCompleteConveyerBelt);
  }
};

struct Scene {
  eng::World world;
  std::vector<eng::Object*> objects;
  explicit Scene(int count) {
    eng::SetLogQuiet(true);
    world.GetClock().deltaTime = 1.0f / 60.0f;
    for (int i = 0; i < count; ++i) objects.push_back(&world.Create("o" + std::to_string(i)));
  }
  tw::TweenRunner& Runner() { return tw::TweenRunner::Of(world); }
};

void AdvanceTenThousand(benchmark::State& state) {
  constexpr int kTweens = 10000;
  Scene scene(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    eng::Object& o = *scene.objects[size_t(i)];
    switch (i % 3) {  // a mix of the forms the game uses most
      case 0: tw::MoveX(o, 2.5f).Time(1).Ease(eng::Ease::OutBack).Loop(eng::LoopType::PingPong); break;
      case 1: tw::ScaleXY(o, {1.1f, 1.1f}).Time(0.5f).Ease(eng::Ease::InElastic).Loop(eng::LoopType::Loop); break;
      case 2: tw::Spin(o, {0, 0, 1}).Time(1).Ease(eng::Ease::Linear).Loop(eng::LoopType::Loop); break;
    }
  }
  scene.Runner().Advance(scene.world);  // every tween begins
  size_t allocations = 0;
  for (auto _ : state) {
    size_t before = size_t(scoop_bench::Allocations());
    scene.Runner().Advance(scene.world);
    allocations += size_t(scoop_bench::Allocations()) - before;
  }
  state.counters["per_tween"] = benchmark::Counter(double(state.iterations()) * kTweens,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(AdvanceTenThousand)->Unit(benchmark::kMicrosecond);

// Starts in batches; between batches (untimed) one frame sweeps the finished ones.
template <class Start>
void StartTweens(benchmark::State& state, Start start) {
  constexpr int kBatch = 1000;
  Scene scene(kBatch);
  eng::Object& holder = scene.world.Create("machine");
  holder.Add<BenchReceiver>();
  auto batch = [&] {
    for (eng::Object* o : scene.objects) start(*o, holder);
  };
  batch();  // warms the pool and the interned operation name
  scene.Runner().Advance(scene.world);
  size_t allocations = 0, bytes = 0, starts = 0;
  int i = 0;
  for (auto _ : state) {
    size_t before = size_t(scoop_bench::Allocations()), bytesBefore = size_t(scoop_bench::AllocatedBytes());
    start(*scene.objects[size_t(i)], holder);
    allocations += size_t(scoop_bench::Allocations()) - before;
    bytes += size_t(scoop_bench::AllocatedBytes()) - bytesBefore;
    ++starts;
    if (++i == kBatch) {
      state.PauseTiming();
      scene.Runner().Advance(scene.world);
      i = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_start"] = double(allocations) / double(starts);
  state.counters["bytes_per_start"] = double(bytes) / double(starts);
}

void StartDirect(benchmark::State& state) {
  StartTweens(state, [](eng::Object& o, eng::Object& holder) {
    tw::MoveX(o, 2.5f).Time(0).Ease(eng::Ease::OutBack).OnComplete(holder, "OnCompleteConveyerBelt");
  });
}
BENCHMARK(StartDirect);

void StartNamed(benchmark::State& state) {
  StartTweens(state, [](eng::Object& o, eng::Object& holder) {
    tw::MoveTo(o, {{"x", 2.5f},
                   {"time", 0},
                   {"easetype", "easeOutBack"},
                   {"oncomplete", "OnCompleteConveyerBelt"},
                   {"oncompletetarget", holder}});
  });
}
BENCHMARK(StartNamed);

// A scene tween played from its fields, with a completion bound to another
// object: what a hint hand's bob or a conveyor's run costs to start.
void StartScene(benchmark::State& state) {
  StartTweens(state, [](eng::Object& o, eng::Object& holder) {
    auto* st = o.TryGet<tw::SceneTween>();
    if (!st) {
      st = &o.Add<tw::SceneTween>();
      st->to = {2.5f, 0, 0};
      st->axes = tw::Axes::X;
      st->time = 0;
      st->onComplete.target = holder.Ref();
      st->onComplete.selfTarget = false;
      st->onComplete.op = "OnCompleteConveyerBelt";
    }
    st->Play();
  });
}
BENCHMARK(StartScene);

}  // namespace
