// What the three drag scripts share: the pointer's world point, the clamp into
// a rectangle, and the named objects' sprites, colliders and animators that
// their name-keyed steps switch.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "game/input/Listeners.h"

// What every drag script keeps of the press: where the pointer caught the
// object, and the listener lists for the press, each step and the release.
class DragGrip {
 public:
  Listeners ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  template <class T>
  static void Reflect(eng::Reflector<T>& r) {
    r.State("screenPoint", &DragGrip::screenPoint).State("offset", &DragGrip::offset);
  }

 protected:
  eng::Vec3 screenPoint{0, 0, 0};  // never written: the pointer is read at the camera's own depth
  eng::Vec3 offset{0, 0, 0};
};

// The rectangle a dragged object stays in, and the place it snaps onto.
class DragArea {
 public:
  float max_x = 0, min_x = 0, max_y = 0, min_y = 0;
  eng::ObjectRef targetObject;
  template <class T>
  static void Reflect(eng::Reflector<T>& r) {
    r.Field("max_x", &DragArea::max_x)
        .Field("min_x", &DragArea::min_x)
        .Field("max_y", &DragArea::max_y)
        .Field("min_y", &DragArea::min_y)
        .Field("targetObject", &DragArea::targetObject);
  }
};

namespace drag {

// The pointer's world point at depth `depth` from the camera (the scripts use 0,
// the camera's own plane, and keep the object's depth through their offset).
eng::Vec3 PointerWorld(float depth);

// The four clamp tests in their order; a test that fires also sets depth 0.
eng::Vec3 Clamp(eng::Vec3 p, float max_x, float min_x, float max_y, float min_y);

// Distance in x and y only.
float FlatDistance(eng::Vec3 a, eng::Vec3 b);

// Drop assist (setting "dropAssist", on unless --exact-drops): a thing let go
// with its centre over its target's outline (the target's sprite, plus a
// margin for a small hand) counts as placed. A target without a sprite has no
// outline and keeps the strict snap only.
constexpr float kDropMargin = 0.2f;
bool DropAssist();
bool OverOutline(const eng::Object& thing, const eng::Object& target);

// Feedback while a thing is held: it lifts a little (and springs back down).
void Lift(eng::Object& o, eng::Vec3 restScale);
void Land(eng::Object& o, eng::Vec3 restScale);

void SetSpriteOn(const std::string& name, bool on);
void SetSortingOrder(const std::string& name, int order);
void SetAnimatorOn(const std::string& name, bool on);
void SetColliderOn(eng::Object& o, bool on);
// Every fridge item's collider: they wait until the door is open.
void SetFridgeItemsOn(bool on);
// Removes the script and the object's box collider: the object can no longer be pressed.
void RemoveDragAndCollider(eng::Component& script);

// The blender scene's steps that ride on the drags, keyed by object name.
void SpoonHandsOnPress();
void SpoonHandsOnRelease();
void MixerStart();
void MixerStop();

}  // namespace drag
