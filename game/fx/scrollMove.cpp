#include "game/fx/scrollMove.h"

#include "game/fx/list_sweep.h"

SCOOP_REGISTER(scrollMove);

void scrollMove::Start() {
  scroller = &eng::Find("coneScroll").Get<eng::ScrollView>();
  StartSequence(AutoScrolls(scroller, 0, 1, 2), "AutoScrolls");
  scroller->AddValueChangedListener(GetObject(), "ListnerToChangeValue");
}

eng::Seq scrollMove::AutoScrolls(eng::Ref<eng::ScrollView> list, float from, float to, float seconds) {
  return fx::SweepList(list, {from, to, seconds, 0.2f, true});
}

void scrollMove::Update() {
  eng::ScrollView* list = scroller.Get();
  if (!list) return;  // no cone list in this scene: nothing to step
  if (scrollerPostioin.x >= 0 && scrollerPostioin.x <= 1) {
    // Held back while the list stands past an end, so a step never starts from outside it.
    if (left) {
      list->SetHorizontalNormalizedPosition(list->HorizontalNormalizedPosition() + kArrowStep);
      left = false;
    }
    if (right) {
      list->SetHorizontalNormalizedPosition(list->HorizontalNormalizedPosition() - kArrowStep);
      right = false;
    }
  }
  if (scrollerPostioin.x > 1)
    list->SetHorizontalNormalizedPosition(1);
  else if (scrollerPostioin.x < 0)
    list->SetHorizontalNormalizedPosition(0);
}
