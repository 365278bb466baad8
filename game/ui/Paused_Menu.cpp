/*
 * Runs the pause panel's controls, mostly through delayed calls that name the operation to run.
 * Closing and leaving share _delay, which hides the panel and resets the time scale. The sound
 * controls change the volume, the control on show and the stored value together, and OnEnable
 * reads the volume back when the panel next shows.
 */
#include "game/ui/Paused_Menu.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "engine/services/app_services.h"
#include "engine/services/prefs.h"
#include "engine/ui/ui.h"
#include "game/ui/store_links.h"

SCOOP_REGISTER(Paused_Menu);

// A panel without sound controls has nothing to match.
void Paused_Menu::OnEnable() {
  // Any volume above 0 counts as on, so 0.5 shows the soundOff control.
  if (eng::Get(soundOn) && eng::Get(soundOff)) ShowSound(eng::Audio::GlobalVolume() > 0);
}

void Paused_Menu::Paused_Fun() {}

void Paused_Menu::PanelOff() { Invoke("_delay", 0.2f); }

void Paused_Menu::_delay() {
  GetObject().SetActive(false);
  eng::SetTimeScale(1);
}

void Paused_Menu::Home_Fun() {
  Invoke("_delay", 0.2f);
  Invoke("gotohome", 1);
}

void Paused_Menu::gotohome() { eng::LoadScene("Scene1"); }

void Paused_Menu::Back_Fun() {
  Invoke("_delay", 0.2f);
  Invoke("myBackBtn", 1);
}

// The index is read when the delayed call runs, not at the press: from level 3 this loads level 2.
void Paused_Menu::myBackBtn() { eng::LoadScene(eng::CurrentLevelIndex() - 1); }

void Paused_Menu::Restart_Fun() {
  Invoke("_delay", 0.2f);
  Invoke("myrestartBtn", 1);
}

void Paused_Menu::myrestartBtn() { eng::LoadScene(eng::CurrentLevelIndex()); }

void Paused_Menu::enable_sounds() {
  eng::Audio::SetGlobalVolume(1);
  ShowSound(true);
  // The main menu's Awake reads this value to set the volume again.
  eng::Prefs::SetInt("sounds", 1);
}

void Paused_Menu::Disable_sounds() {
  eng::Audio::SetGlobalVolume(0);
  ShowSound(false);
  eng::Prefs::SetInt("sounds", 0);
}

// The control on show is the one that changes the sound as it is now.
void Paused_Menu::ShowSound(bool on) {
  eng::Deref(soundOn, "Paused_Menu.soundOn").SetActive(!on);
  eng::Deref(soundOff, "Paused_Menu.soundOff").SetActive(on);
}

void Paused_Menu::GoingToStore() {
  // Once this is 1, the main menu's back key brings up the exit panel instead of the rate-us one.
  eng::Prefs::SetInt("RateUs", 1);
  eng::OpenLink(StorePage());
}

void Paused_Menu::More_Page() { Invoke("gotomorepage", 0.5f); }

void Paused_Menu::gotomorepage() { eng::OpenLink(MoreGamesPage()); }

void Paused_Menu::DisableAllButtons() { SwitchButtons(false); }
void Paused_Menu::EnableAllButons() { SwitchButtons(true); }

// Each kind of control is switched on its own: a button may carry any of them.
void Paused_Menu::SwitchButtons(bool on) {
  // The objects themselves stay active; one that carries none of the three components is passed
  // over.
  for (eng::ObjectRef ref : Buttons) {
    eng::Object& o = eng::Deref(ref, "Paused_Menu.Buttons");
    if (auto* c = o.TryGet<eng::BoxCollider2D>()) c->SetEnabled(on);
    if (auto* c = o.TryGet<eng::UIButton>()) c->SetEnabled(on);
    if (auto* c = o.TryGet<eng::BoxCollider>()) c->SetEnabled(on);
  }
}
