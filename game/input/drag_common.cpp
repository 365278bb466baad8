#include "game/input/drag_common.h"

#include <cmath>

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"
#include "game/core/GameManager.h"

namespace drag {

eng::Vec3 PointerWorld(float depth) {
  eng::Vec2 m = eng::Input::MousePosition();
  return eng::Camera::Main().ScreenToWorld({m.x, m.y, depth});
}

eng::Vec3 Clamp(eng::Vec3 p, float max_x, float min_x, float max_y, float min_y) {
  if (p.y > max_y) p = {p.x, max_y, 0};
  if (p.y < min_y) p = {p.x, min_y, 0};
  if (p.x > max_x) p = {max_x, p.y, 0};
  if (p.x < min_x) p = {min_x, p.y, 0};
  return p;
}

float FlatDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

void SetSpriteOn(const std::string& name, bool on) { eng::Find(name).Get<eng::SpriteRenderer>().SetEnabled(on); }

void SetSortingOrder(const std::string& name, int order) {
  eng::Find(name).Get<eng::SpriteRenderer>().sortingOrder = order;
}

void SetAnimatorOn(const std::string& name, bool on) { eng::Find(name).Get<eng::Animator>().SetEnabled(on); }

void SetColliderOn(eng::Object& o, bool on) { o.Get<eng::Collider>().SetEnabled(on); }

void RemoveDragAndCollider(eng::Component& script) {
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

void MixerStop() {
  eng::Find("Blender_Sound (1)").Get<eng::AudioSource>().Stop();
  SetAnimatorOn("mixxing-1", false);
  SetAnimatorOn("4", false);
}

}  // namespace drag
