// The main menu's controls: play, sound on and off, the links out, and the
// rate-us and exit panels that the back key brings up. Every operation is bound
// in the menu scene, mostly as the ActionUp of a push button.
//
// The sound button stays a toggle: each of Disable_Sound and Enable_Sound points
// the button at the other, and a menu created with sound off points it at
// Enable_Sound, so the picture always shows what the sound is and the next tap
// changes it.
#pragma once

#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/script.h"
#include "engine/media/sprite.h"

class MainMenuButton : public eng::Script {
  SCOOP_TYPE(MainMenuButton)
 public:
  eng::ObjectRef ExistPanel;
  eng::ObjectRef RateUs;
  eng::ObjectRef soundBtn;              // carries a push button and a sprite renderer
  std::vector<eng::ObjectRef> Buttons;  // the menu's own controls, off while a panel shows
  eng::SpriteRef soundOn, soundOff;
  bool DialgouOpen = false;  // a panel is open

  void Awake() override;
  void Update() override;

  void RateUsShow();
  void ExitPanelShow();
  void HideAllPanel();
  void DisableAllButtons();
  void EnableAllButons();
  void playgame();
  void loadnextlevel();
  void Disable_Sound();
  void Enable_Sound();
  void GoingToStore();
  void PrivacyPolicy();
  void MoreGames();
  void ExitApplication();

  static void Reflect(eng::Reflector<MainMenuButton>& r) {
    r.Field("ExistPanel", &MainMenuButton::ExistPanel)
        .Field("RateUs", &MainMenuButton::RateUs)
        .Field("soundBtn", &MainMenuButton::soundBtn)
        .Field("Buttons", &MainMenuButton::Buttons)
        .Field("soundOn", &MainMenuButton::soundOn)
        .Field("soundOff", &MainMenuButton::soundOff)
        .State("DialgouOpen", &MainMenuButton::DialgouOpen)
        .Op("RateUsShow", &MainMenuButton::RateUsShow)
        .Op("ExitPanelShow", &MainMenuButton::ExitPanelShow)
        .Op("HideAllPanel", &MainMenuButton::HideAllPanel)
        .Op("DisableAllButtons", &MainMenuButton::DisableAllButtons)
        .Op("EnableAllButons", &MainMenuButton::EnableAllButons)
        .Op("playgame", &MainMenuButton::playgame)
        .Op("loadnextlevel", &MainMenuButton::loadnextlevel)
        .Op("Disable_Sound", &MainMenuButton::Disable_Sound)
        .Op("Enable_Sound", &MainMenuButton::Enable_Sound)
        .Op("GoingToStore", &MainMenuButton::GoingToStore)
        .Op("PrivacyPolicy", &MainMenuButton::PrivacyPolicy)
        .Op("MoreGames", &MainMenuButton::MoreGames)
        .Op("ExitApplication", &MainMenuButton::ExitApplication);
  }

 private:
  void SwitchButtons(bool on);
  void ShowSound(bool on);
};
