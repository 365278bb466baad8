// The pressable sprite button every menu and kitchen control uses. A press on
// its collider makes it grow a little, swap its kit sprite and play its clips;
// it tells the game what happened by sending `ActionDown` when the press begins
// and `ActionUp` when the finger lifts over the button, to `targetObject`.
// It watches the pointer itself (rather than taking the host's press routing)
// so that each finger is followed on its own, and it runs on real time so the
// pause menus still work while the game time scale is 0.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/input/camera.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"

class PushButton : public eng::Script {
  SCOOP_TYPE(PushButton)
 public:
  eng::Ref<eng::Camera> viewCamera;
  int itemNumber = 0;  // -1: `ActionUp` carries no argument
  int buttonDownSpriteId = -1;
  int buttonUpSpriteId = -1;
  int buttonPressedSpriteId = -1;
  eng::ClipRef buttonDownSound;
  eng::ClipRef buttonUpSound;
  eng::ClipRef buttonPressedSound;
  eng::ObjectRef targetObject;
  std::string ActionDown;
  std::string ActionUp;
  eng::Ref<eng::KitSprite> sprite;
  bool buttonDown = false;
  float targetScale = 1.1f;
  float scaleTime = 0.05f;
  float pressedWaitTime = 0.3f;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  // Plays the clip once at full volume on the button's own source; overlapping plays are fine.
  void PlaySound(eng::ClipRef source);

  static void Reflect(eng::Reflector<PushButton>& r) {
    r.Field("viewCamera", &PushButton::viewCamera)
        .Field("itemNumber", &PushButton::itemNumber)
        .Field("buttonDownSpriteId", &PushButton::buttonDownSpriteId)
        .Field("buttonUpSpriteId", &PushButton::buttonUpSpriteId)
        .Field("buttonPressedSpriteId", &PushButton::buttonPressedSpriteId)
        .Field("buttonDownSound", &PushButton::buttonDownSound)
        .Field("buttonUpSound", &PushButton::buttonUpSound)
        .Field("buttonPressedSound", &PushButton::buttonPressedSound)
        .Field("targetObject", &PushButton::targetObject)
        .OpName("ActionDown", &PushButton::ActionDown, "targetObject")
        .OpName("ActionUp", &PushButton::ActionUp, "targetObject")
        .State("sprite", &PushButton::sprite)
        .State("buttonDown", &PushButton::buttonDown)
        .Field("targetScale", &PushButton::targetScale)
        .Field("scaleTime", &PushButton::scaleTime)
        .Field("pressedWaitTime", &PushButton::pressedWaitTime);
  }

 private:
  // True when a ray from the view camera through `screen` reaches this button
  // first: a collider nearer to the camera blocks it.
  bool PressLands(eng::Vec2 screen);
  bool Over(eng::Vec2 screen);
  // Where the press's pointer is now; false once it has lifted (finger -1 is the mouse).
  bool FindPointer(int fingerId, eng::Vec2& screen) const;
  void ShowSprite(int id);
  void Send(std::string action, eng::Arg arg);
  eng::Seq Pressed(int fingerId);
  eng::Seq ScaleButton(eng::Vec3 baseScale, float from, float to);
};
