/*
 * Saves a picture of the cone, at once when the gate is off and otherwise after a passed gate; the
 * flash and shutter sound follow the save.
 */
#include "game/scenes/final/ConePhoto.h"

#include "engine/media/audio.h"
#include "engine/media/render.h"
#include "engine/services/parental_gate.h"

SCOOP_REGISTER(ConePhoto);

namespace {
const eng::Color kCream{1, 0.957f, 0.878f, 1};
}  // namespace

void ConePhoto::TakePicture() {
  if (!eng::gate::Enabled()) return Snap();
  eng::Ref<ConePhoto> self(this);
  eng::gate::AskFor("save a picture of the cone", [self](bool pass) {
    // The answer can come after this script is gone, so the reference is looked up again first.
    if (ConePhoto* p = self.Get(); p && pass) eng::Guard("ConePhoto", "TakePicture", [p] { p->Snap(); });
  });
}

void ConePhoto::Snap() {
  eng::Object* cone = eng::TryFind("cone_ob");
  if (!cone) throw eng::MissingObject("no cone_ob to take a picture of");
  eng::SavePictureOf(*cone, width, height, kCream);
  eng::Deref(flash, "ConePhoto.flash").SetActive(true);
  eng::Find("shutter").Get<eng::AudioSource>().Play();
}
