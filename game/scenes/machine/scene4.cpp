/*
 * Runs the machine from the pouring to a filled cone as a chain of short steps. Timing is shared
 * between delayed tweens and waiting sequences, so a length changed in one method can need a
 * changed wait in another. The fruit name the board left in GameManager picks the sprites of the
 * falling pieces and then the cream; the flavour and cone choices go back there as indexes. Hands,
 * colliders and buttons are switched on for the coming step and mostly off again once it is taken.
 */
#include "game/scenes/machine/scene4.h"

#include <string>

#include "engine/input/camera.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/media/shine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/core/GameManager.h"
#include "game/core/Sound_Manager.h"
#include "game/input/drag_common.h"

SCOOP_REGISTER(scene4);

namespace {

using eng::Find;
namespace tw = eng::tween;

eng::AudioSource& AudioOf(const std::string& name) { return Find(name).Get<eng::AudioSource>(); }
eng::SpriteRenderer& SpriteOf(const std::string& name) { return Find(name).Get<eng::SpriteRenderer>(); }

// Where the ice cream sits on each cone: the short cup holds it low, the tall
// leaning one high and to the right.
eng::Vec3 IceCreamPlace(int cone) {
  if (cone == 3) return {0, 0.027f, 0};
  if (cone == 6) return {0.082f, 0.335f, 0};
  return {-0.022f, 0.305f, 0};
}

}  // namespace

void scene4::Start() {
  eng::Camera::Main().aspect = 0.6666667f;
  // Started by its registered name, so the name here and the one in Reflect have to stay the same.
  StartSequence("dis_able");
}

eng::Seq scene4::dis_able() {
  co_await eng::Wait(2);
  eng::Deref(ads, "ads").SetActive(false);
}

void scene4::OnBowlMoveComplete() {
  AudioOf("water_sound").Play();
  tw::RotateZ(Find("bowl_back"), -30).Time(0.8f).Ease(eng::Ease::OutCirc);
  tw::Fade(Find("mixxingSolution"), 0).Time(4).Delay(2.5f).Ease(eng::Ease::Linear);
  // The cream is full at 1.3 + 3 = 4.3 seconds, the moment ResetMachine stops the water and the
  // particles. The mixture goes on fading until 6.5.
  tw::ScaleXY(Find("cream"), {1, 1}).Time(3).Delay(1.3f).Ease(eng::Ease::Linear);
  Find("mixtureParticle").Get<eng::ParticleSystem>().Play();
  StartSequence(ResetMachine(), "ResetMachine");
}

eng::Seq scene4::ResetMachine() {
  co_await eng::Wait(4.3f);
  AudioOf("water_sound").Stop();
  Find("mixtureParticle").Get<eng::ParticleSystem>().Stop();
  Sound_Manager::Taske_Complete();
  co_await eng::Wait(0.5f);
  eng::Object& bowl = Find("bowl_back");
  tw::RotateZ(bowl, 0).Time(0.01f).Ease(eng::Ease::OutCirc);
  tw::MoveX(bowl, -5.4f).Time(1.3f).Delay(0.1f).Ease(eng::Ease::OutCirc);
  eng::Object& machine = Find("machine");
  tw::MoveXY(machine, {0, -0.79f}).Speed(1.5f).Delay(1).Ease(eng::Ease::Linear);
  // Both tweens wait a second, but only the end of this one calls EnableOnBtn, which opens the
  // fruit choice.
  tw::ScaleXY(machine, {1, 1}).Speed(0.5f).Delay(1).Ease(eng::Ease::Linear).OnComplete(GetObject(), "EnableOnBtn");
}

void scene4::EnableOnBtn() {
  drag::SetSortingOrder("hand (1)", 100);
  eng::Object& button = Find("FLAVORS button");
  drag::SetColliderOn(button, true);
  tw::PlayScene("flavour");
  button.Get<eng::Shine>().SetOn(true);
}

void scene4::OnclickFlaourBtn() {
  drag::SetSortingOrder("hand (1)", -100);
  eng::Object& button = Find("FLAVORS button");
  drag::SetColliderOn(button, false);
  tw::PauseScene("flavour");
  button.Get<eng::Shine>().SetOn(false);
  eng::Deref(fruitSelction, "fruitSelction").SetActive(true);
  eng::Deref(Wroking, "Wroking").SetActive(false);
  drag::SetSortingOrder("hand (2)", 33);
}

void scene4::setFruitSprite() {
  const std::string& name = GameManager::Instance().fruitName;
  // The kind's name leads to two scene objects that lend their sprites: "kiwi" reads "kiwi1" and
  // "kiwi2". The board must have stored the name before this runs.
  eng::Deref(fruit, "fruit").Get<eng::SpriteRenderer>().sprite = SpriteOf(name + "1").sprite;
  eng::Deref(fruit2, "fruit2").Get<eng::SpriteRenderer>().sprite = SpriteOf(name + "2").sprite;
  StartSequence(InstintiateFruit(2), "InstintiateFruit");
  tw::MoveX(Find("next (1)"), 5.2f).Time(1).Ease(eng::Ease::InBack);
}

