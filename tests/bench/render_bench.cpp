// Building the render list for a busy scene: 2 000 sprites in 200 groups of ten,
// spread over ten sorting orders and a range of depths.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/scene_file.h"
#include "engine/media/render.h"
#include "engine/media/sprite.h"

namespace {

void BM_BuildRenderList2000Sprites(benchmark::State& state) {
  eng::SetLogQuiet(true);
  auto art = std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures/art/sprites.json";
  eng::SpriteCatalog::Use(art.string());
  int box = eng::SpriteCatalog::Get().Find("box");

  eng::World w;
  for (int g = 0; g < 200; ++g) {
    eng::Object& root = w.Create("group");
    root.SetPosition({float(g % 7) - 3, float(g % 11) - 5, float(g % 5)});
    for (int i = 0; i < 10; ++i) {
      eng::Object& o = i == 0 ? root : w.Create("sprite", &root);
      if (i) o.SetLocalPosition({0.1f * float(i), 0, -0.1f * float(i % 3)});
      auto& r = o.Add<eng::SpriteRenderer>();
      r.sprite.index = box;
      r.sortingOrder = (g * 10 + i) % 10;
    }
  }
  size_t items = 0;
  for (auto _ : state) {
    const eng::RenderList& list = eng::BuildRenderList(w);
    items = list.items.size();
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = double(items);
  // The benchmarks after this one load the game's own scenes.
  eng::SpriteCatalog::Use(eng::AssetsDir() + "/art/sprites.json");
}
BENCHMARK(BM_BuildRenderList2000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
