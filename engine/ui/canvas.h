// The UI layer's canvas: where UI elements sit, how big they are, how they are
// drawn and which one is under the pointer. Depends on core, input (the main
// camera) and the render list; knows nothing of sprites beyond their names.
//
// Canvas space is the game's fixed portrait view in world units: 10 units tall,
// 2:3, centred at the origin, wherever the camera looks. A UI element is an
// active object below a root object that carries an enabled Canvas; its place is
// its transform relative to that root, its rectangle its UIRect. Elements draw
// in hierarchy order (a child above its parent, a later sibling above an earlier
// one), canvases by sortingOrder and then hierarchy order, all above the scene.
// Content below an enabled ScrollView is clipped to the view's rectangle, for
// drawing and for the pointer alike.
//
// In a scene file:
//   {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
//     {"name": "panel", "position": [0, 1], "components": [
//       {"type": "UIRect", "size": [4, 3]},
//       {"type": "UIImage", "sprite": "panel_bg", "color": "#FFFFFFE0", "raycastTarget": false}]}]}
#pragma once

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/media/render_list.h"
#include "engine/media/sprite.h"

namespace eng {

class World;

class Canvas : public Component {
  SCOOP_TYPE(Canvas)
 public:
  int sortingOrder = 0;  // higher draws above (and takes the pointer before) lower

  static void Reflect(Reflector<Canvas>& r) { r.Field("sortingOrder", &Canvas::sortingOrder); }
};

// An element's rectangle in its own local units, around its object's position.
class UIRect : public Component {
  SCOOP_TYPE(UIRect)
 public:
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};  // where the object's position lies: 0..1 from the left and from the bottom

  Vec2 Min() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
  Vec2 Max() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }

  static void Reflect(Reflector<UIRect>& r) { r.Field("size", &UIRect::size).Field("pivot", &UIRect::pivot); }
};

class UIImage : public Component {
  SCOOP_TYPE(UIImage)
 public:
  SpriteRef sprite;           // none draws a plain rectangle
  Color color;                // tint and alpha
  bool raycastTarget = true;  // takes the pointer: hides what lies under it from the pointer

  static void Reflect(Reflector<UIImage>& r) {
    r.Field("sprite", &UIImage::sprite).Field("color", &UIImage::color).Field("raycastTarget", &UIImage::raycastTarget);
  }
};

namespace ui {

constexpr float kCanvasHalfHeight = 5;

// Pointer pixels (origin bottom left) to canvas units and back, through the main camera.
Vec2 ScreenToCanvas(Vec2 pixels);
Vec2 CanvasToScreen(Vec2 canvasPoint);

// o's placement relative to its canvas root (its world placement when it has none).
Affine CanvasTransformOf(const Object& o);

struct Rect {
  Vec2 min, max;
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
// An element's rectangle in its own units: its UIRect, or a unit square around its position.
Rect LocalRectOf(const Object& o);
// The axis-aligned box around rectangle r carried through m (turned, scaled, moved).
Rect BoxAround(const Rect& r, const Affine& m);

// The render list builder's call: one item per enabled UIImage, in draw order.
void CollectDrawItems(World& w, std::vector<DrawItem>& out);

// The topmost element under a canvas point that takes the pointer: an enabled
// UIImage with raycastTarget, an enabled UIButton or an enabled ScrollView.
Object* ElementAt(World& w, Vec2 canvasPoint);

}  // namespace ui
}  // namespace eng
