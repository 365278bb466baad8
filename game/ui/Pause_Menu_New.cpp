#include "game/ui/Pause_Menu_New.h"

#include "engine/core/world.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "engine/services/app_services.h"
#include "engine/tween/tween.h"
#include "game/ui/Links_Fun.h"
#include "game/ui/store_links.h"

SCOOP_REGISTER(Pause_Menu_New);

namespace {

constexpr float kSlide = 0.5f;  // seconds for each button to slide out or back
constexpr float kWait = 0.5f;   // seconds from a press to its action

// Where each button comes to rest when the menu opens: one local coordinate,
// relative to the pause button, for each of the two layouts.
struct OpenPlace {
  const char* button;
  bool alongX;
  float right, left;
};
// clang-format off
constexpr OpenPlace kOpen[] = {
    {"rate",    false, -2.31f, -3.23f},
    {"back",    false, -1.53f, -2.19f},
    {"home",    true,  -0.86f,  1.26f},
    {"restart", false, -0.78f, -1.14f},
    {"close",   false, -3.07f, -4.27f},
};
// clang-format on

}  // namespace

void Pause_Menu_New::pause() {
  PressSound();
  for (const OpenPlace& p : kOpen) {
    eng::Object& b = eng::Find(p.button);
    float to = Right ? p.right : p.left;
    (p.alongX ? eng::tween::MoveX(b, to) : eng::tween::MoveY(b, to)).Local().Time(kSlide).Ease(eng::Ease::OutQuad);
  }
  SwitchChildColliders(true);
}

void Pause_Menu_New::close() {
  SwitchChildColliders(false);
  eng::Vec3 home = eng::Find("PauseBtn").Position();
  for (const OpenPlace& p : kOpen) eng::tween::Move(eng::Find(p.button), home).Time(kSlide).Ease(eng::Ease::OutQuad);
  PressSound();
}

// A child without a 3D box stops the loop there, as any missing piece ends its handler.
void Pause_Menu_New::SwitchChildColliders(bool on) {
  for (eng::Object* child : eng::Find("PauseBtn").Children()) child->Get<eng::BoxCollider>().SetEnabled(on);
}

void Pause_Menu_New::home() {
  PressSound();
  StartSequence(w_home(), "w_home");
}

void Pause_Menu_New::restart() {
  PressSound();
  StartSequence(w_restart(), "w_restart");
}

void Pause_Menu_New::back() {
  PressSound();
  StartSequence(w_back(), "w_back");
}

void Pause_Menu_New::rate() {
  PressSound();
  StartSequence(w_rate(), "w_rate");
}

// Home goes through the splash, which then goes on to the main menu.
eng::Seq Pause_Menu_New::w_home() {
  co_await eng::Wait(kWait);
  eng::LoadScene(0);
}

eng::Seq Pause_Menu_New::w_restart() {
  co_await eng::Wait(kWait);
  eng::LoadScene(eng::CurrentLevelIndex());
}

eng::Seq Pause_Menu_New::w_back() {
  co_await eng::Wait(kWait);
  eng::LoadScene(eng::CurrentLevelIndex() - 1);
}

// The store page, without storing RateUs: the rate-us pop-up keeps coming.
eng::Seq Pause_Menu_New::w_rate() {
  co_await eng::Wait(kWait);
  eng::OpenLink(StorePage());
}

void Pause_Menu_New::facebook() {
  Links_Fun* links = eng::FindFirst<Links_Fun>();
  if (!links) throw eng::MissingObject("no Links_Fun in the scene");
  eng::OpenLink(links->facebook);
}

void Pause_Menu_New::PressSound() { eng::Find("pauseMenuSound").Get<eng::AudioSource>().Play(); }
