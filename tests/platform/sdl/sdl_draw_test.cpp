// The renderer through SDL's software path: a test render list of our fixture
// SVGs drawn into a surface, read back pixel by pixel. Every case draws in a
// 300 x 450 picture (45 px per unit) whose camera looks at the origin.
#include "platform/sdl/sdl_draw.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/data/scene_file.h"
#include "engine/media/mask.h"
#include "engine/media/sprite.h"
#include "platform/sdl/picture.h"

namespace {

const std::string kFixtures = std::string(SCOOP_SOURCE_DIR) + "/tests/fixtures/platform/";
// Catalogue indices follow the sprite names' order.
enum Sprite { kCone, kMissing, kRedGreen, kRed, kWhite };

struct Rgba {
  int r, g, b, a;
};

class SdlDraw : public ::testing::Test {
 protected:
  SdlDraw() {
    eng::SetLogQuiet(true);
    eng::Trace::Clear();
    eng::SpriteCatalog::Use(kFixtures + "sprites.json");
    eng::Trace::Clear();
    list.clear = {0, 0, 1, 1};  // blue, so every drawn colour stands out
  }
  ~SdlDraw() override { eng::SpriteCatalog::Use(eng::AssetsDir() + "/art/sprites.json"); }

  eng::DrawItem& Add(int sprite, eng::Vec3 pos, eng::Vec3 degrees = {}, eng::Vec3 scale = {1, 1, 1}) {
    eng::DrawItem item;
    item.sprite = sprite;
    item.transform = eng::Affine::TRS(pos, eng::Quat::Euler(degrees), scale);
    if (sprite >= 0 && sprite < eng::SpriteCatalog::Get().Count())
      item.size = eng::SpriteCatalog::Get().At(sprite).size;
    list.items.push_back(item);
    return list.items.back();
  }
  void Draw() { surface = writer.Draw(list); }
  // The pixel at world point (x, y).
  Rgba At(float x, float y) const {
    int px = int(std::floor(150 + x * 45)), py = int(std::floor(225 - y * 45));
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  eng::RenderList list;
  platform::PictureWriter writer{300, 450};
  SDL_Surface* surface = nullptr;
};

::testing::AssertionResult IsColour(Rgba p, int r, int g, int b) {
  if (std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel is (" << p.r << ", " << p.g << ", " << p.b << "), expected (" << r
                                       << ", " << g << ", " << b << ")";
}

TEST_F(SdlDraw, SpriteLandsAtItsPivotAndNowhereElse) {
  Add(kRed, {1, 2, 0});
  Draw();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(IsColour(At(1, 2), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(1.4f, 2.4f), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(1.6f, 2), 0, 0, 255));
  EXPECT_TRUE(IsColour(At(0, 0), 0, 0, 255));
}

TEST_F(SdlDraw, TransformsRotateMirrorScaleAndSkew) {
  // The red-green picture is red on its left half, green on its right.
  Add(kRedGreen, {0, 3, 0});                  // as drawn
  Add(kRedGreen, {0, 1, 0}, {}, {-1, 1, 1});  // mirrored: green on the left
  Add(kRedGreen, {0, -1.5f, 0}, {0, 0, 90});  // a quarter turn: red below, green above
  eng::DrawItem& skewed = Add(kRedGreen, {0, -3.5f, 0});
  skewed.transform.m[0][1] = 1;  // x' = x + y: the top leans right
  Draw();
  EXPECT_TRUE(IsColour(At(-0.5f, 3), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(0.5f, 3), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(-0.5f, 1), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(0.5f, 1), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(0, -2.4f), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(0, -0.6f), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(1.2f, -1.5f), 0, 0, 255));  // turned, it is one unit wide
  EXPECT_TRUE(IsColour(At(1.3f, -3.1f), 0, 255, 0));  // beyond the unskewed right edge, at the top
  EXPECT_TRUE(IsColour(At(-0.9f, -3.1f), 0, 0, 255));
}

TEST_F(SdlDraw, TintAlphaRectanglesAndClipping) {
  Add(kWhite, {-2, 3, 0}).color = {1, 1, 0, 1};  // white tinted yellow
  Add(kRed, {0, 3, 0}).color = {1, 1, 1, 0.5f};  // half over blue
  eng::DrawItem& rect = Add(-1, {2, 3, 0});      // a plain rectangle
  rect.size = {1, 1};
  rect.color = {0, 1, 0, 1};
  eng::DrawItem& clipped = Add(kRed, {0, 0, 0}, {}, {3, 1, 1});
  clipped.clip = true;
  clipped.clipMin = {-0.5f, -1};
  clipped.clipMax = {0.5f, 1};
  Draw();
  EXPECT_TRUE(IsColour(At(-2, 3), 255, 255, 0));
  EXPECT_TRUE(IsColour(At(0, 3), 128, 0, 128));
  EXPECT_TRUE(IsColour(At(2, 3), 0, 255, 0));
  EXPECT_TRUE(IsColour(At(0, 0), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(1, 0), 0, 0, 255));  // inside the sprite, outside its clip
}

TEST_F(SdlDraw, CanvasItemsIgnoreTheCameraAndOnlyBleedingItemsReachPastTheView) {
  list.cameraPos = {2, 0, -10};
  Add(kRed, {2, 0, 0});                // the scene's item at the camera: the centre
  Add(kRed, {-2, -3, 0}).ui = true;    // the canvas item where it says
  Add(kRed, {6, 0, 0});                // off the 2:3 view: never in the margin
  Add(kRed, {-4, 0, 0}).bleed = true;  // a background's edge: drawn in the margin
  platform::PictureWriter wide(600, 450);
  surface = wide.Draw(list);
  auto at = [&](int px, int py) {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch + px * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(IsColour(at(300, 225), 255, 0, 0));
  EXPECT_TRUE(IsColour(at(300 - 90, 225 + 135), 255, 0, 0));
  EXPECT_TRUE(IsColour(at(300 + 200, 225), 0, 0, 255));     // the camera's background, not the off-view sprite
  EXPECT_TRUE(IsColour(at(300 - 6 * 45, 225), 255, 0, 0));  // the bleeding item, 6 units left of the camera
}

TEST_F(SdlDraw, ShineBandBrightensOnlyItsStripe) {
  Add(kCone, {0, 0, 0});
  Draw();
  Rgba plain = At(0.45f, 0.75f);
  list.items.back().shine = 0.8f;
  list.items.back().shineWidth = 0.2f;
  Draw();
  Rgba shone = At(0.45f, 0.75f);  // 0.8 of the cone's width
  EXPECT_GT(shone.r + shone.g + shone.b, plain.r + plain.g + plain.b + 60);
  EXPECT_TRUE(IsColour(At(-0.45f, 0.75f), plain.r, plain.g, plain.b));  // the other side as before
}

TEST_F(SdlDraw, RasterizesOncePerSizeAndSkipsWhatItCannotRead) {
  Add(kCone, {0, 0, 0});
  Add(kMissing, {2.5f, 3.5f, 0});
  Add(42, {-1, -1, 0});  // an index the catalogue does not know
  Draw();
  // The missing file is told of when first drawn (by the catalogue, which then
  // reads the sprite's size, and by the drawer), and never again.
  const size_t lines = eng::Trace::Of("log").size();
  EXPECT_GE(lines, 1u);
  Draw();
  EXPECT_EQ(writer.Drawer()->Rasterizations(), 1);
  list.items[0].transform = eng::Affine::TRS({}, {}, {2, 2, 1});
  Draw();
  EXPECT_EQ(writer.Drawer()->Rasterizations(), 2);
  EXPECT_EQ(eng::Trace::Of("log").size(), lines);  // not one per frame
  EXPECT_TRUE(IsColour(At(2.5f, 3.5f), 0, 0, 255));
}

TEST_F(SdlDraw, BiteMasksCutOnlyMaskedSpritesAndShowWhatLiesBehind) {
  Add(kWhite, {0, 0, 0}, {}, {4, 4, 1});              // a backdrop the bites never cut
  Add(kRed, {0, 0, 0}, {}, {3, 3, 1}).masked = true;  // the ice cream
  Add(kRed, {0, 3.5f, 0}).masked = false;             // drawn later, unmasked, under a mask too
  auto bite = [&](eng::Vec2 at, float across) {
    uint32_t first = uint32_t(list.maskPoints.size());
    for (eng::Vec2 p : eng::BiteOutline(9)) list.maskPoints.push_back({at.x + p.x * across, at.y + p.y * across});
    list.masks.push_back({first, uint32_t(list.maskPoints.size()) - first});
  };
  bite({0.5f, 0.5f}, 1);
  bite({0, 3.5f}, 1);
  Draw();
  EXPECT_TRUE(IsColour(At(0.5f, 0.5f), 255, 255, 255));  // through the bite: the backdrop
  EXPECT_TRUE(IsColour(At(0.5f, 0.85f), 255, 255, 255));
  EXPECT_TRUE(IsColour(At(-0.8f, -0.8f), 255, 0, 0));  // beside it: still ice cream
  EXPECT_TRUE(IsColour(At(0.5f, 1.2f), 255, 0, 0));
  EXPECT_TRUE(IsColour(At(0, 3.5f), 255, 0, 0));     // the unmasked sprite stays whole
  EXPECT_TRUE(IsColour(At(2.5f, 2.5f), 0, 0, 255));  // outside everything: the clear colour
  // Without masks the same items draw whole.
  list.masks.clear();
  Draw();
  EXPECT_TRUE(IsColour(At(0.5f, 0.5f), 255, 0, 0));
}

TEST(SdlDrawRaster, WidthsCoverTheNeedInFewSteps) {
  struct Case {
    float need;
  } cases[] = {{1}, {37}, {100}, {101.5f}, {640}, {3000}};
  for (const Case& c : cases) {
    int w = platform::SdlDrawer::RasterWidth(c.need);
    EXPECT_GE(float(w), c.need) << c.need;
    EXPECT_LE(float(w), c.need * 1.1f + 1) << c.need;
  }
  // A sprite growing from 100 to 200 px (a pop-in) is rasterized at 9 sizes at most.
  int sizes = 0, last = 0;
  for (float px = 100; px <= 200; px += 0.5f) {
    int w = platform::SdlDrawer::RasterWidth(px);
    sizes += w != last;
    last = w;
  }
  EXPECT_LE(sizes, 9);
}

}  // namespace
