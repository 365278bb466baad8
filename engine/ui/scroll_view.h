// Scroll views: a viewport (the ScrollView's own UIRect) over a content child
// that is larger than it. The list is placed by a normalized position per axis:
// 0 puts the content's left (bottom) end at the viewport's left (bottom) edge, 1
// its right (top) end at the right (top) edge. The player drags it; pulled past
// an end it stretches with growing resistance and springs back when let go; a
// flick glides on when inertia is on. Code may set any position, beyond 0..1
// too; the view springs back from there as from a pull.
//
// Every change of the normalized position is reported once per frame, after
// the frame's animations, through onValueChanged: each binding is called with
// the position as an eng::Vec2 argument (unless it has a fixed argument of its
// own), positions beyond 0..1 included.
//
// In a scene file:
//   {"name": "coneScroll", "components": [
//      {"type": "UIRect", "size": [6, 1.6]},
//      {"type": "ScrollView", "content": {"object": "cones"}, "vertical": false,
//       "onValueChanged": [{"op": "ListnerToChangeValue"}]}],
//    "children": [{"name": "cones", "id": "cones", "position": [3, 0],
//                  "components": [{"type": "UIRect", "size": [12, 1.6]}]}]}
//
// A script listens from code:
//   scroller->AddValueChangedListener(GetObject(), "ListnerToChangeValue");
#pragma once

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/object.h"

namespace eng {

class ScrollView : public Component {
  SCOOP_TYPE(ScrollView)
 public:
  ObjectRef content;  // the moving child; its first child when empty
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of a glide's speed left after one second
  float elasticity = 0.1f;          // seconds, roughly, for a pull past an end to spring back
  std::vector<Binding> onValueChanged;

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  // Adds a binding to onValueChanged: `op` on the scripts of `target`, called with the position.
  void AddValueChangedListener(Object& target, const std::string& op);
  Vec2 Velocity() const { return velocity_; }  // viewport units per second
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  // The UI pointer routing drives these with canvas points.
  void BeginDrag(Vec2 canvasPoint);
  void DragTo(Vec2 canvasPoint);
  void EndDrag();

  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

  static void Reflect(Reflector<ScrollView>& r) {
    r.Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("onValueChanged", &ScrollView::onValueChanged)
        .State("velocity", &ScrollView::velocity_)
        .State("dragging", &ScrollView::dragging_)
        .State("reported", &ScrollView::reported_);
  }

 private:
  friend struct ScrollViewSystem;
  struct Bounds {
    Vec2 min, max;
  };
  Object* Content() const;
  Bounds ViewBounds() const;     // in the viewport's own units
  Bounds ContentBounds() const;  // the same units
  Vec2 PointerInView(Vec2 canvasPoint) const;
  // How far content whose lower corner is at `at` must move to lie inside the view.
  Vec2 OffsetAt(Vec2 at) const;
  void MoveContentTo(Vec2 at);  // places the content's lower corner, in viewport units
  void SetAxis(int axis, float value);
  void LateStep(float dt);

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 dragPointerStart_, dragContentStart_;
  Vec2 lastContent_;  // content corner at the end of the previous frame
  Vec2 reported_;     // the position last reported
};

}  // namespace eng
