// PNG pictures of render lists, drawn by SDL's software renderer into a
// surface: no display, no GPU. The headless backend's screenshots and the
// renderer's tests use it; it keeps its rasterized sprites between pictures.
#pragma once

#include <memory>
#include <string>

#include "engine/media/render_list.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class SdlDrawer;

// Writes the list as the first free "scoop-cone-N.png" in `folder` (made when
// missing), never over an earlier picture. Returns the file; empty, with the
// reason in `error`, when it cannot.
std::string WritePictureInFolder(const eng::RenderList& list, int width, int height, const std::string& folder,
                                 std::string& error);

class PictureWriter {
 public:
  PictureWriter(int width, int height);
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // False (with the reason in `error`) when it cannot draw or write the file.
  bool Write(const eng::RenderList& list, const std::string& pngPath, std::string& error);
  // Draws without writing and returns the surface (RGBA32), for tests.
  SDL_Surface* Draw(const eng::RenderList& list);
  SdlDrawer* Drawer() { return drawer_.get(); }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace platform
