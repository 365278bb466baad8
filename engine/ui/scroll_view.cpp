// Scroll views: placing the content by normalized position, dragging with an
// elastic pull past the ends, springing back, gliding, and the once-a-frame
// report of the position.
//
// Design notes. All geometry is worked out in the viewport's own units (the
// ScrollView object's local space), so a scaled or moved list behaves the same.
// The late step runs after the frame's scripts, sequences and animations
// (Animate phase, order 50): a list that a script moved and that must spring
// back is settled and reported in the same frame, once. Springs and glides use
// real time, so lists still move while the game's time scale is 0.
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace eng {

SCOOP_REGISTER(ScrollView);

namespace {

struct ScrollRegistry : Service {
  std::vector<Ref<ScrollView>> views;
  std::vector<Ref<ScrollView>> stepping;  // the frame's copy of `views`, kept to spare an allocation a frame
};

float& At(Vec2& v, int axis) { return axis ? v.y : v.x; }

// How far a pull of `over` past an end shows: less and less of each extra unit,
// never more than the view's own size.
float Rubber(float over, float viewSize) {
  float shown = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
  return over < 0 ? -shown : shown;
}

// A critically damped spring toward `target` that reaches it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    velocity = 0;
  }
  return out;
}

constexpr float kSettled = 1e-4f;  // viewport units: close enough to the end to stand there
constexpr float kStopped = 1e-2f;  // viewport units per second: a glide this slow ends

}  // namespace

struct ScrollViewSystem {
  static void Run(World& w) {
    auto* reg = w.TryGetService<ScrollRegistry>();
    if (!reg || reg->views.empty()) return;
    float dt = w.GetClock().realDelta;
    reg->stepping.assign(reg->views.begin(), reg->views.end());  // listeners may switch lists on and off
    for (auto& r : reg->stepping)
      if (ScrollView* sv = r.Get(); sv && sv->ActiveAndEnabled()) sv->LateStep(dt);
  }
};

static const SystemRegistrar kScrollViews(Phase::Animate, 50, [](World& w) { ScrollViewSystem::Run(w); });

void ScrollView::OnEnable() {
  auto& list = World::Current().Get<ScrollRegistry>().views;
  Ref<ScrollView> me(this);
  if (std::find(list.begin(), list.end(), me) == list.end()) list.push_back(me);
  reported_ = NormalizedPosition();
  if (Content()) lastContent_ = ContentBounds().min;
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  auto& list = World::Current().Get<ScrollRegistry>().views;
  list.erase(std::remove(list.begin(), list.end(), Ref<ScrollView>(this)), list.end());
}

void ScrollView::OnRemoved() { OnDisable(); }

Object* ScrollView::Content() const {
  if (Object* c = ResolveObject(content)) return c;
  auto& kids = GetObject().Children();
  return kids.empty() ? nullptr : kids.front();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
  ui::Rect r = ui::LocalRectOf(GetObject());
  return {r.min, r.max};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  Object* c = Content();
  Affine toView = GetObject().WorldMatrix().Inverse() * c->WorldMatrix();
  ui::Rect r = ui::BoxAround(ui::LocalRectOf(*c), toView);
  return {r.min, r.max};
}

Vec2 ScrollView::PointerInView(Vec2 canvasPoint) const {
  return ui::CanvasTransformOf(GetObject()).Inverse().Point({canvasPoint.x, canvasPoint.y, 0}).XY();
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!Content()) return {};
  Bounds v = ViewBounds(), c = ContentBounds();
  Vec2 n;
  for (int a = 0; a < 2; ++a) {
    float hidden = (At(c.max, a) - At(c.min, a)) - (At(v.max, a) - At(v.min, a));
    At(n, a) = hidden > kSettled ? (At(v.min, a) - At(c.min, a)) / hidden : 0;
  }
  return n;
}

void ScrollView::SetAxis(int axis, float value) {
  if (!Content()) return;
  Bounds v = ViewBounds(), c = ContentBounds();
  float hidden = (At(c.max, axis) - At(c.min, axis)) - (At(v.max, axis) - At(v.min, axis));
  Vec2 at = c.min;
  At(at, axis) = At(v.min, axis) - value * std::max(hidden, 0.0f);
  MoveContentTo(at);
  At(velocity_, axis) = 0;
}

