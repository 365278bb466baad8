// The main camera's 2:3 view, letterboxed in windows and pages of any shape.
#include "engine/input/camera.h"

#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

class CameraView : public WorldTest {
 protected:
  Camera& MakeCamera(Vec3 at) {
    Build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    Object& o = world.Find("Main Camera");
    o.SetPosition(at);
    return o.Get<Camera>();
  }
};

struct Window {
  int width, height;
  Viewport view;  // where the 2:3 view sits in it
};

TEST_F(CameraView, RoundTripInWindowsOfAnyShape) {
  Camera& cam = MakeCamera({1, 2, -10});
  const Window windows[] = {
      {720, 1080, {0, 0, 720, 1080}},   // the game's own shape
      {1080, 720, {300, 0, 480, 720}},  // landscape: bars left and right
      {1000, 1000, {1000.f / 6, 0, 2000.f / 3, 1000}},
      {600, 1200, {0, 150, 600, 900}},  // a tall phone: bars above and below
  };
  for (const Window& win : windows) {
    SCOPED_TRACE(std::to_string(win.width) + "x" + std::to_string(win.height));
    SetScreenSize(win.width, win.height);
    Viewport v = cam.CurrentViewport();
    EXPECT_NEAR(v.x, win.view.x, 0.01f);
    EXPECT_NEAR(v.y, win.view.y, 0.01f);
    EXPECT_NEAR(v.w, win.view.w, 0.01f);
    EXPECT_NEAR(v.h, win.view.h, 0.01f);

    // The view's corners are the world rectangle 10 tall and 6.67 wide around the camera.
    Vec3 low = cam.ScreenToWorld({v.x, v.y, 0});
    Vec3 high = cam.ScreenToWorld({v.x + v.w, v.y + v.h, 10});
    EXPECT_NEAR(low.x, 1 - 10.f / 3, 1e-4f);
    EXPECT_NEAR(low.y, 2 - 5, 1e-4f);
    EXPECT_NEAR(low.z, -10, 1e-4f);  // depth 0 is the camera's own plane
    EXPECT_NEAR(high.x, 1 + 10.f / 3, 1e-4f);
    EXPECT_NEAR(high.y, 2 + 5, 1e-4f);
    EXPECT_NEAR(high.z, 0, 1e-4f);

    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-2.5f, 6.25f, 3}, Vec3{4, -2.9f, -1}}) {
      Vec3 s = cam.WorldToScreen(p);
      Vec3 back = cam.ScreenToWorld(s);
      EXPECT_NEAR(back.x, p.x, 1e-4f);
      EXPECT_NEAR(back.y, p.y, 1e-4f);
      EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
  }
}

TEST_F(CameraView, ScreenRayRunsAlongTheViewAxisFromTheCameraPlane) {
  Camera& cam = MakeCamera({0, 0, -10});
  SetScreenSize(1080, 720);
  Ray r = cam.ScreenRay({540, 360 + 72});  // 72 px above the centre: a tenth of the view's height
  EXPECT_NEAR(r.origin.x, 0, 1e-4f);
  EXPECT_NEAR(r.origin.y, 1, 1e-4f);
  EXPECT_NEAR(r.origin.z, -10, 1e-4f);
  EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

}  // namespace
