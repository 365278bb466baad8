// The newer pause menu: a pause button in a corner whose five child buttons
// slide out of it and back. Each press reaches it through Pause_Menu_Get_Name,
// by the pressed object's name. Home, restart, back and rate act 0.5 s after
// the press, from a sequence, so the press sound is heard first. The children's
// colliders are on only while the menu is open, so they cannot be pressed
// while they sit folded on the pause button. The game is never stopped.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class Pause_Menu_New : public eng::Script {
  SCOOP_TYPE(Pause_Menu_New)
 public:
  bool Right = false;  // the layout for a pause button on the right-hand side

  void pause();
  void close();
  void home();
  void restart();
  void back();
  void rate();
  void facebook();
  void PressSound();

  static void Reflect(eng::Reflector<Pause_Menu_New>& r) {
    r.Field("Right", &Pause_Menu_New::Right)
        .Op("pause", &Pause_Menu_New::pause)
        .Op("close", &Pause_Menu_New::close)
        .Op("home", &Pause_Menu_New::home)
        .Op("restart", &Pause_Menu_New::restart)
        .Op("back", &Pause_Menu_New::back)
        .Op("rate", &Pause_Menu_New::rate)
        .Op("facebook", &Pause_Menu_New::facebook)
        .Op("PressSound", &Pause_Menu_New::PressSound);
  }

 private:
  eng::Seq w_home();
  eng::Seq w_restart();
  eng::Seq w_back();
  eng::Seq w_rate();
  static void SwitchChildColliders(bool on);
};
