// What bites cost: a whole frame of the eating scene (the real decoration
// scene after its arrow) with no bite and with thirty-one, and the same frame's
// picture drawn by the software renderer (the headless pictures; the desktop's
// GPU does the same work far faster). Arg = the number of bites.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_file.h"
#include "engine/input/camera.h"
#include "engine/media/render.h"
#include "game/scenes/decoration/scene5.h"
#include "game/scenes/final/FinalScene.h"
#include "platform/sdl/picture.h"

namespace {

// The decoration scene turned to eating, with `bites` bites taken over the cone.
void Eating(eng::World& w, int bites) {
  eng::SetLogQuiet(true);
  eng::SetScreenSize(720, 1080);
  eng::InstallScenes(w, eng::AssetsDir() + "/scenes/build.json");
  w.LoadScene("decoration");
  w.ApplyPendingLoad();
  w.Step(1.0f / 60);
  eng::Find("scene5").Get<scene5>().Next_Button();
  for (int i = 0; i < 150; ++i) w.Step(1.0f / 60);
  FinalScene bite;
  for (int i = 0; i < bites; ++i) bite.AddMask(-1.0f + 0.07f * float(i), 2.2f - 0.11f * float(i));
  for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);  // the crumbs settle
}

void BM_EatingFrame(benchmark::State& state) {
  eng::World w;
  Eating(w, int(state.range(0)));
  for (auto _ : state) w.Step(1.0f / 60);
  state.counters["masks"] = double(eng::LastRenderList().masks.size());
}
BENCHMARK(BM_EatingFrame)->Arg(0)->Arg(31)->Unit(benchmark::kMicrosecond);

void BM_EatingPictureSoftware(benchmark::State& state) {
  eng::World w;
  Eating(w, int(state.range(0)));
  platform::PictureWriter writer(720, 1080);
  const eng::RenderList& list = eng::LastRenderList();
  for (auto _ : state) benchmark::DoNotOptimize(writer.Draw(list));
}
BENCHMARK(BM_EatingPictureSoftware)->Arg(0)->Arg(31)->Unit(benchmark::kMicrosecond);

}  // namespace
