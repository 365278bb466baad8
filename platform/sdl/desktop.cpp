/*
 * Runs the game in an SDL window. MakeSdlPlatform builds the object and calls Open, which must
 * succeed before the frame functions are used, as they need the window and renderer. PollInput
 * turns SDL events into pointer events in drawable pixels and refreshes the size that Present
 * draws at. UpdateAudio feeds the mixer, which SDL's audio thread reads through AudioCallback.
 */
#include "platform/sdl/desktop.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/media/audio_frame.h"
#include "engine/media/render_list.h"
#include "engine/services/app_services.h"
#include "engine/services/pref_file.h"
#include "platform/sdl/picture.h"
#include "platform/sdl/sdl_draw.h"

namespace platform {

namespace {
// When the program started, for the time to the first frame.
const auto kStarted = std::chrono::steady_clock::now();
// One frame at 60 a second: 1,000,000 / 60 is about 16,667 microseconds.
constexpr auto kFrame = std::chrono::microseconds(16667);
}  // namespace

std::unique_ptr<eng::Platform> MakeSdlPlatform(const BackendOptions& opts, std::string& error) {
  auto p = std::make_unique<SdlPlatform>(opts);
  // On failure p is destroyed here, and its destructor releases whatever Open had made so far.
  if (!p->Open(error)) return nullptr;
  return p;
}

SdlPlatform::SdlPlatform(const BackendOptions& opts)
    : opts_(opts), prefsPath_(opts.prefsPath.empty() ? eng::PrefFile::DefaultPath() : opts.prefsPath) {}

SdlPlatform::~SdlPlatform() {
  // The order matters: the audio device goes first because its callback uses mixer_, and the
  // drawer goes before the renderer it was built on. Left to the member destructors, the drawer
  // would outlive both the renderer and SDL.
  if (audio_) SDL_CloseAudioDevice(audio_);
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlPlatform::Open(std::string& error) {
  // Touches stay touches and the mouse stays the mouse: no events made up from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Audio is left out here and started in OpenAudio, so a machine without sound still gets its
  // window.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  // The asked size, made smaller (still 2:3) when the screen cannot hold it.
  int w = opts_.width, h = opts_.height;
  SDL_Rect usable;
  // Keeps 40 pixels of height free. With 850 usable, 720x1080 is scaled by 810 / 1080 = 0.75 to
  // 540x810, provided the width fits.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && (h > usable.h - 40 || w > usable.w)) {
    float k = std::min(float(usable.h - 40) / float(h), float(usable.w) / float(w));
    w = std::max(160, int(float(w) * k));
    h = std::max(240, int(float(h) * k));
  }
  window_ = SDL_CreateWindow("Scoop Kitchen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 160, 240);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  // On a high-DPI screen the drawable area can have more pixels than the window's own size, so the
  // renderer is asked instead of using w and h.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  drawer_ = std::make_unique<SdlDrawer>(renderer_);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    std::cerr << "scoop: drawing with SDL's " << info.name << " renderer\n";
  OpenAudio();
  lastFrame_ = std::chrono::steady_clock::now();
  return true;
}

void SdlPlatform::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "scoop: no sound: " << SDL_GetError() << "\n";
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = eng::kAudioRate;
  // Format and channel count must match what Mix writes, since the callback casts the raw buffer
  // to mono floats.
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  // At 44.1 kHz, 1024 samples last about 23 ms.
  want.samples = 1024;
  want.callback = &SdlPlatform::AudioCallback;
  want.userdata = this;
  // No changes allowed: SDL converts our mono 44.1 kHz floats to whatever the card takes.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio_) {
    std::cerr << "scoop: no sound: " << SDL_GetError() << "\n";
    return;
  }
  // SDL opens a device paused; the callback runs only from here on.
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlPlatform::AudioCallback(void* self, Uint8* stream, int bytes) {
  // The length comes in bytes: 4096 of them are 1024 mono samples.
  static_cast<SdlPlatform*>(self)->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

void SdlPlatform::UpdateAudio(const eng::AudioFrame& audio) {
  // Without a device nothing calls Mix, so started voices would pile up and never finish.
  if (audio_) mixer_.Apply(audio);
}

eng::Vec2 SdlPlatform::WindowToPixels(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Scales to drawable pixels and turns y upwards. In a 720x1080 window with a 1440x2160 drawable,
  // (100, 200) becomes (200, 1760).
  float kx = float(width_) / float(std::max(ww, 1)), ky = float(height_) / float(std::max(wh, 1));
  return {x * kx, float(height_) - y * ky};
}

int SdlPlatform::FingerNumber(SDL_FingerID id, bool down) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  // A motion or release of a finger whose press was not seen; PollInput drops it. The value cannot
  // be -1, which stands for the mouse.
  if (!down) return -2;
  // The lowest number no finger holds, so a phone's first finger is always 0.
  int n = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == n; })) ++n;
  fingers_[id] = n;
  return n;
}

