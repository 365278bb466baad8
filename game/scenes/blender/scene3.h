// The blender scene's script: the milk cap comes off, then, once the bowl is
// full, six blenders fly one after another into their slots on the panel, and
// the one the child taps becomes the mixing blender.
#pragma once

#include <vector>

#include "engine/core/world.h"

class scene3 : public eng::Script {
  SCOOP_TYPE(scene3)
 public:
  eng::ObjectRef blender_Bg;
  std::vector<eng::ObjectRef> blenders;

  void Start() override;
  void Update() override {}  // the scene's per-frame step does nothing
  void OnAnimationEnd();
  void OnclickBlenderBtn();

  // The milk follows the finger from now on; the bowl script's end-of-cap step is this one too.
  static void MilkDraggable();

  static void Reflect(eng::Reflector<scene3>& r) {
    r.Field("blender_Bg", &scene3::blender_Bg)
        .Field("blenders", &scene3::blenders)
        .State("blender_pos", &scene3::blender_pos)
        .State("objet", &scene3::objet)
        .Op("milkCap", &scene3::milkCap)
        .Op("OnAnimationEnd", &scene3::OnAnimationEnd)
        .Op("OnclickBlenderBtn", &scene3::OnclickBlenderBtn)
        .Op("InstintiateBlender", &scene3::InstintiateBlender)
        .Op("StopRotatoin", &scene3::StopRotatoin)
        .Op("BlenderSeleciton", &scene3::BlenderSeleciton);
  }

 private:
  void milkCap();
  eng::Seq InstintiateBlender();
  eng::Seq StopRotatoin(eng::ObjectRef obj);
  void BlenderSeleciton(int i);

  std::vector<eng::Vec3> blender_pos;
  int objet = 0;  // blenders brought in so far in this visit
};
