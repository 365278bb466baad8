// Who may take a press, in the order they are asked within Phase::Press: the
// first to claim a press (eng::Input::ClaimPress, ClaimAllPresses, ClaimBack)
// keeps it, and each one after it leaves alone what is claimed.
//   1. the parental gate: above everything, the ad card included (a link
//      followed from the card waits behind the gate)
//   2. an ad card: over the whole view
//   3. the UI: buttons and scroll views on a canvas
//   4. scene colliders: the press routing to the nearest collider's scripts
// Script components that watch the pointer themselves (PushButton) and the
// per-frame hooks that read the back key run later, in Phase::Update, and ask
// Input::PressClaimed(finger) / Input::BackClaimed() first.
#pragma once

namespace eng {

enum class PressOrder : int { ParentalGate = -2, AdCard = -1, Ui = 0, Colliders = 10 };

// The list above, first to last, as the system order values of Phase::Press.
inline constexpr PressOrder kPressOrder[] = {PressOrder::ParentalGate, PressOrder::AdCard, PressOrder::Ui,
                                             PressOrder::Colliders};

inline constexpr int OrderOf(PressOrder p) { return static_cast<int>(p); }

}  // namespace eng
