#include "game/ui/ExitDialog.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/services/app_services.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/ui/store_links.h"

SCOOP_REGISTER(ExitDialog);

namespace {
constexpr float kIn = 0, kOut = -10;
constexpr const char* kMenuButtons[] = {"more", "privacy", "Play"};
}  // namespace

// Every frame the key is held starts the slide again, toward the same place.
// An ad card or the parental gate on top takes the key for itself.
void ExitDialog::Update() {
  if (!eng::Input::BackHeld() || eng::Input::BackClaimed()) return;
  Slide(kIn, false);
}

void ExitDialog::YesBtn() {
  eng::OpenLink(StorePage());
  Slide(kOut, true);
}

void ExitDialog::XBtn() { Slide(kOut, true); }

void ExitDialog::NoBtn() { eng::Quit(); }

void ExitDialog::Slide(float x, bool menuButtonsOn) {
  eng::tween::MoveX(eng::Find("ExitDialog"), x).Time(0.5f).Ease(eng::Ease::OutBack);
  for (const char* name : kMenuButtons) eng::Find(name).Get<eng::UIButton>().SetEnabled(menuButtonsOn);
}
