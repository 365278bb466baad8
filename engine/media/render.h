// The render list: every frame (Phase::Render, order 0) the visible sprites, kit
// sprites and particles of the loaded scenes, in draw order, then the items of
// the render contributors (the UI layer) above them, handed to
// CurrentPlatform().Present().
//
// Scene draw order: lower sorting order first; within one sorting order, larger
// world z (farther from the camera) first; then hierarchy order (a parent
// before its children, earlier siblings first, a component before the next one
// on the same object, a system's particles in emission order).
// A sprite is visible when its object is active, its component enabled, it has
// a sprite and its colour's alpha is above 0.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/media/render_list.h"

namespace eng {

// Adds items drawn above the scene, in canvas or world space, already in their
// own draw order. Contributors run in ascending `layer` (ties: registration order).
//   static const eng::RenderContributor reg(100, [](eng::World& w, std::vector<eng::DrawItem>& out) { ... });
using RenderContributorFn = void (*)(World&, std::vector<DrawItem>&);
struct RenderContributor {
  RenderContributor(int layer, RenderContributorFn fn);
};

// Builds this frame's list into the world's render state and returns it; the
// Render phase calls this and presents the result. Allocation-free once the
// vectors have grown to the scene's size.
const RenderList& BuildRenderList(World& w);

// The list built last in the current World (tests read it).
const RenderList& LastRenderList();

// A picture of one object and everything below it, framed to fit with a margin,
// in a view of this aspect (width / height) on the background colour. Bites and
// other masks outside the object are left out, so it shows the whole object.
// No items when the object shows nothing.
RenderList PictureOf(const Object& subject, float aspect, Color background);
// Asks the platform to keep PictureOf(subject) as a width x height PNG and traces
// {"kind": "picture", "file": where} (file empty when it was not kept).
std::string SavePictureOf(const Object& subject, int width, int height, Color background);

}  // namespace eng
