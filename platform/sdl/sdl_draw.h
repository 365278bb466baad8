// Draws a render list with an SDL renderer: the desktop window's GPU renderer
// and the headless pictures' software renderer walk the same code, so a
// picture shows what the window shows.
//
// Design notes
// - Sprites are SVG files rasterized at the pixel size they cover on screen,
//   rounded up to the next of a few sizes per octave so that a sprite tweening
//   its scale is rasterized a handful of times, not every frame. Textures are
//   cached per (file, width) and dropped when unused for a while or when the
//   drawable size changes.
// - A transform that only rotates, scales and mirrors goes through
//   SDL_RenderCopyExF (smooth in the software renderer too); one that skews goes
//   through SDL_RenderGeometry.
// - The shine band is the sprite's own band drawn again with additive
//   blending, so the stripe stays inside the sprite's outline.
// - Everything is clipped to the letterboxed view: nothing drawn off the 2:3
//   view shows in the bars of a wider window.
// - Bite masks: a run of masked items is drawn into a layer (a target texture
//   the size of the drawable area, used only over the run's own rectangle),
//   each mask's polygon is filled into it with "no blending" and a clear
//   colour, which makes those pixels transparent, and the layer is laid over
//   the frame. Untextured geometry with no blending is what both the software
//   and the GPU renderers do alike; a custom blend mode would not be.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/render_list.h"
#include "platform/view.h"

namespace platform {

class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Draws the whole frame into the renderer's target of width x height pixels
  // (the caller presents it or reads it back).
  void Draw(const eng::RenderList& list, int width, int height);
  // Drops every rasterized texture (the window changed size, or its renderer was lost).
  void Forget();
  // How many times an SVG was rasterized so far (tests check the cache with it).
  int Rasterizations() const { return rasterizations_; }

  // The width a picture is rasterized at to cover `needed` pixels.
  static int RasterWidth(float needed);

 private:
  struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  const Texture* Find(const std::string& file, float pixelWidth, float pixelHeight, float aspect);
  const std::string* FileBytes(const std::string& file);
  void DrawItem(const ViewMap& map, const eng::DrawItem& item);
  void DrawPicture(const Texture& t, const PixelAffine& m, float u0, float u1, SDL_Color color, SDL_BlendMode blend);
  void DrawRect(const PixelAffine& m, SDL_Color color);
  // Draws items [first, last), all masked, through the masks that reach them
  // (whole when none does, or when the renderer gives no layer).
  void DrawMaskedRun(const ViewMap& map, const eng::RenderList& list, size_t first, size_t last);
  SDL_Texture* Layer(int width, int height);
  void DropUnused();

  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, Texture> textures_;
  std::map<std::string, std::string> files_;  // SVG text by path; empty when unreadable
  SDL_Rect view_{};                           // the play area in pixels: what non-bleeding items are clipped to
  SDL_Rect screen_{};                         // the whole drawable
  int lastWidth_ = 0, lastHeight_ = 0;
  uint64_t frame_ = 0;
  int rasterizations_ = 0;
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  std::vector<SDL_Vertex> maskVerts_;
  std::vector<int> maskIndices_;
};

}  // namespace platform
