// The ice-cream machine. The mixture pours in, the child picks and cuts a fruit
// on the board panel, the pieces drop in, the machine runs, a cone is picked from
// the list and the handle fills it. Every step is called by the scene (a button,
// a tween's end) or by the step before; nothing is polled.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/media/sprite.h"

class scene4 : public eng::Script {
  SCOOP_TYPE(scene4)
 public:
  eng::ObjectRef coneScroll;
  eng::ObjectRef onBtn;
  std::vector<eng::SpriteRef> coneFront;    // by cone index
  std::vector<eng::SpriteRef> coneBack;     // by cone index
  std::vector<eng::SpriteRef> coneFlavour;  // the ice cream on the cone, by flavour index
  eng::SpriteRef creamAppleMachine, creamblueberryMachine, creamkiwiMachine, creamgrapeMachine, creampineappleMachine,
      creamreapberryMachine;
  eng::ObjectRef fruit, fruit2;  // templates of the falling pieces
  eng::ObjectRef ads;
  eng::ObjectRef fruitSelction;
  eng::ObjectRef Wroking;

  void Start() override;

  eng::Seq dis_able();
  void OnBowlMoveComplete();
  eng::Seq ResetMachine();
  void EnableOnBtn();
  void OnclickFlaourBtn();
  void setFruitSprite();
  eng::Seq InstintiateFruit(float wait);
  void SetMachineCreamFruit();
  void OnClickOnBtn(int wait);
  void EnableHand();
  void OnclickConeBtn();
  void OnclickCone(int i);
  void OnCompleteConveyerBelt();
  eng::Seq HandlUp();
  void Show_Ads();

  static void Reflect(eng::Reflector<scene4>& r) {
    r.Field("coneScroll", &scene4::coneScroll)
        .Field("onBtn", &scene4::onBtn)
        .Field("coneFront", &scene4::coneFront)
        .Field("coneBack", &scene4::coneBack)
        .Field("coneFlavour", &scene4::coneFlavour)
        .Field("creamAppleMachine", &scene4::creamAppleMachine)
        .Field("creamblueberryMachine", &scene4::creamblueberryMachine)
        .Field("creamkiwiMachine", &scene4::creamkiwiMachine)
        .Field("creamgrapeMachine", &scene4::creamgrapeMachine)
        .Field("creampineappleMachine", &scene4::creampineappleMachine)
        .Field("creamreapberryMachine", &scene4::creamreapberryMachine)
        .Field("fruit", &scene4::fruit)
        .Field("fruit2", &scene4::fruit2)
        .Field("ads", &scene4::ads)
        .Field("fruitSelction", &scene4::fruitSelction)
        .Field("Wroking", &scene4::Wroking)
        .State("counter", &scene4::counter)
        .Op("dis_able", &scene4::dis_able)
        .Op("OnBowlMoveComplete", &scene4::OnBowlMoveComplete)
        .Op("ResetMachine", &scene4::ResetMachine)
        .Op("EnableOnBtn", &scene4::EnableOnBtn)
        .Op("OnclickFlaourBtn", &scene4::OnclickFlaourBtn)
        .Op("setFruitSprite", &scene4::setFruitSprite)
        .Op("InstintiateFruit", &scene4::InstintiateFruit)
        .Op("SetMachineCreamFruit", &scene4::SetMachineCreamFruit)
        .Op("OnClickOnBtn", &scene4::OnClickOnBtn)
        .Op("EnableHand", &scene4::EnableHand)
        .Op("OnclickConeBtn", &scene4::OnclickConeBtn)
        .Op("OnclickCone", &scene4::OnclickCone)
        .Op("OnCompleteConveyerBelt", &scene4::OnCompleteConveyerBelt)
        .Op("HandlUp", &scene4::HandlUp)
        .Op("Show_Ads", &scene4::Show_Ads);
  }

 private:
  void DropPiece(eng::ObjectRef tmpl);

  int counter = 0;  // drop steps done in this drop run, 0 to 6
};