void SdlPlatform::PollInput(eng::InputFrame& in) {
  // Holds the loop to the display's pace when the renderer does not wait for it.
  auto now = std::chrono::steady_clock::now();
  // After 10 ms of work this sleeps about 6.7 ms. lastFrame_ is read again afterwards, so the next
  // frame is measured from the end of the sleep.
  if (now - lastFrame_ < kFrame) std::this_thread::sleep_for(kFrame - (now - lastFrame_));
  lastFrame_ = std::chrono::steady_clock::now();

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: eng::Quit(); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes from touches are skipped, or one tap would arrive twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        in.events.push_back({e.type == SDL_MOUSEBUTTONDOWN ? eng::PointerEvent::Down : eng::PointerEvent::Up,
                             WindowToPixels(float(e.button.x), float(e.button.y)), -1});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        in.events.push_back({eng::PointerEvent::Move, WindowToPixels(float(e.motion.x), float(e.motion.y)), -1});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int n = FingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (n < 0) break;
        // Finger positions run from 0 to 1 with y downwards: 0.25 in an area 1080 high becomes 810
        // from the bottom.
        eng::Vec2 pos{e.tfinger.x * float(width_), (1 - e.tfinger.y) * float(height_)};
        auto kind = e.type == SDL_FINGERDOWN ? eng::PointerEvent::Down
                    : e.type == SDL_FINGERUP ? eng::PointerEvent::Up
                                             : eng::PointerEvent::Move;
        in.events.push_back({kind, pos, n});
        // The number is freed only once its release is queued; the next finger down may then take
        // it.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats from a held key are dropped, so one long press counts as one backDown.
        if (e.key.repeat || (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK)) break;
        (e.type == SDL_KEYDOWN ? in.backDown : in.backUp)++;
        break;
      default: break;
    }
  }
  // Read after the event loop, so a resize seen there already reaches the engine and Present in
  // this frame.
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  in.width = width_;
  in.height = height_;
}

void SdlPlatform::Present(const eng::RenderList& list) {
  drawer_->Draw(list, width_, height_);
  SDL_RenderPresent(renderer_);
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStarted);
    std::cerr << "scoop: first frame shown " << ms.count() << " ms after start\n";
  }
}

std::string SdlPlatform::SavePicture(const eng::RenderList& list, int width, int height) {
  std::string folder = opts_.picturesDir.empty() ? DefaultPicturesDir() : opts_.picturesDir;
  // Empty when neither a folder option nor a home is set; the caller gets an empty name.
  if (folder.empty()) return {};
  std::string error;
  std::string file = WritePictureInFolder(list, width, height, folder, error);
  if (file.empty()) eng::Log("the cone's picture was not kept: " + error);
  return file;
}

std::optional<std::string> SdlPlatform::ReadPrefs() {
  // All three preference functions must make the same choice, or a write would go where no read
  // looks. An empty path option means the default file here, not memory.
  return opts_.prefsInMemory ? memory_ : eng::PrefFile(prefsPath_).Read();
}
bool SdlPlatform::WritePrefs(const std::string& blob) {
  if (opts_.prefsInMemory) return memory_ = blob, true;
  return eng::PrefFile(prefsPath_).Write(blob);
}
std::string SdlPlatform::SetAsidePrefs() {
  if (opts_.prefsInMemory) return memory_.reset(), "(memory)";
  return eng::PrefFile(prefsPath_).SetAside();
}

bool SdlPlatform::OpenLink(const std::string& url) {
  // Twice forked: the opener is adopted by init, so no child is left to reap,
  // and the URL is one argument to execvp, never a shell's command line.
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      // A session of its own detaches the opener from the game's terminal.
      setsid();
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp(argv[0], argv);
      // Reached only when execvp fails. The children use _exit because exit would run the game's
      // exit handlers and flush its copied buffers again.
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  // Only the first child is waited for, and it exits right after its fork, so a slow browser does
  // not hold up the frame.
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
