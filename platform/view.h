// Where the game's view sits in a drawable area, and where each draw item of
// the render list lands in it, in pixels with the origin at the TOP left (the
// way SDL and Canvas 2D count). Shared by every backend that draws, so the
// desktop window, the headless pictures and the page put a sprite on the same
// pixel, and a tap lands where the camera's ScreenToWorld says it does.
// Depends on the render list only; knows nothing of SDL or the browser.
#pragma once

#include "engine/media/render_list.h"

namespace platform {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // origin top left
};

// A 2D affine map in Canvas 2D's setTransform order:
//   x' = a*x + c*y + e,  y' = b*x + d*y + f
struct PixelAffine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  float X(float x, float y) const { return a * x + c * y + e; }
  float Y(float x, float y) const { return b * x + d * y + f; }
};

// The letterboxed view (the camera's aspect, centred) in a width x height area.
PixelRect Letterbox(float aspect, int width, int height);

struct ViewMap {
  PixelRect view;
  float sceneScale = 1;   // pixels per world unit for scene items
  float canvasScale = 1;  // pixels per canvas unit for UI items
  float cameraX = 0, cameraY = 0;
};
ViewMap MapView(const eng::RenderList& list, int width, int height);

// Maps the item's own picture space to pixels: (0, 0) is the picture's top
// left corner and (1, 1) its bottom right, so a backend draws a unit square
// (an image scaled to 1 x 1) under this map.
PixelAffine ItemToPixels(const ViewMap& map, const eng::DrawItem& item);

// World units of the scene (not the UI) to pixels: where a mask's points land.
PixelAffine SceneToPixels(const ViewMap& map);

// The item's clip rectangle in pixels (only meaningful when item.clip).
PixelRect ClipToPixels(const ViewMap& map, const eng::DrawItem& item);

// The pixel size the picture covers on screen: the lengths of its mapped edges.
void PixelExtent(const PixelAffine& m, float& width, float& height);

}  // namespace platform
