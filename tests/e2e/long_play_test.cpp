// The long play: lap after lap of the row of scenes leaves as many objects and
// as much memory as the first lap, with one holder of each kind and the banner
// on screen throughout.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/core/world.h"
#include "engine/data/scene_file.h"
#include "game/ads/BannerAdClient.h"
#include "game/core/BgSoundScript.h"
#include "game/core/DontDestroy.h"
#include "platform/headless/headless.h"
#include "support/test_world.h"

using namespace eng;

namespace {

long ResidentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class LongPlay : public scoop_test::WorldTest {
 protected:
  LongPlay() : backend({}) {
    SetPlatform(&backend);
    InstallScenes(world, AssetsDir() + "/scenes/build.json");
  }
  ~LongPlay() override { SetPlatform(nullptr); }

  // The menu and every scene after it, a second each, as a walk through the row.
  void Lap() {
    for (int i = 1; i < int(world.BuildOrder().size()); ++i) {
      world.LoadScene(i);
      StepSeconds(1);
    }
  }
  size_t Objects() const {
    size_t n = 0;
    world.ForEach([&](Object&) { return ++n, true; });
    return n;
  }
  template <class T>
  size_t PersistentHolders() const {
    size_t n = 0;
    for (Object* r : world.Roots()) n += r->Persistent() && r->TryGet<T>();
    return n;
  }

  platform::HeadlessPlatform backend;
};

TEST_F(LongPlay, TwentyLapsLeaveWhatOneLapLeft) {
  Lap();
  size_t objects = Objects();
  long rss = ResidentKiB();
  EXPECT_EQ(PersistentHolders<BannerAdClient>(), 1u);
  EXPECT_EQ(PersistentHolders<BgSoundScript>(), 1u);
  ASSERT_NE(BannerAdClient::bannerView, nullptr);
  auto* banner = BannerAdClient::bannerView.get();
  EXPECT_TRUE(banner->Visible());
  for (int lap = 2; lap <= 20; ++lap) Lap();
  size_t objects20 = Objects();
  long rss20 = ResidentKiB();
  std::printf("long play: %zu objects and %ld KiB resident after 1 lap, %zu objects and %ld KiB after 20\n", objects,
              rss, objects20, rss20);
  RecordProperty("objects_after_1", int(objects));
  RecordProperty("objects_after_20", int(objects20));
  RecordProperty("rss_kib_after_1", int(rss));
  RecordProperty("rss_kib_after_20", int(rss20));
  EXPECT_EQ(objects20, objects);
  EXPECT_EQ(PersistentHolders<BannerAdClient>(), 1u);
  EXPECT_EQ(PersistentHolders<BgSoundScript>(), 1u);
  // The same banner all along, still showing: no visit of the menu dropped it.
  EXPECT_EQ(BannerAdClient::bannerView.get(), banner);
  EXPECT_TRUE(banner->Visible());
#ifndef __SANITIZE_ADDRESS__  // the address sanitizer keeps freed memory aside on purpose
  // Memory settles after the first lap (caches, the trace kept in memory); a leak
  // of a lap's scenes would be megabytes per lap.
  EXPECT_LT(rss20 - rss, 8 * 1024) << "KiB grown over 19 laps";
#endif
}

// DontDestroy keeps what it always did: every holder that starts stays.
TEST_F(LongPlay, DontDestroyHoldersAreKeptEachTime) {
  for (int i = 0; i < 3; ++i) {
    Build(R"({"objects": [{"name": "holder", "components": [{"type": "DontDestroy"}]}]})");
    Step();
  }
  EXPECT_EQ(PersistentHolders<DontDestroy>(), 3u);
}

}  // namespace
