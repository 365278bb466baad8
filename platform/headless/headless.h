// The headless backend: no display, no audio device. Preferences live in a file
// when one is given, else in memory; links are recorded, never opened.
//
// Pictures: Present draws the render list into a PNG only when one is due
// (--screenshot-at SECONDS:FILE, or --screenshot-every SECONDS into
// --screenshot-dir as shot-00000.png, shot-00001.png, ... for 0, S, 2S, ...
// seconds), so runs without pictures cost nothing per frame. A picture is of
// the first frame whose game time reaches the asked time. Pictures need
// SDL2_image (SCOOP_HAVE_SDL); a build without it says so once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "platform/backend.h"

namespace platform {

class PictureWriter;

class HeadlessPlatform : public eng::Platform {
 public:
  explicit HeadlessPlatform(const BackendOptions& opts);
  ~HeadlessPlatform() override;
  const char* Name() const override { return "headless"; }
  void Present(const eng::RenderList& list) override;
  std::optional<std::string> ReadPrefs() override;
  bool WritePrefs(const std::string& blob) override;
  std::string SetAsidePrefs() override;
  bool OpenLink(const std::string& url) override;
  bool Quit() override {
    quit_ = true;
    return true;
  }
  // Into --pictures-dir only: a headless run keeps no picture anywhere else.
  std::string SavePicture(const eng::RenderList& list, int width, int height) override;
  int Width() const override { return opts_.width; }
  int Height() const override { return opts_.height; }

  const std::vector<std::string>& OpenedLinks() const { return links_; }
  bool QuitAsked() const { return quit_; }
  const std::vector<std::string>& PicturesWritten() const { return written_; }

 protected:
  BackendOptions opts_;

 private:
  void WritePicture(const eng::RenderList& list, const std::string& file);
  std::optional<std::string> memory_;
  std::vector<std::string> links_;
  bool quit_ = false;
  size_t nextShot_ = 0;  // in opts_.screenshots, sorted by time
  long nextEvery_ = 0;   // the next --screenshot-every picture's number
  std::vector<std::string> written_;
  std::unique_ptr<PictureWriter> pictures_;
};

}  // namespace platform
