// Where the view and the draw items land in a drawable area, and that a tap
// lands where the camera says: drawing and input must agree to the pixel.
#include "platform/view.h"

#include <gtest/gtest.h>

#include "engine/input/camera.h"
#include "support/test_world.h"

namespace {

using platform::ItemToPixels;
using platform::Letterbox;
using platform::MapView;

TEST(ViewLetterbox, TwoThreeViewIsCentredInAnyArea) {
  struct Case {
    int w, h;
    float x, y, vw, vh;
  } cases[] = {
      {720, 1080, 0, 0, 720, 1080},   // exactly 2:3
      {1600, 900, 500, 0, 600, 900},  // landscape: bars left and right
      {600, 1200, 0, 150, 600, 900},  // a tall phone: bars above and below
  };
  for (const Case& c : cases) {
    platform::PixelRect r = Letterbox(2.0f / 3.0f, c.w, c.h);
    EXPECT_NEAR(r.x, c.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.y, c.y, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.w, c.vw, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.h, c.vh, 0.01f) << c.w << "x" << c.h;
  }
}

TEST(ViewItem, PivotSizeCameraAndCanvas) {
  eng::RenderList list;  // 10 units tall, 2:3
  list.cameraPos = {1, 0, -10};
  eng::DrawItem item;
  item.size = {2, 1};
  item.pivot = {0, 0};  // bottom left corner at the object's position
  item.transform = eng::Affine::TRS({1, 0, 0}, {}, {1, 1, 1});
  auto map = MapView(list, 600, 900);  // 90 px per unit
  auto m = ItemToPixels(map, item);
  // The picture's top left (0, 0) sits one unit above the view's centre.
  EXPECT_NEAR(m.X(0, 0), 300, 0.01f);
  EXPECT_NEAR(m.Y(0, 0), 450 - 90, 0.01f);
  EXPECT_NEAR(m.X(1, 1), 300 + 180, 0.01f);
  EXPECT_NEAR(m.Y(1, 1), 450, 0.01f);
  // The same item on the UI canvas ignores where the camera looks.
  item.ui = true;
  m = ItemToPixels(map, item);
  EXPECT_NEAR(m.X(0, 0), 300 + 90, 0.01f);
}

class ViewMatchesCamera : public scoop_test::WorldTest {};

TEST_F(ViewMatchesCamera, DrawnPointIsWhereTheCameraMapsIt) {
  Build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0.5, -1, -10],
                          "components": [{"type": "Camera"}]}]})");
  Step();
  eng::SetScreenSize(1000, 900);  // letterboxed with bars at the sides
  eng::Camera& cam = eng::Camera::Main();
  eng::RenderList list;
  list.cameraPos = cam.GetObject().Position();
  list.halfHeight = cam.size;
  list.aspect = cam.aspect;
  eng::DrawItem item;
  item.size = {1, 1};
  item.transform = eng::Affine::TRS({2, 3, 0}, eng::Quat::Euler({0, 0, 30}), {1.5f, 0.5f, 1});
  auto m = ItemToPixels(MapView(list, 1000, 900), item);
  // The picture's centre is the pivot, i.e. the object's position (2, 3).
  eng::Vec3 screen = cam.WorldToScreen({2, 3, 0});
  EXPECT_NEAR(m.X(0.5f, 0.5f), screen.x, 0.01f);
  EXPECT_NEAR(m.Y(0.5f, 0.5f), 900 - screen.y, 0.01f);  // screen counts from the bottom
}

}  // namespace
