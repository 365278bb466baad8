/*
 * Draws render lists into an in-memory surface through a software renderer and an SdlDrawer, and
 * saves that surface as a PNG. The constructor builds surface, renderer and drawer in turn, each
 * only if the one before it exists, so a null drawer_ stands for a failure at any step and makes
 * Draw return null. WritePictureInFolder picks the file name and makes a writer for that one
 * picture.
 */
#include "platform/sdl/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/sdl/sdl_draw.h"

namespace platform {

PictureWriter::PictureWriter(int width, int height) : width_(width), height_(height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) drawer_ = std::make_unique<SdlDrawer>(renderer_);
}

PictureWriter::~PictureWriter() {
  // The drawer's textures belong to the renderer and the renderer draws into the surface, so they
  // are released in that order.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* PictureWriter::Draw(const eng::RenderList& list) {
  if (!drawer_) return nullptr;
  drawer_->Draw(list, width_, height_);
  SDL_RenderPresent(renderer_);
  return surface_;
}

std::string WritePictureInFolder(const eng::RenderList& list, int width, int height, const std::string& folder,
                                 std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) {
    error = "no folder " + folder;
    return {};
  }
  fs::path file;
  // With 1 and 2 taken it settles on 3; a check that fails also ends the search.
  for (int n = 1;; ++n) {
    file = fs::path(folder) / ("scoop-cone-" + std::to_string(n) + ".png");
    if (!fs::exists(file, ec)) break;
  }
  PictureWriter writer(width, height);
  if (!writer.Write(list, file.string(), error)) return {};
  return file.string();
}

bool PictureWriter::Write(const eng::RenderList& list, const std::string& pngPath, std::string& error) {
  SDL_Surface* s = Draw(list);
  if (!s) {
    error = std::string("no software renderer: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(s, pngPath.c_str()) != 0) {
    error = std::string("cannot write it: ") + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
