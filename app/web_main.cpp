// The web program: the same app as the native one, driven one frame per
// animation frame by the browser. The game's data is in the wasm file system
// under /assets; trace lines are handed to the page as they are written
// (window.scoopTrace), so a browser test reads them like a native trace file.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/trace.h"

// clang-format off
EM_JS(void, ScoopJsTrace, (const char* line), { ScoopPage.trace(UTF8ToString(line)); });
EM_JS(void, ScoopJsEnded, (int code), { ScoopPage.ended(code); });
EM_JS(void, ScoopJsStarted, (), { ScoopPage.started(); });
// clang-format on

namespace {

app::App* gApp = nullptr;
double gLast = 0;
size_t gTraced = 0;

void SendTrace() {
  const auto& lines = eng::Trace::Lines();
  for (; gTraced < lines.size(); ++gTraced) ScoopJsTrace(lines[gTraced].dump().c_str());
}

void Frame() {
  double now = emscripten_get_now();
  bool more = gApp->ShownFrame((now - gLast) / 1000.0);
  gLast = now;
  SendTrace();
  if (!more) {
    emscripten_cancel_main_loop();
    ScoopJsEnded(gApp->Finish());
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SCOOP_ASSETS", "/assets", 1);
  static app::App game;
  gApp = &game;
  int rc = game.Init(std::vector<std::string>(argv + 1, argv + argc));
  SendTrace();
  if (rc >= 0) {
    ScoopJsEnded(rc);
    return rc;
  }
  ScoopJsStarted();  // the page calls ScoopWebFirstFrame once the first scene's pictures are decoded
  return 0;
}

// The first frame as soon as its pictures are ready, not at the next animation
// frame; the time spent waiting for them is not game time.
extern "C" EMSCRIPTEN_KEEPALIVE void ScoopWebFirstFrame() {
  if (!gApp || gLast != 0) return;
  gLast = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, false);
  Frame();
}
