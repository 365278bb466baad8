// On the pause button and each of its menu buttons: a press tells the first
// Pause_Menu_New of the scene which button it was, by this object's name.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class Pause_Menu_Get_Name : public eng::Script {
  SCOOP_TYPE(Pause_Menu_Get_Name)
 public:
  std::string name;  // this object's name, taken at each press

  void OnPress() override;

  static void Reflect(eng::Reflector<Pause_Menu_Get_Name>& r) { r.State("name", &Pause_Menu_Get_Name::name); }
};
