/*
 * Each new press is turned from screen pixels into world units, stored in the fields, and used to
 * place the emitter.
 */
#include "game/fx/Click_Particle_Script.h"

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/media/particles.h"

SCOOP_REGISTER(Click_Particle_Script);

void Click_Particle_Script::Start() { eng::Find("Click_Particale").Get<eng::ParticleSystem>().sortingOrder = 20; }

void Click_Particle_Script::Update() {
  if (!eng::Input::MouseDown()) return;  // a finger held down bursts once
  eng::Vec2 screen = eng::Input::MousePosition();
  mousex = screen.x;
  mousey = screen.y;
  mouseposition = eng::Camera::Main().ScreenToWorld({mousex, mousey, 0}).XY();
  eng::Object& emitter = eng::Find("Click_Particale");
  // Moved before Play, so the burst starts at the new spot and not at the last one.
  emitter.SetLocalPosition({mouseposition.x, mouseposition.y, -5});
  emitter.Get<eng::ParticleSystem>().Play();
}
