// The final scene's camera button: behind the parental gate (a picture is a
// grown-up's thing to keep), a flash, a shutter sound and a PNG of the cone the
// child made, decorations and all, kept on the device (the pictures folder, or
// a download in the browser). No picture leaves the device otherwise.
#pragma once

#include "engine/core/world.h"

class ConePhoto : public eng::Script {
  SCOOP_TYPE(ConePhoto)
 public:
  int width = 720, height = 960;  // the picture's size in pixels
  eng::ObjectRef flash;           // shown for the flash; its animation hides it again

  void TakePicture();

  static void Reflect(eng::Reflector<ConePhoto>& r) {
    r.Field("width", &ConePhoto::width)
        .Field("height", &ConePhoto::height)
        .Field("flash", &ConePhoto::flash)
        .Op("TakePicture", &ConePhoto::TakePicture);
  }

 private:
  void Snap();
};
