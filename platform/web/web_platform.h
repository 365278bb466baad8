// The web backend: the page's canvas, pointer events, WebAudio, localStorage
// and the browser's history, reached through the few EM_JS functions in
// web_platform.cpp, which call the page's own script (web/page.js, the
// ScoopPage object). No SDL and no Emscripten ports.
//
// - Drawing: each frame's render list goes to the page as one packed float
//   buffer; the page draws it with Canvas 2D, sprites being the SVGs of the
//   game's pack (web_files.cpp), decoded once and rasterized into bitmaps.
// - Input: the page turns pointer events into pixels of the canvas (origin at
//   the bottom left) and hands them to ScoopWebPointer between frames.
// - Sound: clips are uploaded once each as AudioBuffers; voices start only
//   after the first touch has unlocked WebAudio (loops wait for it, one-shots
//   before it are dropped, as a player could not have heard them).
// - Preferences: localStorage; a browser that refuses storage leaves the game
//   on the values it has in memory.
// - Links: a new tab that cannot reach the game's page (noopener, noreferrer).
// - Back key: the browser's back action, where history.pushState lets us catch it.
// - Quit: a page cannot quit, so the page shows a goodbye; its tap loads the menu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/input/input.h"
#include "platform/backend.h"

namespace platform {

class WebPlatform : public eng::Platform {
 public:
  explicit WebPlatform(const BackendOptions& opts) : opts_(opts) {}
  const char* Name() const override { return "web"; }
  void PollInput(eng::InputFrame& in) override;
  void Present(const eng::RenderList& list) override;
  void UpdateAudio(const eng::AudioFrame& audio) override;
  std::optional<std::string> ReadPrefs() override;
  bool WritePrefs(const std::string& blob) override;
  std::string SetAsidePrefs() override;
  bool OpenLink(const std::string& url) override;
  // A download of the picture (or the phone's share sheet where the browser offers one).
  std::string SavePicture(const eng::RenderList& list, int width, int height) override;
  // A page cannot quit: it shows a calm goodbye that a tap takes back to the menu.
  bool Quit() override;
  int Width() const override;
  int Height() const override;

  // From the page, between frames.
  void Pointer(eng::PointerEvent e) { pending_.push_back(e); }
  void Back() { ++backs_; }
  void ComeBack() { comeBack_ = true; }  // the goodbye was tapped

 private:
  // The render list as the page's float buffer for a target of width x height pixels.
  void Pack(const eng::RenderList& list, int width, int height);
  BackendOptions opts_;
  std::vector<eng::PointerEvent> pending_;
  int backs_ = 0;
  bool comeBack_ = false;
  bool touched_ = false;
  bool spritesSent_ = false;
  bool firstFrame_ = true;
  size_t clipsSent_ = 0;
  std::vector<float> draw_;
  std::vector<float> voices_;
  std::optional<std::string> memory_;  // the blob, when the browser will not store it
};

}  // namespace platform
