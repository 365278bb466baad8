#include "game/scenes/blender/scene3Trigger.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"
#include "game/core/Sound_Manager.h"
#include "game/input/Drag.h"
#include "game/input/Drag_Generic.h"
#include "game/input/drag_common.h"
#include "game/scenes/blender/scene3.h"

SCOOP_REGISTER(scene3Trigger);

namespace {

// The ingredient row: what grows in the bowl, and what comes next.
struct RowEntry {
  const char* item;
  const char* content;
  const char* next;
};
// clang-format off
constexpr RowEntry kRow[] = {
    {"milk",             "milk-bowl",             "sugar-2"},
    {"sugar-2",          "sugar-bowl",            "ice cream powder"},
    {"ice cream powder", "ice cream powder-bowl", "yoghourt"},
};
// clang-format on

eng::Object& Child(eng::Object& o, size_t k) {
  if (o.Children().size() <= k)
    throw eng::MissingObject("object '" + o.Name() + "' has no child " + std::to_string(k + 1));
  return *o.Children()[k];
}

eng::Object& Parent(eng::Object& o) {
  if (!o.Parent()) throw eng::MissingObject("object '" + o.Name() + "' has no parent");
  return *o.Parent();
}

void PlayAudio(const std::string& name) { eng::Find(name).Get<eng::AudioSource>().Play(); }
void StopAudio(const std::string& name) { eng::Find(name).Get<eng::AudioSource>().Stop(); }

}  // namespace

void scene3Trigger::OnTriggerEnter(eng::Collider& other) {
  eng::Object& o = GetObject();
  const std::string& with = other.GetObject().Name();
  if (with == "bowl_front") {
    if (o.Tag() == "ingridient") Pour();
    if (o.Name() == "spoon2" && GameManager::Instance().isSpoonFill) SpoonPour();
    if (o.Name() == "egg") Crack();
  }
  if (o.Name() == "spoon2" && with == "yoghourt-2") Dip();
}

// The ingredient stops where it pours; its hint goes and its content grows.
void scene3Trigger::Pour() {
  eng::Object& o = GetObject();
  o.Get<eng::Animator>().SetEnabled(true);
  eng::Destroy(o.Get<Drag>());
  drag::SetColliderOn(o, false);
  o.SetPosition({0.89f, -0.26f, 0});
  Child(o, 0).Get<eng::SpriteRenderer>().SetEnabled(false);
  StartSequence(GoBackItem(o.Ref()), "GoBackItem");
  ScaleItemInBowl(o.Name());
}

// The filled spoon stays over the bowl and lets its yoghourt run.
void scene3Trigger::SpoonPour() {
  eng::Object& tip = GetObject();
  eng::Object& spoon = Parent(tip);
  eng::Destroy(spoon.Get<Drag>());
  Child(tip, 0).Get<eng::ParticleSystem>().Play();
  PlayAudio("water_sound (1)");
  spoon.Get<eng::Animator>().SetEnabled(true);
  StartSequence(StopSpoonParticle(tip.Ref()), "StopSpoonParticle");
  drag::SetColliderOn(tip, false);
}

// Every time the egg reaches the bowl it cracks again; it keeps its drag.
void scene3Trigger::Crack() {
  eng::Log("debug: scene3Trigger: the egg is in the bowl");
  GetObject().Get<eng::Animator>().SetEnabled(true);
  PlayAudio("egg_beaker (1)");
}

// Dipping again only repeats these steps.
void scene3Trigger::Dip() {
  drag::SetSortingOrder("hand", -100);
  clr = {1, 1, 1, 1};
  Parent(GetObject()).Get<eng::SpriteRenderer>().color = clr;
  GameManager::Instance().isSpoonFill = true;
  GameManager::Instance().spoon_flag = true;
}

void scene3Trigger::ScaleItemInBowl(std::string itemName) {
  for (const RowEntry& e : kRow) {
    if (itemName != e.item) continue;
    eng::tween::ScaleXY(eng::Find(e.content), {1, 1}).Time(2.3f).Delay(0.3f).Ease(eng::Ease::Linear);
    GameManager::Instance().nextItemName = e.next;
    return;
  }
  eng::Log("debug: scene3Trigger: no bowl content for '" + itemName + "'");
}

