#include "game/scenes/menu/MainMenuButton.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "engine/services/app_services.h"
#include "engine/services/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/AdsIds.h"
#include "game/ui/PushButton.h"

SCOOP_REGISTER(MainMenuButton);

// First phase, so the volume is right before any scene script starts a sound.
// Another stored value leaves the button and the volume as they are.
void MainMenuButton::Awake() {
  int sounds = eng::Prefs::GetInt("sounds");
  if (sounds == 0) {
    ShowSound(false);
    eng::Audio::SetGlobalVolume(0);
  } else if (sounds == 1) {
    ShowSound(true);
    eng::Audio::SetGlobalVolume(1);
  }
}

// The back key: the first release opens a panel, the next closes it. An ad card
// or the parental gate on top claims the key for itself.
void MainMenuButton::Update() {
  if (!eng::Input::BackUp() || eng::Input::BackClaimed()) return;
  if (DialgouOpen) {
    eng::Prefs::SetInt("escbtn", 0);
    HideAllPanel();
    return;
  }
  if (eng::CurrentLevelIndex() != 1) return;
  if (eng::Prefs::GetInt("escbtn") != 0) {
    // A panel was left open when the game last closed: this release only re-arms the key.
    eng::Prefs::SetInt("escbtn", 0);
    HideAllPanel();
    return;
  }
  eng::Prefs::SetInt("escbtn", 1);
  if (eng::Prefs::GetInt("RateUs") != 0)
    ExitPanelShow();
  else
    RateUsShow();
}

void MainMenuButton::RateUsShow() {
  DialgouOpen = true;
  DisableAllButtons();
  eng::Deref(ExistPanel, "MainMenuButton.ExistPanel").SetActive(false);
  eng::Deref(RateUs, "MainMenuButton.RateUs").SetActive(true);
}

void MainMenuButton::ExitPanelShow() {
  DialgouOpen = true;
  DisableAllButtons();
  eng::Deref(ExistPanel, "MainMenuButton.ExistPanel").SetActive(true);
  eng::Deref(RateUs, "MainMenuButton.RateUs").SetActive(false);
}

void MainMenuButton::HideAllPanel() {
  DialgouOpen = false;
  EnableAllButons();
  eng::Deref(ExistPanel, "MainMenuButton.ExistPanel").SetActive(false);
  eng::Deref(RateUs, "MainMenuButton.RateUs").SetActive(false);
}

void MainMenuButton::DisableAllButtons() { SwitchButtons(false); }
void MainMenuButton::EnableAllButons() { SwitchButtons(true); }

// Each kind of control is switched on its own: a button may carry any of them.
void MainMenuButton::SwitchButtons(bool on) {
  for (eng::ObjectRef ref : Buttons) {
    eng::Object* o = &eng::Deref(ref, "MainMenuButton.Buttons");
    if (auto* c = o->TryGet<eng::BoxCollider2D>()) c->SetEnabled(on);
    if (auto* c = o->TryGet<eng::UIButton>()) c->SetEnabled(on);
    if (auto* c = o->TryGet<eng::BoxCollider>()) c->SetEnabled(on);
    if (auto* c = o->TryGet<PushButton>()) c->SetEnabled(on);
  }
}

// Nothing else can be pressed in the second before the fridge comes.
void MainMenuButton::playgame() {
  DisableAllButtons();
  Invoke("loadnextlevel", 1);
}

void MainMenuButton::loadnextlevel() { eng::LoadScene(2); }

void MainMenuButton::Disable_Sound() {
  ShowSound(false);
  eng::Audio::SetGlobalVolume(0);
  eng::Prefs::SetInt("sounds", 0);
}

void MainMenuButton::Enable_Sound() {
  ShowSound(true);
  eng::Audio::SetGlobalVolume(1);
  eng::Prefs::SetInt("sounds", 1);
}

// The picture shows the sound as it is now; the next tap asks for the other.
void MainMenuButton::ShowSound(bool on) {
  eng::Object& button = eng::Deref(soundBtn, "MainMenuButton.soundBtn");
  button.Get<eng::SpriteRenderer>().sprite = on ? soundOn : soundOff;
  button.Get<PushButton>().ActionUp = on ? "Disable_Sound" : "Enable_Sound";
}

void MainMenuButton::GoingToStore() {
  eng::Prefs::SetInt("RateUs", 1);
  eng::OpenLink(AdsIds::appId);
}

void MainMenuButton::PrivacyPolicy() { eng::OpenLink(AdsIds::PrivacyPolicy); }
void MainMenuButton::MoreGames() { eng::OpenLink(AdsIds::moreGames); }
void MainMenuButton::ExitApplication() { eng::Quit(); }