void ScrollView::AddValueChangedListener(Object& target, const std::string& op) {
  Binding b;
  b.target = target.Ref();
  b.op = op;
  b.selfTarget = false;
  onValueChanged.push_back(std::move(b));
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }
void ScrollView::SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }

Vec2 ScrollView::OffsetAt(Vec2 at) const {
  Bounds v = ViewBounds(), c = ContentBounds();
  Vec2 off;
  for (int a = 0; a < 2; ++a) {
    if (!(a ? vertical : horizontal)) continue;
    float lo = At(at, a), hi = lo + At(c.max, a) - At(c.min, a);
    float viewLo = At(v.min, a), viewHi = At(v.max, a);
    if (hi - lo <= viewHi - viewLo || lo > viewLo)
      At(off, a) = viewLo - lo;  // content no longer than the view rests at its start
    else if (hi < viewHi)
      At(off, a) = viewHi - hi;
  }
  return off;
}

void ScrollView::MoveContentTo(Vec2 at) {
  Object* c = Content();
  Vec2 delta = at - ContentBounds().min;
  if (delta == Vec2{}) return;
  Affine viewToParent = GetObject().WorldMatrix();
  if (c->Parent()) viewToParent = c->Parent()->WorldMatrix().Inverse() * viewToParent;
  c->SetLocalPosition(c->LocalPosition() + viewToParent.Vector({delta.x, delta.y, 0}));
}

void ScrollView::BeginDrag(Vec2 canvasPoint) {
  if (!Content()) return;
  dragging_ = true;
  velocity_ = {};
  dragPointerStart_ = PointerInView(canvasPoint);
  dragContentStart_ = ContentBounds().min;
}

void ScrollView::DragTo(Vec2 canvasPoint) {
  if (!dragging_ || !Content()) return;
  Vec2 pointer = PointerInView(canvasPoint);
  Vec2 at = ContentBounds().min;
  Vec2 viewSize = ViewBounds().max - ViewBounds().min;
  for (int a = 0; a < 2; ++a)
    if (a ? vertical : horizontal) At(at, a) = At(dragContentStart_, a) + At(pointer, a) - At(dragPointerStart_, a);
  Vec2 off = OffsetAt(at);
  for (int a = 0; a < 2; ++a)
    if (At(off, a) != 0) At(at, a) += At(off, a) - Rubber(At(off, a), At(viewSize, a));
  MoveContentTo(at);
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::LateStep(float dt) {
  if (Content() && dt > 0) {
    Vec2 at = ContentBounds().min;
    if (dragging_) {
      if (inertia)
        for (int a = 0; a < 2; ++a) {
          float now = (At(at, a) - At(lastContent_, a)) / dt;
          At(velocity_, a) += (now - At(velocity_, a)) * std::min(1.0f, dt * 10);
        }
    } else {
      Vec2 off = OffsetAt(at);
      for (int a = 0; a < 2; ++a) {
        float& v = At(velocity_, a);
        if (At(off, a) != 0) {
          float target = At(at, a) + At(off, a);
          At(at, a) = SmoothDamp(At(at, a), target, v, elasticity, dt);
          if (std::fabs(At(at, a) - target) < kSettled) {
            At(at, a) = target;
            v = 0;
          }
        } else if (inertia && v != 0) {
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < kStopped) v = 0;
          At(at, a) += v * dt;
        } else {
          v = 0;
        }
      }
      MoveContentTo(at);
    }
    lastContent_ = ContentBounds().min;
  }
  Vec2 n = NormalizedPosition();
  if (n == reported_) return;
  reported_ = n;
  std::vector<Binding> listeners = onValueChanged;  // a listener may add or remove listeners
  for (Binding& b : listeners) {
    if (std::holds_alternative<std::monostate>(b.arg)) b.arg = n;
    Invoke(b, GetObject(), "ScrollView '" + GetObject().Name() + "' onValueChanged");
  }
}

}  // namespace eng
