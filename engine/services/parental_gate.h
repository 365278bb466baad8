// The parental gate: every link the game opens waits behind a small panel that
// a grown-up passes and a child does not. Depends on core, input and the render
// list's types; OpenLink (app_services.h) is its only caller.
//
// - The panel asks for three different digits written as words ("SEVEN TWO
//   FIVE"), chosen at random each time, to be tapped in that order on a keypad
//   of 1 to 9. A wrong key, a tap outside the panel, its close control or the
//   back key closes it and the link stays closed; the third right key opens it.
//   Either way the outcome is traced as {"kind":"link_result","url","opened"}.
// - While it shows it takes every press and the back key before anything else
//   (the ad card included), and keeps them until they are let go, as the ad
//   card does (ad_networks.h).
// - It draws as UI items above everything, the ad card included, in canvas
//   units (10 tall, centred at the origin), with the font_* sprites.
// - One gate at a time: a link asked for while one shows replaces it (the
//   earlier link is traced as not opened).
//
// On or off: setting "parentalGate" (assets/settings.json; a settings file
// without it has no gate), unless the environment has SCOOP_NO_GATE=1; a World
// can override both with SetEnabled (tests, tools).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/render_list.h"

namespace eng::gate {

bool Enabled();
void SetEnabled(bool on);  // for the current World only

// Puts the gate up in front of `url` (OpenLink calls it for a safe link).
void Ask(const std::string& url, std::function<void()> onOpened = {});
// Puts the gate up in front of any grown-up action (saving a picture): `decided`
// is told once whether the gate was passed. `what` names it (PendingLink returns it).
void AskFor(const std::string& what, std::function<void(bool pass)> decided);

// The digits come from the gate's own source, seeded here from the run's --seed
// (each World then starts the same row of digits); unseeded, from the clock.
void SeedDigits(uint64_t seed);

// True while the gate shows, and until the press or the back key that closed
// it is let go. Game code that reads the back key or the raw pointer itself
// checks this first.
bool Showing();
// Closes it as its close control does: the link is not opened.
void Close();

// What the panel asks for, in order (what a grown-up reads on it), and the link
// it guards; empty values when it does not show.
std::array<int, 3> Asked();
std::string PendingLink();

// Where things sit, in canvas units: the centre of key 1..9 and of the close control.
Vec2 KeyCentre(int digit);
Vec2 CloseCentre();

// Appends the panel's items in draw order (UI items); nothing when it does not show.
void CollectDrawItems(std::vector<DrawItem>& out);

}  // namespace eng::gate

namespace eng {
// Ends a link request: opens it through the platform when `open`, and traces
// the outcome. Defined beside OpenLink (app_services.cpp).
bool FinishLinkRequest(const std::string& url, bool open, const std::function<void()>& onOpened = {});
}  // namespace eng
