// The preference store: missing keys read 0, writes are atomic, and an
// unreadable file is kept aside while the game starts from defaults.
#include "engine/services/prefs.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/pref_file.h"
#include "platform/headless/headless.h"
#include "support/test_world.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Runs the preference store against a real file in a temporary folder, with a restart played by
// calling Start again. Start builds a fresh backend on the same path, installs it and makes Prefs
// reload, so what a test reads afterwards came from the disk. Tests that need a damaged file write
// it before Start.
class PrefStore : public scoop_test::WorldTest {
 protected:
  PrefStore() {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("scoop-prefs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    opts.prefsPath = (dir / "prefs.json").string();
  }
  ~PrefStore() override {
    // The members die after this body, so the engine has to let go of the backend first.
    SetPlatform(nullptr);
    fs::remove_all(dir);
  }
  void Start() {
    backend = std::make_unique<platform::HeadlessPlatform>(opts);
    SetPlatform(backend.get());
    Prefs::Reload();
  }
  std::string FileText() const {
    std::ifstream in(opts.prefsPath);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir;
  platform::BackendOptions opts;
  std::unique_ptr<platform::HeadlessPlatform> backend;
};

TEST_F(PrefStore, MissingKeyReadsZeroAndWritesSurviveARestart) {
  Start();
  EXPECT_EQ(Prefs::GetInt("sounds"), 0);
  Prefs::SetInt("sounds", 1);
  Prefs::SetInt("escbtn", 1);
  Start();  // a new run reads the file again
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
  EXPECT_EQ(Prefs::GetInt("escbtn"), 1);
  auto prefs = Trace::Of("pref");
  // Two writes give two records; the reads and the reload add none.
  ASSERT_EQ(prefs.size(), 2u);
  EXPECT_EQ(prefs[0]["key"], "sounds");
  EXPECT_EQ(prefs[0]["value"], 1);
}

TEST_F(PrefStore, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
  Start();
  Prefs::SetInt("RateUs", 1);
  Prefs::SetInt("ratecount", 4);
  // The second save must carry the first key along, since it replaces the whole file.
  EXPECT_EQ(eng::Json::parse(FileText()), (eng::Json{{"RateUs", 1}, {"ratecount", 4}}));
  EXPECT_FALSE(fs::exists(opts.prefsPath + ".tmp"));
}

TEST_F(PrefStore, InterruptedWriteLeavesTheOldFile) {
  Start();
  Prefs::SetInt("sounds", 1);
  // A crash between writing the temporary and renaming it leaves the temporary behind.
  std::ofstream(opts.prefsPath + ".tmp") << R"({"sounds": 0, "half)";
  Start();
  // The leftover says 0 and the real file 1, so reading 1 shows which was used.
  EXPECT_EQ(Prefs::GetInt("sounds"), 1);
}

TEST_F(PrefStore, UnreadableFileIsSetAsideAndTheGameStartsFromDefaults) {
  std::ofstream(opts.prefsPath) << "{not json";
  Start();
  EXPECT_EQ(Prefs::GetInt("sounds"), 0);
  EXPECT_TRUE(LogHas("preferences unreadable"));
  EXPECT_TRUE(fs::exists(opts.prefsPath + ".unreadable-1"));
  // The bad file is moved, not copied; the next SetInt creates a new one.
  EXPECT_FALSE(fs::exists(opts.prefsPath));
  Prefs::SetInt("sounds", 1);
  EXPECT_EQ(eng::Json::parse(FileText())["sounds"], 1);
}

// Valid JSON is not enough: a string where a number belongs sends the file the same way as broken
// text.
TEST_F(PrefStore, NonIntegerValueCountsAsUnreadable) {
  std::ofstream(opts.prefsPath) << R"({"sounds": "loud"})";
  Start();
  EXPECT_EQ(Prefs::GetInt("sounds"), 0);
  EXPECT_TRUE(fs::exists(opts.prefsPath + ".unreadable-1"));
}

TEST(PrefFileWrite, FailsCleanlyWhenTheFolderCannotBeMade) {
  // Folders can't be created under /proc, not even by root, so Write has to report false.
  PrefFile f("/proc/no-such-place/prefs.json");
  EXPECT_FALSE(f.Write("{}"));
}

}  // namespace