// One pass of the drop run: a sound, a piece of each kind; three passes in all.
eng::Seq scene4::InstintiateFruit(float wait) {
  counter += 1;
  Sound_Manager::Drop_Sound();
  co_await eng::Wait(wait);
  DropPiece(fruit);
  co_await eng::Wait(0.5f);
  DropPiece(fruit2);
  counter += 1;
  // Two steps are counted in each pass, so the count stands at 2, 4 and 6 here and the third pass
  // goes on to the end. With waits of 2, 0.8 and 0.8 seconds and half a second between pieces, the
  // run lasts about 5.1 seconds.
  if (counter < 6) {
    StartSequence(InstintiateFruit(0.8f), "InstintiateFruit");
    co_return;
  }
  // Back to 0, so that another run gets its three passes too.
  counter = 0;
  eng::Deref(onBtn, "onBtn").SetActive(true);
  drag::SetSpriteOn("hand", true);
  SetMachineCreamFruit();
}

// A copy of the template in its place, falling until the machine catches it.
void scene4::DropPiece(eng::ObjectRef tmpl) {
  eng::Object& t = eng::Deref(tmpl, "fruit template");
  eng::Object& piece = eng::Instantiate(t, t.Position(), t.Rotation());
  // Set on the copy alone; the template stays where it is for the next pass.
  piece.Get<eng::RigidBody>().useGravity = true;
  drag::SetColliderOn(piece, true);
}

void scene4::SetMachineCreamFruit() {
  // clang-format off
  const struct { const char* fruit; const eng::SpriteRef& cream; } kFlavours[] = {
      {"Manra", creamAppleMachine},        {"blueberry", creamblueberryMachine},
      {"kiwi", creamkiwiMachine},          {"grape", creamgrapeMachine},
      {"pineapple", creampineappleMachine}, {"raspberry", creamreapberryMachine}};
  // clang-format on
  eng::SpriteRenderer& cream = SpriteOf("Cream fruit");
  const std::string& name = GameManager::Instance().fruitName;
  // The place in the table is the flavour index, so its order has to match coneFlavour: "kiwi"
  // gives 2 and takes the third sprite there. A name not in the table leaves the sprites and the
  // stored flavour as they were.
  for (int i = 0; i < 6; ++i) {
    if (name != kFlavours[i].fruit) continue;
    cream.sprite = kFlavours[i].cream;
    GameManager::Instance().Selected_Flavour = i;
    SpriteOf("iceCreamOnCone").sprite = coneFlavour.at(size_t(i));
    break;
  }
  cream.color = {1, 1, 1, 1};
}

void scene4::OnClickOnBtn(int wait) {
  // The wait is in seconds and decides how long the cream spins, as EnableHand both ends the spin
  // and enables the off button.
  Invoke("EnableHand", float(wait));
  // Far more turns than it needs: EnableHand stops it.
  tw::Spin(Find("Cream fruit"), {0, 0, 30}).Speed(45).Ease(eng::Ease::Linear);
}

void scene4::EnableHand() {
  drag::SetSpriteOn("hand", true);
  Find("offBtn").Get<eng::UIButton>().SetEnabled(true);
  tw::StopAll(Find("Cream fruit"));
}

void scene4::OnclickConeBtn() {
  drag::SetColliderOn(Find("cone-front"), false);
  eng::Deref(coneScroll, "coneScroll").SetActive(true);
  drag::SetSpriteOn("hand_cone", false);
}

void scene4::OnclickCone(int i) {
  GameManager::Instance().Selected_Cone = i;
  // The index counts from 0 and serves both cone lists, so they must be equally long and in the
  // same order; at() throws on an index past the end.
  SpriteOf("cone-front").sprite = coneFront.at(size_t(i));
  SpriteOf("cone-back").sprite = coneBack.at(size_t(i));
  eng::Deref(coneScroll, "coneScroll").SetActive(false);
  drag::SetSortingOrder("handd", 100);
  Find("iceCreamOnCone").SetLocalPosition(IceCreamPlace(i));
  tw::PlayScene("1");
  // The space at the end belongs to the object's name, and the lookup in HandlUp has it too.
  drag::SetColliderOn(Find("cream_handle-Up "), true);
}

void scene4::OnCompleteConveyerBelt() { AudioOf("conveyor (1)").Stop(); }

eng::Seq scene4::HandlUp() {
  tw::PlayScene("41");
  drag::SetSortingOrder("handd", -100);
  eng::Object& up = Find("cream_handle-Up ");
  // The handle's collider goes off before the wait; picking a cone switches it on again.
  drag::SetColliderOn(up, false);
  up.Get<eng::SpriteRenderer>().SetEnabled(false);
  drag::SetSpriteOn("cream_handle-Down", true);
  tw::ScaleXY(Find("iceCreamOnCone"), {1, 1}).Speed(1).Ease(eng::Ease::Linear);
  // The arrow starts after 4 seconds, well after the completion sound at 1 second.
  tw::MoveX(Find("next"), 2.6f).Speed(2).Delay(4).Ease(eng::Ease::OutBack);
  co_await eng::Wait(1);
  Sound_Manager::Scene_Complete();
}

void scene4::Show_Ads() { eng::Deref(ads, "ads").SetActive(true); }
