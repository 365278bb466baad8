// Choosing and making a backend. The app fills BackendOptions from its command
// line; MakePlatform returns the headless backend when asked for it or when no
// display can be opened, the desktop window otherwise.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/platform.h"

namespace platform {

struct BackendOptions {
  bool headless = false;
  int width = 720, height = 1080;  // the picture (headless) or the first window size
  std::string prefsPath;           // empty: in memory (headless) or the user's data dir (window)
  bool prefsInMemory = false;      // the window too keeps them in memory (a --prefs that is not a file)
  std::vector<std::pair<double, std::string>> screenshots;  // game seconds, PNG path
  double screenshotEvery = 0;                               // seconds; 0 = off
  std::string screenshotDir;
  std::string picturesDir;  // where the camera's pictures go; empty: the user's pictures folder (none headless)
};

// The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures; empty when there is no home.
std::string DefaultPicturesDir();

// Never returns null. `note` says which backend was chosen and why, for the console;
// empty where there is no choice to report (the web has one backend, and a line on
// the browser's console costs the first frame milliseconds).
std::unique_ptr<eng::Platform> MakePlatform(const BackendOptions& opts, std::string& note);

// Frame pacing: true when the backend waits for the display itself (vsync).
bool PacesItself(const eng::Platform& p);

}  // namespace platform
