// The mixing bowl: sits on each ingredient, on the spoon's tip and on the
// animated objects whose ends call it. An ingredient that touches the bowl
// pours, its content grows in the bowl, and three seconds later it swings
// upright and leaves while the next one slides in; the spoon must be dipped in
// the yoghourt before it pours; the egg cracks; the mixing's end finishes the scene.
#pragma once

#include <string>

#include "engine/core/world.h"

class scene3Trigger : public eng::Script {
  SCOOP_TYPE(scene3Trigger)
 public:
  void OnTriggerEnter(eng::Collider& other) override;
  void OnCompleteEggAnimaiton();
  void OnAnimationEnd();
  void OncompleteMixxingAniamtion();

  static void Reflect(eng::Reflector<scene3Trigger>& r) {
    r.State("clr", &scene3Trigger::clr)
        .Op("ScaleItemInBowl", &scene3Trigger::ScaleItemInBowl)
        .Op("GoBackItem", &scene3Trigger::GoBackItem)
        .Op("MoveItem", &scene3Trigger::MoveItem)
        .Op("StopSpoonParticle", &scene3Trigger::StopSpoonParticle)
        .Op("OnCompleteEggAnimaiton", &scene3Trigger::OnCompleteEggAnimaiton)
        .Op("OnAnimationEnd", &scene3Trigger::OnAnimationEnd)
        .Op("OncompleteMixxingAniamtion", &scene3Trigger::OncompleteMixxingAniamtion);
  }

 private:
  void Pour();
  void SpoonPour();
  void Crack();
  void Dip();
  void ScaleItemInBowl(std::string itemName);
  eng::Seq GoBackItem(eng::ObjectRef obj);
  void MoveItem();
  eng::Seq StopSpoonParticle(eng::ObjectRef obj);

  eng::Color clr;
};
