// The headless backend: no display, no audio device. Preferences live in a file
// when one is given, else in memory; links are recorded, never opened. Pictures
// of the render list are made by the screenshot support when it is built in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "platform/backend.h"

namespace platform {

class HeadlessPlatform : public eng::Platform {
 public:
  explicit HeadlessPlatform(const BackendOptions& opts);
  const char* Name() const override { return "headless"; }
  std::optional<std::string> ReadPrefs() override;
  bool WritePrefs(const std::string& blob) override;
  std::string SetAsidePrefs() override;
  bool OpenLink(const std::string& url) override;
  void Quit() override { quit_ = true; }
  int Width() const override { return opts_.width; }
  int Height() const override { return opts_.height; }

  const std::vector<std::string>& OpenedLinks() const { return links_; }
  bool QuitAsked() const { return quit_; }

 protected:
  BackendOptions opts_;

 private:
  std::optional<std::string> memory_;
  std::vector<std::string> links_;
  bool quit_ = false;
};

}  // namespace platform
