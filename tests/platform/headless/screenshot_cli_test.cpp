// The game binary writes the picture asked for on its command line, at the
// asked size: options, frame loop, render list and headless backend together.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's header (big-endian, after the 16-byte signature and chunk head).
bool PngSize(const fs::path& p, int& w, int& h) {
  std::ifstream in(p, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), sizeof b) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return true;
}

TEST(HeadlessCli, ScreenshotAtWritesAPictureOfTheAskedSize) {
  fs::path dir = fs::temp_directory_path() / ("scoop-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string cmd = std::string(SCOOP_BIN) +
                    " --headless --max-seconds 0.5 --size 90x135 --screenshot-at 0.25:" + (dir / "a.png").string() +
                    " --screenshot-at 2:" + (dir / "never.png").string() + " 2>" + (dir / "err.txt").string();
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  int w = 0, h = 0;
  EXPECT_TRUE(PngSize(dir / "a.png", w, h));
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 135);
  // A picture past the end of the run is not silently lost.
  std::ifstream err(dir / "err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("no picture " + (dir / "never.png").string()), std::string::npos) << text;
  fs::remove_all(dir);
}

}  // namespace
