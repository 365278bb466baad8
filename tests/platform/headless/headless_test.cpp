// Headless pictures: written at the first frame that reaches the asked time,
// never before, and only then (the renderer does not run on other frames).
#include "platform/headless/headless.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/media/render_list.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

class HeadlessPictures : public scoop_test::WorldTest {
 protected:
  HeadlessPictures() : dir(fs::temp_directory_path() / ("scoop-pictures-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~HeadlessPictures() override { fs::remove_all(dir); }
  // Steps frames of 1/60 s, presenting each, until `seconds` of game time.
  void Run(platform::HeadlessPlatform& p, double seconds) {
    eng::RenderList list;
    while (eng::GameTime() < seconds - 1e-6) {
      Step();
      p.Present(list);
    }
  }
  fs::path dir;
};

TEST_F(HeadlessPictures, AtAndEveryAreWrittenWhenDue) {
  platform::BackendOptions o;
  o.width = 60;
  o.height = 90;
  o.screenshots = {{0.5, (dir / "late.png").string()}, {0.1, (dir / "early.png").string()}};
  o.screenshotEvery = 0.25;
  o.screenshotDir = (dir / "every").string();
  platform::HeadlessPlatform p(o);
  Run(p, 0.08);  // five frames: 0.083 s
  EXPECT_FALSE(fs::exists(dir / "early.png"));
  Run(p, 0.11);
  EXPECT_TRUE(fs::exists(dir / "early.png"));
  EXPECT_FALSE(fs::exists(dir / "late.png"));
  Run(p, 0.6);
  EXPECT_TRUE(fs::exists(dir / "late.png"));
  for (const char* name : {"shot-00000.png", "shot-00001.png", "shot-00002.png"})
    EXPECT_TRUE(fs::exists(dir / "every" / name)) << name;
  EXPECT_FALSE(fs::exists(dir / "every" / "shot-00003.png"));
  // 2 asked pictures and 3 periodic ones, out of 36 frames.
  EXPECT_EQ(p.PicturesWritten().size(), 5u);
}

}  // namespace
