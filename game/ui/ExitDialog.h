// An exit dialog that slides in while the back key is held, with the three
// buttons of the menu behind it switched off: yes opens the game's store page
// and sends the dialog back out, the cross only sends it out, no quits.
// Closed, it rests off-screen at world x -10 (its first place is scene data).
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class ExitDialog : public eng::Script {
  SCOOP_TYPE(ExitDialog)
 public:
  void Update() override;
  void YesBtn();
  void XBtn();
  void NoBtn();

  static void Reflect(eng::Reflector<ExitDialog>& r) {
    r.Op("YesBtn", &ExitDialog::YesBtn).Op("XBtn", &ExitDialog::XBtn).Op("NoBtn", &ExitDialog::NoBtn);
  }

 private:
  static void Slide(float x, bool menuButtonsOn);
};
