/*
 * Resets the drag count for the visit and switches sprites on or off as the door opens.
 */
#include "game/scenes/fridge/scene2.h"

#include "engine/input/camera.h"
#include "engine/media/sprite.h"
#include "game/core/GameManager.h"

SCOOP_REGISTER(scene2);

void scene2::Start() {
  eng::Camera::Main().aspect = eng::kGameAspect;
  GameManager::Instance().objectDrag = 0;
}

void scene2::ShowShadows() {
  for (eng::Object* o : eng::FindAllWithTag("shadow")) o->Get<eng::SpriteRenderer>().SetEnabled(true);
}

// Only the renderers go off; the door and the hand stay in the scene.
void scene2::door_open() {
  eng::Find("Door").Get<eng::SpriteRenderer>().SetEnabled(false);
  eng::Find("hand (1)").Get<eng::SpriteRenderer>().SetEnabled(false);
}

void scene2::Show_Ads() { eng::Log("scene2: Show_Ads"); }
