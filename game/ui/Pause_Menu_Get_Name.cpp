/*
 * Turns a press into a Pause_Menu_New call by looking up this object's name in a fixed table of
 * member functions.
 */
#include "game/ui/Pause_Menu_Get_Name.h"

#include "engine/core/world.h"
#include "game/ui/Pause_Menu_New.h"

SCOOP_REGISTER(Pause_Menu_Get_Name);

namespace {

struct Action {
  const char* name;
  void (Pause_Menu_New::*op)();
};
// clang-format off
constexpr Action kActions[] = {
    {"PauseBtn", &Pause_Menu_New::pause},
    {"close",    &Pause_Menu_New::close},
    {"home",     &Pause_Menu_New::home},
    {"restart",  &Pause_Menu_New::restart},
    {"back",     &Pause_Menu_New::back},
    {"rate",     &Pause_Menu_New::rate},
    {"fb",       &Pause_Menu_New::facebook},
};
// clang-format on

}  // namespace

// Any other name does nothing.
void Pause_Menu_Get_Name::OnPress() {
  name = GetObject().Name();
  Pause_Menu_New* menu = eng::FindFirst<Pause_Menu_New>();
  // Checked before the name is matched, so a scene without the menu throws even for a name the
  // table lacks.
  if (!menu) throw eng::MissingObject("no Pause_Menu_New in the scene");
  // The match is exact, case included: "close" runs close, "Close" runs nothing.
  for (const Action& a : kActions)
    if (name == a.name) return (menu->*a.op)();
}
