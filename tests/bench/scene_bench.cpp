// One whole frame of a real scene, as the game runs it: the fridge with its
// door open and a thing held, and the fridge at its start; the machine's fruit
// board with the knife held over the fruit. The figure must stay far inside a
// 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_file.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/services/ad_networks.h"

namespace {

void Press(eng::PointerEvent::Kind kind, eng::Vec2 world) {
  eng::Vec3 px = eng::Camera::Main().WorldToScreen({world.x, world.y, 0});
  eng::Input::Pending().events.push_back({kind, {px.x, px.y}, -1});
}

void BM_FridgeFrame(benchmark::State& state) {
  eng::SetLogQuiet(true);
  eng::World w;
  eng::SetScreenSize(720, 1080);
  eng::InstallScenes(w, eng::AssetsDir() + "/scenes/build.json");
  w.LoadScene("scene2");
  w.ApplyPendingLoad();
  for (int i = 0; i < 10; ++i) w.Step(1.0f / 60);
  // Hold the butter and wiggle it around while the hint hands bob.
  Press(eng::PointerEvent::Down, eng::Find("butter").Position().XY());
  w.Step(1.0f / 60);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    Press(eng::PointerEvent::Move, {std::sin(t) * 1.5f, -1.0f + std::cos(t)});
    w.Step(1.0f / 60);
  }
}
BENCHMARK(BM_FridgeFrame)->Unit(benchmark::kMicrosecond);

void Seconds(eng::World& w, float s) {
  for (int i = 0; i < int(s * 60); ++i) w.Step(1.0f / 60);
}

void Drag(eng::World& w, eng::Vec2 from, eng::Vec2 to) {
  Press(eng::PointerEvent::Down, from);
  w.Step(1.0f / 60);
  for (int i = 1; i <= 20; ++i) {
    Press(eng::PointerEvent::Move, from + (to - from) * (float(i) / 20));
    w.Step(1.0f / 60);
  }
  Press(eng::PointerEvent::Up, to);
  w.Step(1.0f / 60);
}

void BM_MachineBoardFrame(benchmark::State& state) {
  eng::SetLogQuiet(true);
  eng::World w;
  eng::SetScreenSize(720, 1080);
  eng::InstallScenes(w, eng::AssetsDir() + "/scenes/build.json");
  w.LoadScene("machine");
  w.ApplyPendingLoad();
  Seconds(w, 7.6f);       // poured and settled
  eng::ads::CloseCard();  // an ad that greeted the scene, as the child closes it
  eng::Vec2 button = eng::Find("FLAVORS button").Position().XY();
  Drag(w, button, button);
  Seconds(w, 1.8f);
  Drag(w, eng::Find("kiwi on belt").Position().XY(), eng::Find("board").Position().XY());
  Seconds(w, 2);
  // Hold the knife and sweep it to and fro above the fruit, short of its lines.
  Press(eng::PointerEvent::Down, eng::Find("knife").Position().XY());
  w.Step(1.0f / 60);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    Press(eng::PointerEvent::Move, {std::sin(t) * 1.5f, 2.2f});
    w.Step(1.0f / 60);
  }
}
BENCHMARK(BM_MachineBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
