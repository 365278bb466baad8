/*
 * Hides its own object 0.2 s after PanelOff, through a delayed call.
 */
#include "game/ui/HidePanel.h"

SCOOP_REGISTER(HidePanel);

void HidePanel::PanelOff() { Invoke("_delay", 0.2f); }

void HidePanel::_delay() { GetObject().SetActive(false); }
