/*
 * Drives the fruit cutting from trigger meetings, sorted by the tag of what was met. A fruit
 * landing on the board locks the belt and, half a second later, brings up the large fruit of its
 * kind. A marker met by the knife swings its slice away and moves partCount on. Berries are
 * finished after one cut, other fruits after three. The kind travels through GameManager's
 * fruitName, which has to be set before the first cut reads it.
 */
#include "game/scenes/machine/fruitSelection.h"

#include "engine/input/camera.h"
#include "engine/media/audio.h"
#include "engine/media/sprite.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"
#include "game/core/Sound_Manager.h"
#include "game/input/Drag.h"
#include "game/input/drag_common.h"

SCOOP_REGISTER(fruitSelection);

namespace {

// Where a slice swings to, by the cuts made before it.
struct SliceSwing {
  eng::Vec2 to;
  float turn;
};
constexpr SliceSwing kSwings[] = {{{0.49f, 0.32f}, 15}, {{0.343f, -0.29f}, 10}, {{0.8f, 0.2f}, 5}};

bool IsBerry(const std::string& name) { return name == "blueberry" || name == "grape" || name == "raspberry"; }

void ShowHand(const std::string& name) {
  eng::Object& hand = eng::Find(name);
  drag::SetColliderOn(hand, true);
  hand.Get<eng::SpriteRenderer>().SetEnabled(true);
}

}  // namespace

void fruitSelection::Start() {
  eng::Camera::Main().aspect = 0.6666667f;
  partCount = 0;
  drag::SetSortingOrder("knife", 5);
}

void fruitSelection::OnTriggerEnter(eng::Collider& other) { StartSequence(Cut(other.GetObject().Ref()), "Cut"); }

eng::Seq fruitSelection::Cut(eng::ObjectRef entered) {
  eng::Object& c = eng::Deref(entered, "the entering collider's object");
  if (c.Tag() == "fruit") {
    FruitLanded(c);
  } else if (c.Tag() == "parts") {
    // This name ends in two brackets and is a different object from "hand (2)", which FruitLanded
    // hides.
    drag::SetSortingOrder("hand (2))", -100);
    eng::Find("fruit_cut (1)").Get<eng::AudioSource>().Play();
    // The slice is the marker's parent, so it is read before the marker is destroyed.
    eng::Object* slice = c.Parent();
    eng::Destroy(c);
    if (partCount > 2 || !slice) {
      co_await eng::Wait(0.1f);
      co_return;
    }
    const SliceSwing& swing = kSwings[partCount];
    eng::tween::MoveXY(*slice, swing.to).Local().Speed(2).Ease(eng::Ease::OutBack);
    eng::tween::RotateZ(*slice, swing.turn).Local().Speed(29).Ease(eng::Ease::OutBack);
    if (partCount == 0) {
      ShowHand("hand (1)");
      // The count moves on before the wait, so a marker met meanwhile takes the second swing and
      // not this one again.
      partCount = 1;
      co_await eng::Wait(0.8f);
      drag::SetSortingOrder("knife", 7);
      // A berry needs no more cuts: the panel ends 0.8 + 0.8 = 1.6 seconds after this one.
      if (IsBerry(GameManager::Instance().fruitName)) {
        co_await eng::Wait(0.8f);
        Finish(2.0f);
      }
    } else if (partCount == 1) {
      partCount = 2;
      co_await eng::Wait(0.7f);
      ShowHand("hand (2)");
      drag::SetSortingOrder("knife", 9);
    } else {
      co_await eng::Wait(1.5f);
      Finish(2.5f);
      Sound_Manager::Taske_Complete();
    }
  }
  co_await eng::Wait(0.1f);
}

void fruitSelection::FruitLanded(eng::Object& fruit) {
  drag::SetSortingOrder("hand (2)", -100);
  drag::SetSortingOrder("hand (2))", 100);
  StartSequence(SetFruitForCutting(fruit.Name()), "SetFruitForCutting");
  // No other fruit can be picked up any more.
  for (eng::ObjectRef r : conveyerFruit) {
    eng::Object* o = eng::Get(r);
    if (!o) continue;
    if (Drag* d = o->TryGet<Drag>()) eng::Destroy(*d);
    if (eng::Collider* col = o->TryGet<eng::Collider>()) eng::Destroy(*col);
  }
  eng::Destroy(fruit);
  // Nothing more can land on the board.
  eng::Destroy(GetObject().Get<eng::Collider>());
}

// The name is taken by value because FruitLanded destroys the fruit while this sequence is still
// waiting.
eng::Seq fruitSelection::SetFruitForCutting(std::string fruitName) {
  co_await eng::Wait(0.5f);
  drag::SetColliderOn(eng::Find("knife"), true);
  eng::Find("bubble").Get<eng::AudioSource>().Play();
  for (eng::ObjectRef r : Fruits) {
    eng::Object& f = eng::Deref(r, "Fruits");
    // The belt name only has to contain the large fruit's name: "kiwi (1)" would match "kiwi". The
    // large fruit's name is the one stored, since later steps compare it exactly.
    if (fruitName.find(f.Name()) != std::string::npos) {
      f.SetActive(true);
      eng::tween::ScaleXY(f, {1, 1}).Speed(1).Ease(eng::Ease::OutBack);
      GameManager::Instance().fruitName = f.Name();
    } else {
      f.SetActive(false);
      f.SetLocalScale({1, 1, 1});
    }
  }
}

void fruitSelection::Finish(float nextX) {
  eng::Object& knife = eng::Find("knife");
  // A marker met after the knife has already been let go still ends the panel.
  if (Drag* d = knife.TryGet<Drag>()) eng::Destroy(*d);
  eng::tween::MoveX(knife, 5.5f).Speed(2.3f).Ease(eng::Ease::Linear);
  eng::tween::MoveX(eng::Find("next (1)"), nextX).Speed(2).Ease(eng::Ease::OutExpo);
}