// Three seconds of pouring, then upright again and away to the right; the next
// ingredient follows a second later.
eng::Seq scene3Trigger::GoBackItem(eng::ObjectRef obj) {
  co_await eng::Wait(3);
  eng::Object& poured = eng::Deref(obj, "obj");
  Child(poured, 1).Get<eng::ParticleSystem>().Stop();
  Sound_Manager::Taske_Complete();
  poured.Get<eng::Animator>().SetEnabled(false);
  eng::tween::RotateZ(poured, 0).Time(0.2f).Delay(0.4f).Ease(eng::Ease::InOutBounce);
  co_await eng::Wait(0.5f);
  eng::Object& leaving = eng::Deref(obj, "obj");
  eng::tween::Move(leaving, {7, leaving.LocalPosition().y, 0}).Time(0.5f).Ease(eng::Ease::OutBack);
  Invoke("MoveItem", 1);
}

// The next ingredient slides in at the height of the one that left.
void scene3Trigger::MoveItem() {
  GameManager& gm = GameManager::Instance();
  const float y = GetObject().LocalPosition().y;
  if (!gm.nextItemName.empty())
    eng::tween::Move(eng::Find(gm.nextItemName), {2, y, 0}).Time(1).Ease(eng::Ease::OutBack);
  if (gm.nextItemName == "yoghourt") {
    eng::tween::MoveX(eng::Find("spoon1"), 2).Speed(2.5f).Ease(eng::Ease::OutCirc);
    drag::SetSortingOrder("hand (1))", 100);
    gm.spoon_flag = false;
  }
}

// The tip stays over the bowl dripping while the spoon fades; then the spoon,
// the tip and the cup leave and the egg comes.
eng::Seq scene3Trigger::StopSpoonParticle(eng::ObjectRef obj) {
  co_await eng::Wait(1);
  eng::Deref(obj, "obj").SetParent(&eng::Find("Main"), true);
  eng::tween::Fade(eng::Find("spoon1"), 0, true).Time(2.5f).Ease(eng::Ease::Linear);
  co_await eng::Wait(2.8f);
  eng::Object& tip = eng::Deref(obj, "obj");
  Child(tip, 0).Get<eng::ParticleSystem>().Stop();
  GameManager::Instance().spoon_flag = false;
  drag::SetSortingOrder("hand (2))", -11);
  StopAudio("water_sound (1)");
  eng::tween::MoveX(eng::Find("spoon1"), 7).Time(1).Ease(eng::Ease::OutExpo);
  eng::Log("debug: scene3Trigger: the spoon is empty");
  eng::tween::Move(tip, {5.9f, tip.LocalPosition().y, 0}).Time(0.5f).Ease(eng::Ease::OutBack);
  eng::tween::MoveX(eng::Find("yoghourt"), 5.4f).Speed(2).Ease(eng::Ease::Linear);
  GameManager::Instance().nextItemName = "egg";
  MoveItem();
}

void scene3Trigger::OnCompleteEggAnimaiton() {
  drag::SetSpriteOn("egg-bowl", true);
  eng::tween::MoveX(eng::Find("blenderBtn"), 2.5f).Speed(4).Ease(eng::Ease::OutBack);
}

void scene3Trigger::OnAnimationEnd() { scene3::MilkDraggable(); }

// Mixed: the blender goes, the arrow comes.
void scene3Trigger::OncompleteMixxingAniamtion() {
  drag::SetAnimatorOn("4", false);
  eng::Object& blender = eng::Find("Blender-Selected");
  eng::Destroy(blender.Get<Drag_Generic>());
  eng::tween::MoveX(blender, 5.3f).Speed(3).Ease(eng::Ease::Linear);
  eng::tween::MoveX(eng::Find("next"), 2.5f).Speed(2).Ease(eng::Ease::OutBack);
  StopAudio("Blender_Sound (1)");
  Sound_Manager::Scene_Complete();
}
