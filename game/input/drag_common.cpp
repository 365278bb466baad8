/*
 * Helpers that the drag scripts call for pointer conversion, limits, drop tests, lift feedback and
 * switching named objects. They keep no state of their own: the spoon steps read GameManager's
 * spoon_flag, and the rest work from their arguments or from objects looked up by name. Lift and
 * Land form a pair around a hold, as do MixerStart and MixerStop.
 */
#include "game/input/drag_common.h"

#include <cmath>

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"
#include "engine/services/app_services.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"
#include "game/input/Drag_fridgeItem.h"

namespace drag {

eng::Vec3 PointerWorld(float depth) {
  eng::Vec2 m = eng::Input::MousePosition();
  return eng::Camera::Main().ScreenToWorld({m.x, m.y, depth});
}

// Each test works on the result of the one before, so a corner needs two of them: with max_x 2 and
// max_y 3, (5, 4, 1) becomes (5, 3, 0) and then (2, 3, 0). A point inside the limits keeps its
// depth.
eng::Vec3 Clamp(eng::Vec3 p, float max_x, float min_x, float max_y, float min_y) {
  if (p.y > max_y) p = {p.x, max_y, 0};
  if (p.y < min_y) p = {p.x, min_y, 0};
  if (p.x > max_x) p = {max_x, p.y, 0};
  if (p.x < min_x) p = {min_x, p.y, 0};
  return p;
}

float FlatDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool DropAssist() { return eng::Settings().value("dropAssist", true); }

bool OverOutline(const eng::Object& thing, const eng::Object& target) {
  eng::Vec2 size, offset;
  if (!eng::SpriteBounds(target, size, offset)) return false;
  eng::Vec3 scale = target.LossyScale();
  eng::Vec3 at = target.Position();
  float cx = at.x + offset.x * scale.x, cy = at.y + offset.y * scale.y;
  // The scale can be negative on a mirrored object, hence fabs. The margin is added after scaling,
  // so it stays 0.2 world units at whatever size: a sprite 1 wide at scale -2 gives 1 + 0.2 = 1.2
  // to either side of the centre. Rotation is not taken into account.
  float halfW = std::fabs(size.x * scale.x) / 2 + kDropMargin, halfH = std::fabs(size.y * scale.y) / 2 + kDropMargin;
  eng::Vec3 p = thing.Position();
  return std::fabs(p.x - cx) <= halfW && std::fabs(p.y - cy) <= halfH;
}

constexpr float kLift = 1.12f;

// Scales from the rest size rather than the current one, so repeated lifts do not add up: a rest
// scale of 0.5 gives 0.56 each time. Earlier tweens are stopped first, or they would compete for
// the scale.
void Lift(eng::Object& o, eng::Vec3 rest) {
  eng::tween::StopAll(o);
  eng::tween::ScaleXY(o, {rest.x * kLift, rest.y * kLift}).Time(0.12f).Ease(eng::Ease::OutBack);
}

void Land(eng::Object& o, eng::Vec3 rest) {
  eng::tween::StopAll(o);
  eng::tween::ScaleXY(o, {rest.x, rest.y}).Time(0.2f).Ease(eng::Ease::OutBack);
}

void SetSpriteOn(const std::string& name, bool on) { eng::Find(name).Get<eng::SpriteRenderer>().SetEnabled(on); }

void SetSortingOrder(const std::string& name, int order) {
  eng::Find(name).Get<eng::SpriteRenderer>().sortingOrder = order;
}

void SetAnimatorOn(const std::string& name, bool on) { eng::Find(name).Get<eng::Animator>().SetEnabled(on); }

void SetColliderOn(eng::Object& o, bool on) { o.Get<eng::Collider>().SetEnabled(on); }

void SetFridgeItemsOn(bool on) {
  eng::W().ForEach(
      [&](eng::Object& o) {
        // An object needs both the script and a collider to be switched; a placed item has lost
        // its script and is passed over.
        auto* c = o.TryGet<Drag_fridgeItem>() ? o.TryGet<eng::Collider>() : nullptr;
        if (c) c->SetEnabled(on);
        return true;
      },
      false);
}

void RemoveDragAndCollider(eng::Component& script) {
  // The object is fetched through the script, so this has to happen before the script is
  // destroyed.
  eng::Object& o = script.GetObject();
  eng::Destroy(script);
  eng::Destroy(o.Get<eng::Collider>());
}

// While an empty spoon is held "hand" is in front, while a filled one is held
// "hand (2))" is; between presses "hand (1))" is. The release sets "hand (1))"
// twice; the last value counts.
void SpoonHandsOnPress() {
  if (!GameManager::Instance().spoon_flag) {
    SetSortingOrder("hand", 111);
    SetSortingOrder("hand (1))", -11);
  } else {
    SetSortingOrder("hand (1))", -11);
    SetSortingOrder("hand (2))", 111);
  }
}

// The flag can change between press and release, because dipping the spoon sets it in mid-drag.
// Such a hold starts in the empty branch of the press and ends in the filled branch here.
void SpoonHandsOnRelease() {
  if (!GameManager::Instance().spoon_flag) {
    SetSortingOrder("hand (1))", -11);
    SetSortingOrder("hand", -11);
    SetSortingOrder("hand (1))", 111);
  } else {
    SetSortingOrder("hand (1))", -11);
    SetSortingOrder("hand (1))", 111);
    SetSortingOrder("hand (2))", -11);
  }
}

// Mixing goes on only while the player holds the blender.
void MixerStart() {
  eng::Find("Blender_Sound (1)").Get<eng::AudioSource>().Play();
  SetAnimatorOn("mixxing-1", true);
  SetAnimatorOn("4", true);
  SetSpriteOn("mixxing-1", true);
  SetSpriteOn("ice cream powder-bowl", false);
  SetSpriteOn("milk-bowl", false);
  SetSpriteOn("sugar-bowl", false);
  SetSpriteOn("egg-bowl", false);
}

// Stops the sound and the animators but leaves the sprites alone, so the mixture stays visible and
// the separate ingredients stay hidden between holds.
void MixerStop() {
  eng::Find("Blender_Sound (1)").Get<eng::AudioSource>().Stop();
  SetAnimatorOn("mixxing-1", false);
  SetAnimatorOn("4", false);
}

}  // namespace drag
