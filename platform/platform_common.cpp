// Picks the backend: headless when asked or when there is no display.
#include <cstdlib>

#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace platform {

#ifdef SCOOP_HAVE_SDL
// Defined in platform/sdl/desktop.cpp, so this file needs no SDL header. Null means failure, with
// the reason in error.
std::unique_ptr<eng::Platform> MakeSdlPlatform(const BackendOptions& opts, std::string& error);
#endif

std::unique_ptr<eng::Platform> MakePlatform(const BackendOptions& opts, std::string& note) {
  if (opts.headless) {
    note = "headless: no window, no audio device";
    return std::make_unique<HeadlessPlatform>(opts);
  }
#ifdef SCOOP_HAVE_SDL
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display; either one is enough to try the window.
  if ((display && *display) || (wayland && *wayland)) {
    std::string error;
    // A failed window does not end the run: the reason goes into the note and the headless backend
    // takes over.
    if (auto p = MakeSdlPlatform(opts, error)) {
      note = "desktop window";
      return p;
    }
    note = "headless: the window could not open (" + error + ")";
    return std::make_unique<HeadlessPlatform>(opts);
  }
  note = "headless: no display found (DISPLAY is not set)";
#else
  note = "headless: this build has no desktop backend";
#endif
  return std::make_unique<HeadlessPlatform>(opts);
}

// Goes by name alone. The SDL backend counts as pacing itself because PollInput sleeps when the
// renderer does not wait.
bool PacesItself(const eng::Platform& p) { return std::string(p.Name()) != "headless"; }

}  // namespace platform

namespace platform {

std::string DefaultPicturesDir() {
  const char* xdg = std::getenv("XDG_PICTURES_DIR");
  // An empty value is passed over like an unset one.
  if (xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/Pictures";
  return {};
}

}  // namespace platform
