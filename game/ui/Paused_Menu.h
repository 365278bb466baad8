// The older pause menu: a panel the scene shows over the kitchen, whose
// controls call these operations. Home, back and restart hide the panel at
// 0.2 s and load their scene at 1 s: the load is a delayed call that still runs
// after the panel (the menu's own object) was hidden. The game is never
// stopped behind it; closing sets the time scale back to 1 all the same.
// Each time the panel shows, its sound control matches the sound as it is, so
// a child who switched it off in the main menu sees it off here too.
#pragma once

#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class Paused_Menu : public eng::Script {
  SCOOP_TYPE(Paused_Menu)
 public:
  std::vector<eng::ObjectRef> Buttons;  // the controls DisableAllButtons and EnableAllButons switch
  eng::ObjectRef soundOn;               // shown while sound is off: the control that turns it on
  eng::ObjectRef soundOff;              // shown while sound is on: the control that turns it off

  void OnEnable() override;
  void Paused_Fun();  // the scene shows the panel itself; this does nothing
  void PanelOff();
  void _delay();
  void Home_Fun();
  void gotohome();
  void Back_Fun();
  void myBackBtn();
  void Restart_Fun();
  void myrestartBtn();
  void enable_sounds();
  void Disable_sounds();
  void GoingToStore();
  void More_Page();
  void gotomorepage();
  void DisableAllButtons();
  void EnableAllButons();

  static void Reflect(eng::Reflector<Paused_Menu>& r) {
    r.Field("Buttons", &Paused_Menu::Buttons)
        .Field("soundOn", &Paused_Menu::soundOn)
        .Field("soundOff", &Paused_Menu::soundOff)
        .Op("Paused_Fun", &Paused_Menu::Paused_Fun)
        .Op("PanelOff", &Paused_Menu::PanelOff)
        .Op("_delay", &Paused_Menu::_delay)
        .Op("Home_Fun", &Paused_Menu::Home_Fun)
        .Op("gotohome", &Paused_Menu::gotohome)
        .Op("Back_Fun", &Paused_Menu::Back_Fun)
        .Op("myBackBtn", &Paused_Menu::myBackBtn)
        .Op("Restart_Fun", &Paused_Menu::Restart_Fun)
        .Op("myrestartBtn", &Paused_Menu::myrestartBtn)
        .Op("enable_sounds", &Paused_Menu::enable_sounds)
        .Op("Disable_sounds", &Paused_Menu::Disable_sounds)
        .Op("GoingToStore", &Paused_Menu::GoingToStore)
        .Op("More_Page", &Paused_Menu::More_Page)
        .Op("gotomorepage", &Paused_Menu::gotomorepage)
        .Op("DisableAllButtons", &Paused_Menu::DisableAllButtons)
        .Op("EnableAllButons", &Paused_Menu::EnableAllButons);
  }

 private:
  void SwitchButtons(bool on);
  void ShowSound(bool on);
};
