// The UI's share of the pointer: presses, clicks and drags, ahead of the scene.
//
// Design notes. Only the primary pointer (the mouse, or the first finger) works
// the UI. In the Press phase at order 0, before the collider routing at order 10,
// a press is matched against the topmost UI element under it; when that element
// (or one above it in the hierarchy) is an interactable button or a scroll view,
// the press is the UI's: it is claimed so that scene colliders below do not get
// it too. A press that then moves further than kDragStart on a scroll view
// becomes a drag of the list and no longer clicks its button; otherwise the
// release clicks the button when it lands on the same button.
#include "engine/core/press_order.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace eng {

namespace {

constexpr float kDragStart = 0.1f;  // canvas units (about ten pixels on a phone)

struct PointerState : Service {
  bool pressed = false;
  bool dragging = false;
  Vec2 start;
  Ref<UIButton> button;
  Ref<ScrollView> scroll;
};

// What a press on this element works: the first interactable button and the first
// scroll view on the way up from it.
void Controls(Object* hit, UIButton*& button, ScrollView*& scroll) {
  button = nullptr;
  scroll = nullptr;
  for (Object* o = hit; o; o = o->Parent()) {
    if (!button)
      for (UIButton* b : o->GetAll<UIButton>())
        if (b->Interactive()) {
          button = b;
          break;
        }
    if (!scroll)
      if (ScrollView* sv = o->TryGet<ScrollView>(); sv && sv->ActiveAndEnabled()) scroll = sv;
  }
}

void Click(UIButton& b) {
  Object& o = b.GetObject();
  ui::SetSelected(&o);  // before the handlers: they may ask what was clicked
  std::vector<Binding> calls = b.onClick;
  for (const Binding& call : calls) Invoke(call, o, "UIButton '" + o.Name() + "' onClick");
}

void Press(World& w, PointerState& s, Vec2 p) {
  UIButton* button;
  ScrollView* scroll;
  Controls(ui::ElementAt(w, p), button, scroll);
  if (!button && !scroll) return;
  Input::ClaimPress();
  s = {};
  s.pressed = true;
  s.start = p;
  s.button = button;
  s.scroll = scroll;
  if (scroll) scroll->StopMovement();  // a finger on a gliding list holds it
}

void Drag(PointerState& s, Vec2 p) {
  ScrollView* scroll = s.scroll.Get();
  if (scroll && !scroll->ActiveAndEnabled()) scroll = nullptr;
  if (!s.dragging && scroll && Distance(p, s.start) > kDragStart) {
    s.dragging = true;
    s.button = {};
    scroll->BeginDrag(p);
  }
  if (s.dragging && scroll) scroll->DragTo(p);
}

void Release(World& w, PointerState& s, Vec2 p) {
  if (ScrollView* scroll = s.scroll.Get(); s.dragging && scroll) scroll->EndDrag();
  UIButton* pressed = s.dragging ? nullptr : s.button.Get();
  s = {};
  if (!pressed || !pressed->Interactive()) return;
  UIButton* button;
  ScrollView* scroll;
  Controls(ui::ElementAt(w, p), button, scroll);
  if (button == pressed) Click(*pressed);
}

void Route(World& w) {
  PointerState& s = w.Get<PointerState>();
  bool down = Input::MouseDown(), up = Input::MouseUp(), held = Input::MouseHeld();
  if (!down && !up && !s.pressed) return;  // the camera is only asked when there is something to map
  Vec2 p = ui::ScreenToCanvas(Input::MousePosition());
  // Down and up in one frame: held tells their order (up last leaves the pointer free).
  if (up && held && s.pressed) Release(w, s, p);
  if (down && !Input::PressClaimed()) Press(w, s, p);  // an overlay above took it
  if (s.pressed && held) Drag(s, p);
  if (up && !held && s.pressed) Release(w, s, p);
}

}  // namespace

static const SystemRegistrar kUiPointer(Phase::Press, OrderOf(PressOrder::Ui), Route);

}  // namespace eng
