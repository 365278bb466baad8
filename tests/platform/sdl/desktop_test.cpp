// The desktop backend under SDL's dummy video and audio drivers: SDL events in,
// the engine's input frame out, and links handed to the opener as one argument.
#include "platform/sdl/desktop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"

namespace fs = std::filesystem;

namespace {

// Runs the SDL backend with no display or sound card. The fixture opens a 360 x 540 window with
// its prefs path in a temporary directory; tests queue SDL events, let one PollInput consume them,
// and check the resulting InputFrame or the trace. The link test instead puts its own script first
// on PATH and reads back the arguments it received.
class Desktop : public ::testing::Test {
 protected:
  // SDL picks its drivers from the environment when it initializes, so both variables are set
  // before Open.
  Desktop() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::SetLogQuiet(true);
    // The quit test counts trace entries exactly, so leftovers from an earlier test would break
    // it.
    eng::Trace::Clear();
    dir = fs::temp_directory_path() / ("scoop-desktop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    opts.width = 360;
    opts.height = 540;
    opts.prefsPath = (dir / "prefs.json").string();
    platform = std::make_unique<platform::SdlPlatform>(opts);
    std::string error;
    opened = platform->Open(error);
    EXPECT_TRUE(opened) << error;
  }
  ~Desktop() override {
    // Destroyed here, while the directory of its prefs path still exists; left to member
    // destruction, it would outlive that directory.
    platform.reset();
    fs::remove_all(dir);
  }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
  }

  fs::path dir;
  platform::BackendOptions opts;
  std::unique_ptr<platform::SdlPlatform> platform;
  // A flag, because ASSERT macros cannot be used in a constructor; each test checks it before
  // touching the platform.
  bool opened = false;
};

TEST_F(Desktop, EventsBecomeTheInputFrameInDrawablePixelsFromTheBottom) {
  ASSERT_TRUE(opened);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));  // made up from a touch: not the mouse
  Push(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
  Push(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f));
  Push(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
  Push(Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));  // takes the free number 0 again
  Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  Push(Key(SDL_KEYDOWN, SDLK_a));
  eng::InputFrame in;
  platform->PollInput(in);
  EXPECT_EQ(in.width, 360);
  EXPECT_EQ(in.height, 540);
  // Mouse y counts from the top, so 40 becomes 540 - 40 = 500. Finger positions are fractions of
  // the window: 0.25 * 360 = 90 across, 540 - 0.75 * 540 = 135 up. The mouse has finger -1.
  struct Want {
    eng::PointerEvent::Kind kind;
    float x, y;
    int finger;
  } want[] = {{eng::PointerEvent::Down, 100, 500, -1},
              {eng::PointerEvent::Down, 90, 135, 0},
              {eng::PointerEvent::Down, 180, 270, 1},
              {eng::PointerEvent::Up, 90, 135, 0},
              {eng::PointerEvent::Down, 180, 270, 0}};
  ASSERT_EQ(in.events.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(in.events[i].kind, want[i].kind) << i;
    EXPECT_FLOAT_EQ(in.events[i].pos.x, want[i].x) << i;
    EXPECT_FLOAT_EQ(in.events[i].pos.y, want[i].y) << i;
    EXPECT_EQ(in.events[i].finger, want[i].finger) << i;
  }
  EXPECT_EQ(in.backDown, 1);
  EXPECT_EQ(in.backUp, 1);
}

TEST_F(Desktop, ClosingTheWindowQuitsThroughTheEngine) {
  ASSERT_TRUE(opened);
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  eng::InputFrame in;
  platform->PollInput(in);
  EXPECT_EQ(eng::Trace::Of("quit").size(), 1u);
}

TEST_F(Desktop, LinkReachesTheOpenerAsOneArgumentWithoutAShell) {
  ASSERT_TRUE(opened);
  fs::path bin = dir / "bin", got = dir / "got.txt";
  fs::create_directories(bin);
  {
    std::ofstream s(bin / "xdg-open");
    // Writes the argument count and the first argument under a temporary name, then renames it, so
    // the wait below cannot find a half-written file.
    s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << got.string() << ".tmp' && mv '" << got.string() << ".tmp' '"
      << got.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  // Splitting at the space would change the argument count; a shell would also run the touch after
  // the semicolon and create the file checked for at the end.
  const std::string url = "https://example.com/a b;touch " + (dir / "pwned").string() + "&x=$(id)";
  EXPECT_TRUE(platform->OpenLink(url));
  ::setenv("PATH", oldPath.c_str(), 1);
  // The opener runs on its own; wait for it (bounded), then read what it got.
  for (int i = 0; i < 500 && !fs::exists(got); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // If the script never ran, the wait gives up after 500 * 10 ms, about 5 s, and the empty text
  // fails the comparison.
  std::ifstream in(got);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "1|" + url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

}  // namespace
