// The binary meets hostile surroundings: a settings file it cannot read, and a
// --prefs that is not a file. It stops with a clear line, or runs on without
// touching what it was pointed at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

using scoop_test::RunGame;
using scoop_test::RunResult;

// The game's assets seen through links, with a settings file of the test's own.
fs::path AssetsWithSettings(const scoop_test::TempDir& dir, const std::string& settings) {
  fs::path assets = dir / "assets";
  fs::create_directories(assets);
  for (auto& e : fs::directory_iterator(fs::path(SCOOP_SOURCE_DIR) / "assets"))
    if (e.path().filename() != "settings.json") fs::create_symlink(e.path(), assets / e.path().filename());
  std::ofstream(assets / "settings.json", std::ios::binary) << settings;
  return assets;
}

TEST(HostileStart, SettingsThatCannotBeReadStopTheStartWithExitThreeAndTheirName) {
  const std::string cases[] = {"{\"appId\": \"com.\xff\"}", "{\"appId\": ", "[1, 2]"};
  for (const std::string& settings : cases) {
    SCOPED_TRACE(settings);
    scoop_test::TempDir dir;
    fs::path assets = AssetsWithSettings(dir, settings);
    RunResult r = RunGame("--headless --max-seconds 1", "SCOOP_ASSETS=" + assets.string());
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find((assets / "settings.json").string() + ": "), std::string::npos) << r.err;
  }
}

TEST(HostileStart, PrefsThatAreNotARegularFileAreRefusedAndLeftAlone) {
  scoop_test::TempDir dir;
  fs::path folder = dir / "prefs-folder", fifo = dir / "prefs-fifo";
  fs::create_directories(folder);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& p : {folder, fifo, fs::path("/dev/zero")}) {
    SCOPED_TRACE(p.string());
    // The splash stores "sounds" at once: a write the refused path must not see.
    RunResult r = RunGame("--headless --max-seconds 1 --prefs " + p.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("--prefs '" + p.string() + "' is"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("preferences are kept in memory for this run"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(std::distance(fs::directory_iterator(*dir), fs::directory_iterator()), 2);  // nothing set aside

  fs::path missing = dir / "new" / "prefs.json";  // a missing file is made
  RunResult r = RunGame("--headless --max-seconds 1 --prefs " + missing.string());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(missing));
}

}  // namespace
