// Trigger detection among 2 000 colliders: one frame's contact pass (the sort
// and sweep broad phase, the swept narrow phase and the contact bookkeeping),
// with 0, 10 or 100 percent of the boxes moving each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

void BM_TriggerContacts2000(benchmark::State& state) {
  eng::SetLogQuiet(true);
  eng::World w;
  // A 40 x 50 grid over the 6.67 x 10 view; one box in ten is a trigger. The
  // moving ones circle 0.15 around their place, so they meet their neighbours.
  constexpr int kColumns = 40, kRows = 50;
  std::vector<eng::Object*> moving;
  std::vector<eng::Vec3> home;
  const int movingEvery = state.range(0) == 0 ? 0 : int(100 / state.range(0));
  for (int i = 0; i < kColumns * kRows; ++i) {
    eng::Object& o = w.Create("box");
    eng::Vec3 at{-3.3f + float(i % kColumns) * 0.166f, -4.9f + float(i / kColumns) * 0.2f, 0};
    o.SetPosition(at);
    auto& c = o.Add<eng::BoxCollider2D>();
    c.size = {0.12f, 0.12f};
    c.isTrigger = i % 10 == 0;
    if (movingEvery && i % movingEvery == 0) {
      moving.push_back(&o);
      home.push_back(at);
    }
  }
  eng::PhysicsWorld& physics = w.Get<eng::PhysicsWorld>();
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (size_t i = 0; i < moving.size(); ++i) {
      float a = t * 6 + float(i);
      moving[i]->SetPosition(home[i] + eng::Vec3{0.15f * std::cos(a), 0.15f * std::sin(a), 0});
    }
    physics.FindContacts();
  }
  state.counters["colliders"] = double(physics.colliders.size());
  state.counters["contacts"] = double(physics.ContactCount());
}
BENCHMARK(BM_TriggerContacts2000)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
