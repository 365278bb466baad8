#include "game/scenes/final/Scene6.h"

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/services/parental_gate.h"
#include "engine/tween/tween.h"
#include "game/core/DontDestroy.h"

SCOOP_REGISTER(Scene6);

void Scene6::Start() { StartSequence(Opening(), "Start"); }

eng::Seq Scene6::Opening() {
  eng::Camera::Main().aspect = eng::kGameAspect;
  eng::Object* cone = eng::TryFind("cone_ob");
  cone_ = cone ? cone->Ref() : eng::ObjectRef{};
  eng::Find("masked_icecream_image").SetParent(&eng::Find("Canvas"), true);
  // From now on the cone belongs to this scene and ends with it.
  if (cone) cone->SetParent(&eng::Find("Main"), true);
  // The holders that carried a cone here have done their job: each decoration
  // visit brings one, so the empty ones go, and lap after lap keeps one lap's objects.
  for (eng::Object* root : eng::W().Roots())
    if (root->Persistent() && !root->DestroyPending() && root->TryGet<DontDestroy>() && root->Children().empty())
      eng::Destroy(*root);
  if (!cone) co_return;
  co_await eng::Wait(0.1f);
  eng::Deref(cone_, "cone_ob").SetPosition({-4.6f, -8.9f, 0});
  co_await eng::Wait(0.4f);
  eng::tween::Move(eng::Deref(cone_, "cone_ob"), {0, -0.7f, 0}).Time(1).Ease(eng::Ease::OutExpo);
}

void Scene6::Update() {
  if (eng::gate::Showing()) return;
  if (eng::Input::BackHeld()) eng::LoadScene(eng::CurrentLevelIndex() - 1);
}
