// The cone list of the ice-cream machine ("coneScroll"): it glides once from
// its left end to its right end so the child sees there is more, the arrow
// buttons step it by 0.17 of its length (once per press), and a list pulled
// past an end is put straight back on that end instead of springing back.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/scroll_view.h"

class scrollMove : public eng::Script {
  SCOOP_TYPE(scrollMove)
 public:
  static constexpr float kArrowStep = 0.17f;

  eng::Ref<eng::ScrollView> scroller;
  bool left = false;           // a step toward the right end of the content is pending
  bool right = false;          // a step toward the left end is pending
  eng::Vec2 scrollerPostioin;  // the position the list reported last

  void Start() override;
  void Update() override;
  eng::Seq AutoScrolls(eng::Ref<eng::ScrollView> list, float from, float to, float seconds);

  void OnLeftArrow() { left = true; }
  void OnrightArrow() { right = true; }
  void OnArrowMouseUp() { left = right = false; }
  void ListnerToChangeValue(eng::Vec2 v) { scrollerPostioin = v; }

  static void Reflect(eng::Reflector<scrollMove>& r) {
    r.State("scroller", &scrollMove::scroller)
        .State("left", &scrollMove::left)
        .State("right", &scrollMove::right)
        .State("scrollerPostioin", &scrollMove::scrollerPostioin)
        .Op("OnLeftArrow", &scrollMove::OnLeftArrow)
        .Op("OnrightArrow", &scrollMove::OnrightArrow)
        .Op("OnArrowMouseUp", &scrollMove::OnArrowMouseUp)
        .Op("left_1", &scrollMove::OnLeftArrow)
        .Op("right_1", &scrollMove::OnrightArrow)
        .Op("false_both", &scrollMove::OnArrowMouseUp)
        .Op("ListnerToChangeValue", &scrollMove::ListnerToChangeValue);
  }
};
