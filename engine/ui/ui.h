// The UI layer in one include: canvas, rectangles and images (canvas.h), buttons
// and the current selection (button.h), scroll views (scroll_view.h).
//
// The pointer reaches the UI before the scene: in the Press phase, ahead of the
// collider routing, a press that lands on an interactable button or a scroll view
// (the topmost element under the pointer decides) is claimed with
// Input::ClaimPress(), so scene colliders below it do not get it as well. A press
// on a plain image, or on a button that is switched off, is left to the scene.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
