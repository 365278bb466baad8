// The game binary as a developer runs it: headless runs, traces, dumps, and
// clear failures for bad scene files and bad replays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/json_file.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

using scoop_test::ReadTrace;
using scoop_test::RunGame;
using scoop_test::RunResult;

// Each test starts the game binary through RunGame and judges it from outside, by its exit code,
// its error text and the trace or dump files it wrote. The fixture gives those files a folder that
// exists before the test body runs and is removed after it, so a path built from dir is good for
// one test only.
class Cli : public ::testing::Test {
 protected:
  Cli() {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("scoop-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~Cli() override { fs::remove_all(dir); }
  fs::path dir;
};

// The switch that turns the drop assist off, so exact drops stay testable.
TEST_F(Cli, HelpListsTheExactDropsSwitch) {
  RunResult r = RunGame("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("--exact-drops"), std::string::npos) << r.err;
}

TEST_F(Cli, HeadlessRunTracesTheSplashAndDumpsItsObjects) {
  fs::path trace = dir / "t.jsonl", dump = dir / "d.json";
  RunResult r = RunGame("--headless --max-seconds 2 --trace " + trace.string() + " --dump-at 1:" + dump.string());
  // Stops at a failed run, as the files read below may then not exist.
  ASSERT_EQ(r.code, 0) << r.err;
  auto lines = ReadTrace(trace);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["kind"], "scene");
  EXPECT_EQ(lines[0]["index"], 0);
  for (auto& l : lines) {
    EXPECT_TRUE(l.contains("t") && l.contains("frame") && l.contains("kind")) << l.dump();
  }
  auto d = eng::ReadJsonFile(dump);
  EXPECT_EQ(d["index"], 0);
  EXPECT_FALSE(d["objects"].empty());
  EXPECT_TRUE(d["objects"][0].contains("components"));
}

TEST_F(Cli, SceneFileCutShortStopsTheRunNamingTheFile) {
  // The test damages a scene file, so it works on a copy and points the game there through
  // SCOOP_ASSETS.
  fs::copy(fs::path(SCOOP_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  fs::path scene = dir / "assets" / "scenes" / "scene2.json";
  std::string text;
  {
    std::ifstream in(scene);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  // Opening with trunc empties the file, so the text had to be read before. The unnamed stream
  // closes at the end of this statement, which puts the half file on disk before the game starts.
  std::ofstream(scene, std::ios::trunc) << text.substr(0, text.size() / 2);
  RunResult r = RunGame("--headless --max-seconds 1 --start-scene scene2", "SCOOP_ASSETS=" + (dir / "assets").string());
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("scene2.json"), std::string::npos) << r.err;
}

TEST_F(Cli, BadReplayLineExitsWithTwoAndItsLineNumber) {
  fs::path replay = dir / "r.jsonl";
  std::ofstream(replay) << "{\"at\": 0.5, \"do\": \"tap\", \"object\": \"x\"}\n{\"at\": 1, \"do\": \"fly\"}\n";
  RunResult r = RunGame("--headless --max-seconds 1 --replay " + replay.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("r.jsonl:2: unknown action"), std::string::npos) << r.err;
}

TEST_F(Cli, UnknownOptionAndSceneAreRefused) {
  EXPECT_EQ(RunGame("--headless --wings").code, 2);
  RunResult r = RunGame("--headless --start-scene nowhere");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("no scene 'nowhere'"), std::string::npos) << r.err;
}

// A replay watched quicker is the same game: the same trace, frame for frame.
TEST_F(Cli, SpeedRunsMoreFramesPerShownFrameAndChangesNothingElse) {
  // 0 and 17 lie just outside the range; "4x" would pass a parser that stops at the first
  // non-digit.
  for (const char* bad : {"0", "17", "2.5", "fast", "4x"}) {
    RunResult r = RunGame(std::string("--headless --speed ") + bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.err.find("--speed needs a whole number from 1 to 16, got '" + std::string(bad) + "'"),
              std::string::npos)
        << r.err;
  }
  std::string replay = std::string(SCOOP_SOURCE_DIR) + "/tests/e2e/replays/fridge.jsonl";
  auto trace = [&](const std::string& speed) {
    fs::path t = dir / ("t" + speed + ".jsonl");
    RunResult r = RunGame("--headless --start-scene scene2 --max-seconds 6 --replay " + replay + " --speed " + speed +
                          " --trace " + t.string());
    EXPECT_EQ(r.code, 0) << r.err;
    return ReadTrace(t);
  };
  auto once = trace("1");
  // Two empty traces would also be equal, so the comparison below needs a run that recorded
  // something.
  EXPECT_GT(once.size(), 5u);
  EXPECT_EQ(trace("3"), once);
}

}  // namespace
