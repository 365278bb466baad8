#include "game/ui/PushButton.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

SCOOP_REGISTER(PushButton);

namespace {
// Far enough for any camera of ours; the press test only needs "somewhere ahead".
constexpr float kPressReach = 100000000.0f;
// A collider this much nearer than the button still lies on the button's own plane.
constexpr float kBlockMargin = 0.01f;
}  // namespace

void PushButton::Start() {
  eng::Object& o = GetObject();
  if (!viewCamera) {
    viewCamera = o.TryGetInParent<eng::Camera>();
    // The sprite kit has no camera of its own, so the main camera comes next.
    if (!viewCamera) viewCamera = &eng::Camera::Main();
  }
  sprite = o.TryGet<eng::KitSprite>();
  // The host fits a new box to the sprite's width and height. It would be 1
  // deep; 0.2 keeps it from standing in front of colliders just ahead of the button.
  if (!o.TryGet<eng::Collider>()) o.Add<eng::BoxCollider>().size.z = 0.2f;
  if ((buttonDownSound || buttonUpSound || buttonPressedSound) && !o.TryGet<eng::AudioSource>())
    o.Add<eng::AudioSource>().playOnAwake = false;
}

// A press handler that was cut short by hiding the button leaves nothing behind.
void PushButton::OnEnable() { buttonDown = false; }

void PushButton::Update() {
  // A press the UI, an ad card or the parental gate claimed lands on them, not on a button
  // beneath; an overlay claims every finger's.
  if (buttonDown) return;
  if (eng::Input::MultiTouchEnabled()) {
    for (const eng::Touch& t : eng::Input::Touches()) {
      if (t.phase != eng::TouchPhase::Began || eng::Input::PressClaimed(t.fingerId) || !PressLands(t.position))
        continue;
      StartSequence(Pressed(t.fingerId), "Pressed");
      return;
    }
  }
  if (eng::Input::MouseDown() && !eng::Input::PressClaimed() && PressLands(eng::Input::MousePosition()))
    StartSequence(Pressed(-1), "Pressed");
}

void PushButton::PlaySound(eng::ClipRef source) {
  eng::AudioSource* audio = GetObject().TryGet<eng::AudioSource>();
  if (audio && source) audio->PlayOneShot(source, 1);
}

bool PushButton::PressLands(eng::Vec2 screen) {
  eng::Ray ray = viewCamera->ScreenRay(screen);
  eng::RaycastHit own, nearer;
  if (!GetObject().Get<eng::Collider>().Raycast(ray, kPressReach, own)) return false;
  return !eng::Physics::Raycast(ray, nearer, own.distance - kBlockMargin);
}

bool PushButton::Over(eng::Vec2 screen) {
  eng::RaycastHit hit;
  return GetObject().Get<eng::Collider>().Raycast(viewCamera->ScreenRay(screen), eng::kNoDistanceLimit, hit);
}

bool PushButton::FindPointer(int fingerId, eng::Vec2& screen) const {
  if (fingerId == -1) {
    screen = eng::Input::MousePosition();
    return eng::Input::MouseHeld();
  }
  for (const eng::Touch& t : eng::Input::Touches()) {
    if (t.fingerId != fingerId) continue;
    screen = t.position;
    return t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled;
  }
  return false;
}

void PushButton::ShowSprite(int id) {
  if (id == -1) return;
  if (eng::KitSprite* s = sprite.Get()) s->SetSprite(id);
}

// The name is a copy: a receiver may re-point this button's messages (the main
// menu's sound button does) while the other scripts of the target still wait for this one.
void PushButton::Send(std::string action, eng::Arg arg) {
  if (action.empty()) return;
  if (eng::Object* target = eng::Get(targetObject)) eng::SendMessage(*target, action, arg);
}

eng::Seq PushButton::Pressed(int fingerId) {
  buttonDown = true;
  bool over = true;
  const eng::Vec3 baseScale = GetObject().LocalScale();
  if (targetScale != 1) co_await ScaleButton(baseScale, 1, targetScale);
  PlaySound(buttonDownSound);
  ShowSprite(buttonDownSpriteId);
  Send(ActionDown, {});

  eng::Vec2 screen;
  co_await eng::NextFrame();
  while (FindPointer(fingerId, screen)) {
    bool hit = Over(screen);
    if (over && !hit) {
      if (targetScale != 1) co_await ScaleButton(baseScale, targetScale, 1);
      PlaySound(buttonUpSound);
      ShowSprite(buttonUpSpriteId);
      over = false;
    } else if (!over && hit) {
      // Coming back over the button is feedback only: the press already began.
      if (targetScale != 1) co_await ScaleButton(baseScale, 1, targetScale);
      PlaySound(buttonDownSound);
      ShowSprite(buttonDownSpriteId);
      over = true;
    } else {
      co_await eng::NextFrame();
    }
  }
  if (!over) {
    buttonDown = false;
    co_return;
  }

  if (targetScale != 1) co_await ScaleButton(baseScale, targetScale, 1);
  PlaySound(buttonPressedSound);
  ShowSprite(buttonPressedSpriteId);
  Send(ActionUp, itemNumber == -1 ? eng::Arg{} : eng::Arg{itemNumber});
  // A handler that hid the button wants it idle at once, ready for when it shows again.
  if (GetObject().ActiveInHierarchy()) co_await eng::WaitReal(pressedWaitTime);
  ShowSprite(buttonUpSpriteId);
  buttonDown = false;
}

eng::Seq PushButton::ScaleButton(eng::Vec3 baseScale, float from, float to) {
  const double began = eng::RealTime();
  for (float elapsed = 0; elapsed < scaleTime; elapsed = float(eng::RealTime() - began)) {
    GetObject().SetLocalScale(baseScale * (from + (to - from) * (elapsed / scaleTime)));
    co_await eng::NextFrame();
  }
  GetObject().SetLocalScale(baseScale * to);
}
