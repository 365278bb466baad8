// Every backend function with its contract. The three backends fill in:
//   headless  platform/headless/headless.cpp  (pictures: platform/sdl/picture.cpp)
//   desktop   platform/sdl/desktop.cpp        (drawing: platform/sdl/sdl_draw.cpp)
//   web       platform/web/web_platform.cpp   (the page: web/page.js)
// Shared by all: platform/view.h maps the render list to pixels (letterbox,
// sprite placement, clip rectangles), so all of them draw alike and agree
// with the camera about where a tap lands.
#include "platform/backend_template.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace platform {

namespace {

class TemplatePlatform : public eng::Platform {
 public:
  // A name for the console and for PacesItself ("headless" is the one that does not pace itself).
  const char* Name() const override { return "template"; }

  // Called once at the start of every frame: append this frame's pointer
  // events in order (pixels, origin at the BOTTOM left of the drawable area,
  // finger -1 for the mouse, 0, 1, ... for touches, lowest free number
  // first), count back-key presses and releases, and set width and height to
  // the drawable size.
  void PollInput(eng::InputFrame& in) override {
    Missing("PollInput");
    in.width = Width();
    in.height = Height();
  }

  // Draws the render list, in its order: clear colour inside the letterboxed
  // view (platform/view.h), dark bars outside it, each item's SVG rasterized
  // at the size it covers, tinted, clipped to the view and to its own clip,
  // the shine band as a light stripe inside the sprite. Headless draws only
  // when a picture is due.
  void Present(const eng::RenderList& list) override {
    (void)list;
    Missing("Present");
  }

  // Uploads new clips (only ever appended to the table), then applies the
  // frame's Start, Stop and SetVolume commands; every voice plays at its own
  // volume times the global volume, a non-looping voice ends with its clip.
  void UpdateAudio(const eng::AudioFrame& audio) override {
    (void)audio;
    Missing("UpdateAudio");
  }

  // The preference blob as last written, or nullopt when there is none yet.
  std::optional<std::string> ReadPrefs() override {
    Missing("ReadPrefs");
    return std::nullopt;
  }

  // Replaces the blob atomically (old or new, never half); false when it could
  // not be kept (the engine then keeps the values for this run and says so).
  bool WritePrefs(const std::string& blob) override {
    (void)blob;
    Missing("WritePrefs");
    return false;
  }

  // Moves an unreadable blob out of the way under another name and returns
  // that name for the log; the next ReadPrefs finds nothing.
  std::string SetAsidePrefs() override {
    Missing("SetAsidePrefs");
    return "(nowhere)";
  }

  // Opens an http(s) address (already checked by the engine) in the system's
  // browser, never through a shell; true when it was handed over.
  bool OpenLink(const std::string& url) override {
    (void)url;
    Missing("OpenLink");
    return false;
  }

  // The game asked to end; the engine ends the frame loop itself (when this
  // returns true), so a backend only does what its machine needs.
  bool Quit() override {
    Missing("Quit");
    return true;
  }

  // The drawable area in pixels, what PollInput reports.
  int Width() const override { return 720; }
  int Height() const override { return 1080; }

 private:
  void Missing(const char* function) {
    if (said_.insert(function).second) eng::Log(std::string("backend 'template': ") + function + " is not available");
  }
  std::set<std::string> said_;
};

}  // namespace

std::unique_ptr<eng::Platform> MakeTemplatePlatform() { return std::make_unique<TemplatePlatform>(); }

}  // namespace platform
