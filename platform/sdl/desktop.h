// The desktop backend: an SDL2 window in portrait 2:3, resizable, with the
// view letterboxed inside; the GPU renderer where there is one (smooth
// scaling), the software one otherwise. Mouse and touch (SDL finger events as
// fingers 0, 1, ...), Escape or the Android back key as the back key, sound
// through an SDL audio callback mixing the engine's voices, preferences in a
// file (the user's data directory unless --prefs), links through xdg-open
// without a shell, and closing the window quits the game.
#pragma once

#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "platform/backend.h"
#include "platform/mixer.h"

namespace platform {

class SdlDrawer;

class SdlPlatform : public eng::Platform {
 public:
  explicit SdlPlatform(const BackendOptions& opts);
  ~SdlPlatform() override;
  // Opens the window, its renderer and (when it can) the sound card.
  bool Open(std::string& error);

  const char* Name() const override { return "sdl"; }
  void PollInput(eng::InputFrame& in) override;
  void Present(const eng::RenderList& list) override;
  void UpdateAudio(const eng::AudioFrame& audio) override;
  std::optional<std::string> ReadPrefs() override;
  bool WritePrefs(const std::string& blob) override;
  std::string SetAsidePrefs() override;
  bool OpenLink(const std::string& url) override;
  std::string SavePicture(const eng::RenderList& list, int width, int height) override;
  bool Quit() override { return true; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  void OpenAudio();
  eng::Vec2 WindowToPixels(float x, float y) const;
  int FingerNumber(SDL_FingerID id, bool down);
  static void AudioCallback(void* self, Uint8* stream, int bytes);

  BackendOptions opts_;
  std::string prefsPath_;
  std::optional<std::string> memory_;  // the preferences when they are kept in memory
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  int width_ = 0, height_ = 0;  // drawable pixels
  std::map<SDL_FingerID, int> fingers_;
  SDL_AudioDeviceID audio_ = 0;
  VoiceMixer mixer_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool firstFrameShown_ = false;
};

}  // namespace platform
