// What the UI hands the render list: canvas-space items in draw order.
#include "engine/ui/canvas.h"

#include "engine/input/camera.h"
#include "engine/media/shine.h"
#include "ui_fixture.h"

using namespace eng;
using scoop_test::UiTest;

namespace {

using UIDraw = UiTest;

TEST_F(UIDraw, ItemsComeInDrawOrderInCanvasSpace) {
  Build(R"({"objects": [
    {"name": "Canvas", "position": [10, 0], "components": [{"type": "Canvas"}], "children": [
      {"name": "bg", "position": [0, -1], "components": [
        {"type": "UIRect", "size": [6, 10], "pivot": [0, 0]}, {"type": "UIImage", "color": "#FF000080"}], "children": [
        {"name": "icon", "position": [1, 2], "rotation": 90, "scale": 2,
         "components": [{"type": "UIImage", "sprite": "box"}]}]},
      {"name": "hidden", "active": false, "components": [{"type": "UIImage"}]},
      {"name": "off", "components": [{"type": "UIImage", "enabled": false}]},
      {"name": "shiny", "components": [{"type": "UIImage"}, {"type": "Shine", "on": true}]}]},
    {"name": "Back canvas", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
      {"name": "under", "components": [{"type": "UIImage"}]}]}]})");
  // The camera stands off the origin on purpose: none of the positions expected below carries its
  // shift of 3.
  Camera::Main().GetObject().SetPosition({0, 3, -10});
  Step();
  std::vector<DrawItem> items;
  ui::CollectDrawItems(world, items);
  // An inactive object and a disabled image give no item, so "hidden" and "off" are absent.
  ASSERT_EQ(items.size(), 4u);  // under, bg, icon, shiny
  for (auto& it : items) EXPECT_TRUE(it.ui);
  // "under" comes first although it is last in the scene, because its canvas has sortingOrder -1.
  EXPECT_EQ(items[0].transform.t, (Vec3{0, 0, 0}));
  EXPECT_EQ(items[1].size, (Vec2{6, 10}));
  EXPECT_EQ(items[1].pivot, (Vec2{0, 0}));
  EXPECT_EQ(items[1].color, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(items[1].transform.t, (Vec3{0, -1, 0}));  // relative to the canvas root, not the world
  Vec3 iconX = items[2].transform.Vector({1, 0, 0});  // turned a quarter and doubled
  // Near rather than equal, since a quarter turn in floating point need not give an exact zero.
  EXPECT_NEAR(iconX.x, 0, 1e-5);
  EXPECT_NEAR(iconX.y, 2, 1e-5);
  // The offsets add up, (0, -1) + (1, 2). The parent's pivot of (0, 0) does not shift its child.
  EXPECT_EQ(items[2].transform.t, (Vec3{1, 1, 0}));
  EXPECT_EQ(items[2].size, (Vec2{1, 1}));  // no UIRect: a unit square
  // -1 marks an item without a Shine component; "shiny", with its Shine on, has zero or more.
  EXPECT_EQ(items[2].shine, -1);
  EXPECT_GE(items[3].shine, 0);
}

}  // namespace
