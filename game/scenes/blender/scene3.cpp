#include "game/scenes/blender/scene3.h"

#include <string>

#include "engine/input/camera.h"
#include "engine/media/animator.h"
#include "engine/media/sprite.h"
#include "engine/tween/scene_tween.h"
#include "engine/tween/tween.h"
#include "game/fx/RandomPosition.h"
#include "game/fx/Rotstion.h"
#include "game/input/Drag.h"
#include "game/input/drag_common.h"
#include "game/ui/PushButton.h"

SCOOP_REGISTER(scene3);

namespace {
constexpr int kBlenders = 6;
}  // namespace

void scene3::Start() { eng::Camera::Main().aspect = 0.6666667f; }

// The cap leaves the bottle's side, so its flight no longer follows the bottle.
void scene3::milkCap() {
  eng::Object& cap = eng::Find("milk cap");
  cap.SetParent(&eng::Find("Main"), true);
  cap.Get<eng::Animator>().SetEnabled(true);
  eng::Destroy(eng::Find("hand_milk"));
  drag::SetColliderOn(cap, false);
}

void scene3::OnAnimationEnd() { MilkDraggable(); }

void scene3::MilkDraggable() {
  eng::Object& milk = eng::Find("milk");
  if (!milk.TryGet<Drag>()) milk.Add<Drag>();  // a second drag would move the bottle twice as far
}

// The blenders come once a visit. A second press (the button can slide back in
// when the egg cracks again) sends the button away again and brings nothing.
void scene3::OnclickBlenderBtn() {
  eng::tween::MoveX(eng::Find("blenderBtn"), 4.5f).Speed(3).Ease(eng::Ease::InElastic);
  if (objet > 0) {
    eng::Log("debug: scene3: the blenders are already here");
    return;
  }
  StartSequence(InstintiateBlender(), "InstintiateBlender");
  blender_pos.clear();
  for (eng::ObjectRef slot : blenders) blender_pos.push_back(eng::Deref(slot, "blenders").Position());
}

eng::Seq scene3::InstintiateBlender() {
  objet += 1;
  co_await eng::Wait(0.2f);
  if (objet > int(blender_pos.size()))
    throw eng::MissingObject("blenders has no slot for blender " + std::to_string(objet));
  eng::Object& copy = eng::W().Instantiate(eng::Find("Blender-" + std::to_string(objet)));
  copy.Add<RandomPosition>();  // a random spot to fly from, spinning
  copy.Add<Rotstion>();
  copy.Get<eng::SpriteRenderer>().sortingOrder = 9;
  copy.SetParent(&eng::Deref(blender_Bg, "blender_Bg"), true);
  eng::tween::Move(copy, blender_pos[objet - 1]).Speed(3).Ease(eng::Ease::InOutBounce);
  eng::ObjectRef flying = copy.Ref();
  co_await eng::Wait(0.6f);
  StartSequence(StopRotatoin(flying), "StopRotatoin");
  if (objet < kBlenders) {
    StartSequence(InstintiateBlender(), "InstintiateBlender");
  } else {
    for (eng::Object* o : eng::FindAllWithTag("blender"))
      if (PushButton* b = o->TryGet<PushButton>()) b->SetEnabled(true);
  }
}

// Wherever its flight has got to, the blender stands upright and still.
eng::Seq scene3::StopRotatoin(eng::ObjectRef obj) {
  co_await eng::Wait(3);
  eng::Object& o = eng::Deref(obj, "obj");
  eng::tween::StopAll(o);
  eng::tween::RotateZ(o, 0).Time(0.001f);
}

void scene3::BlenderSeleciton(int i) {
  eng::Log("debug: scene3: blender " + std::to_string(i) + " chosen");
  eng::Object& selected = eng::Find("Blender-Selected");
  const std::string picture = "Blender-" + std::to_string(i) + " (1)";
  selected.Get<eng::SpriteRenderer>().sprite = eng::Find(picture).Get<eng::SpriteRenderer>().sprite;
  for (eng::tween::SceneTween* t : selected.GetAll<eng::tween::SceneTween>()) t->Play();
  eng::Deref(blender_Bg, "blender_Bg").SetActive(false);
}
