/*
 * Runs the game without a window and turns frames into PNG files on request. Present compares game
 * time with two schedules, a sorted list of single pictures and a fixed period, and hands what is
 * due to WritePicture. The three preference functions share one memory-or-file test, so they agree
 * on where the blob lives.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/world.h"
#include "engine/services/pref_file.h"

#ifdef SCOOP_HAVE_SDL
#include "platform/sdl/picture.h"
#endif

namespace platform {

namespace {
// Same tolerance as the app's dumps: 150 frames of 1/60 s add up to a hair under 2.5.
constexpr double kTimeSlack = 1e-6;

double Now() { return eng::World::TryCurrent() ? eng::GameTime() : 0; }
}  // namespace

HeadlessPlatform::HeadlessPlatform(const BackendOptions& opts) : opts_(opts) {
  // Present walks this list with one index, so it must be in time order. The stable sort keeps
  // requests for the same time in the order given.
  std::stable_sort(opts_.screenshots.begin(), opts_.screenshots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

HeadlessPlatform::~HeadlessPlatform() {
  // nextShot_ moves only when Present tries a picture, so the entries from there on were never
  // tried.
  for (size_t i = nextShot_; i < opts_.screenshots.size(); ++i)
    std::cerr << "scoop: no picture " << opts_.screenshots[i].second << ": the run ended before "
              << opts_.screenshots[i].first << " s or nothing was drawn by then\n";
}

void HeadlessPlatform::Present(const eng::RenderList& list) {
  double now = Now() + kTimeSlack;
  bool due = nextShot_ < opts_.screenshots.size() && opts_.screenshots[nextShot_].first <= now;
  bool everyDue = opts_.screenshotEvery > 0 && double(nextEvery_) * opts_.screenshotEvery <= now;
  if (!due && !everyDue) return;
  // One frame can serve several requests: those for 1.00 and 1.01 s both get the frame at 1.02 s,
  // each in its own file.
  while (nextShot_ < opts_.screenshots.size() && opts_.screenshots[nextShot_].first <= now)
    WritePicture(list, opts_.screenshots[nextShot_++].second);
  if (everyDue) {
    char name[32];
    // The name takes the number that fell due, not the latest one. With a period of 0.01 s and
    // number 1 due, a frame at 0.05 s writes shot-00001.png and the next number is 6.
    std::snprintf(name, sizeof name, "shot-%05ld.png", nextEvery_);
    std::error_code ec;
    // With an error code this does not throw when the folder cannot be made; the write below is
    // tried all the same.
    std::filesystem::create_directories(opts_.screenshotDir, ec);
    WritePicture(list, (std::filesystem::path(opts_.screenshotDir) / name).string());
    // One picture per frame at most: a period shorter than a frame skips numbers.
    nextEvery_ = long(std::floor(now / opts_.screenshotEvery)) + 1;
  }
}

void HeadlessPlatform::WritePicture(const eng::RenderList& list, const std::string& file) {
#ifdef SCOOP_HAVE_SDL
  // Made at the first picture, so a run without pictures never builds a writer.
  if (!pictures_) pictures_ = std::make_unique<PictureWriter>(opts_.width, opts_.height);
  std::string error;
  if (pictures_->Write(list, file, error))
    written_.push_back(file);
  else
    std::cerr << "scoop: picture " << file << ": " << error << "\n";
#else
  (void)list;
  std::cerr << "scoop: no picture " << file << ": this build has no SDL2_image\n";
#endif
}

std::optional<std::string> HeadlessPlatform::ReadPrefs() {
  if (opts_.prefsPath.empty() || opts_.prefsInMemory) return memory_;
  return eng::PrefFile(opts_.prefsPath).Read();
}

bool HeadlessPlatform::WritePrefs(const std::string& blob) {
  if (opts_.prefsPath.empty() || opts_.prefsInMemory) {
    memory_ = blob;
    return true;
  }
  return eng::PrefFile(opts_.prefsPath).Write(blob);
}

std::string HeadlessPlatform::SetAsidePrefs() {
  if (opts_.prefsPath.empty() || opts_.prefsInMemory) {
    // After the reset ReadPrefs returns nullopt, as if nothing had been stored.
    memory_.reset();
    return "(memory)";
  }
  return eng::PrefFile(opts_.prefsPath).SetAside();
}

std::string HeadlessPlatform::SavePicture(const eng::RenderList& list, int width, int height) {
  if (opts_.picturesDir.empty()) return {};
#ifdef SCOOP_HAVE_SDL
  std::string error;
  std::string file = WritePictureInFolder(list, width, height, opts_.picturesDir, error);
  if (file.empty()) std::cerr << "scoop: the cone's picture was not kept: " << error << "\n";
  return file;
#else
  (void)list, (void)width, (void)height;
  return {};
#endif
}

bool HeadlessPlatform::OpenLink(const std::string& url) {
  links_.push_back(url);
  return true;
}

}  // namespace platform
