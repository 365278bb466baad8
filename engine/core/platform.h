// The contract between the engine and a backend (headless, SDL desktop, web).
// The engine never includes a platform header: it calls these functions only.
// Every function has a safe default here, so a backend that forgets one is
// quiet-but-working; backends override what their machine can do.
#pragma once

#include <optional>
#include <string>

namespace eng {

// The game's view, width / height (2 to 3, a phone held upright): cameras,
// the render list, the overlays and the backends' letterbox all take it from here.
inline constexpr float kGameAspect = 0.6666667f;

struct InputFrame;  // engine/input: pointer, touches and keys of one frame
struct RenderList;  // engine/media: what to draw this frame, in order
struct AudioFrame;  // engine/media: the voices to play this frame

class Platform {
 public:
  virtual ~Platform() = default;
  virtual const char* Name() const { return "none"; }
  // Fills this frame's input; called once at the start of every frame.
  virtual void PollInput(InputFrame& in) { (void)in; }
  // Draws the frame's render list.
  virtual void Present(const RenderList& list) { (void)list; }
  // Starts, stops and mixes voices under the global volume.
  virtual void UpdateAudio(const AudioFrame& audio) { (void)audio; }
  // The preference blob: nullopt when there is none yet; Write is atomic.
  virtual std::optional<std::string> ReadPrefs() { return std::nullopt; }
  virtual bool WritePrefs(const std::string& blob) {
    (void)blob;
    return true;
  }
  // Keeps an unreadable blob under another name; returns where (for the log).
  virtual std::string SetAsidePrefs() { return {}; }
  // Opens an http(s) address in the system's browser, never through a shell.
  virtual bool OpenLink(const std::string& url) {
    (void)url;
    return false;
  }
  // The game asks to end. True: the frame loop ends this frame. A backend that
  // cannot end (a web page) returns false and shows its own calm goodbye
  // instead, and the game goes on beneath it.
  virtual bool Quit() { return true; }
  // Keeps a picture the player asked for (the final scene's camera): the list
  // drawn at width x height as a PNG in the user's pictures folder, or handed to
  // the browser as a download. Returns where it went; empty when it was not kept.
  virtual std::string SavePicture(const RenderList& list, int width, int height) {
    (void)list, (void)width, (void)height;
    return {};
  }
  // Pixel size of the drawable area (window, page, or headless picture).
  virtual int Width() const { return 720; }
  virtual int Height() const { return 1080; }
};

// The backend in use; a do-nothing one until the app or a test installs another.
Platform& CurrentPlatform();
void SetPlatform(Platform* p);  // nullptr restores the do-nothing backend

}  // namespace eng
