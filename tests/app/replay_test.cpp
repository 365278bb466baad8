// Replay files: every bad line names its line number; good lines drive the
// pointer through the same input path as the backends.
#include "app/replay.h"

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "support/run_game.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// text becomes the fourth line of a replay; message is what must follow the "r.jsonl:4: " prefix.
struct BadLine {
  const char* text;
  const char* message;
};

class ReplayErrors : public ::testing::TestWithParam<BadLine> {};

// Puts a good step, an empty line and a note ahead of the bad line, so the expected number 4 also
// shows that lines without a step are counted. The whole message is compared, so rewording an
// error in the parser means changing the table.
TEST_P(ReplayErrors, NameTheLine) {
  std::string text =
      std::string("{\"at\": 0, \"do\": \"key_down\", \"key\": \"back\"}\n\n# a note\n") + GetParam().text;
  try {
    app::ParseReplay(text, "r.jsonl");
    FAIL() << "accepted: " << GetParam().text;
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), std::string("r.jsonl:4: ") + GetParam().message);
  }
}

// The "scene" and "include" rows carry no "at" and are still faulted for their own field, so those
// two actions need no time, while a "press" without one is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayErrors,
    ::testing::Values(
        BadLine{"{\"at\": 1, \"do\": \"press\"", "not a JSON object"}, BadLine{"[1, 2]", "not a JSON object"},
        BadLine{"{\"do\": \"press\", \"x\": 0, \"y\": 0}", "\"at\" must be game seconds >= 0"},
        BadLine{"{\"at\": -1, \"do\": \"press\", \"x\": 0, \"y\": 0}", "\"at\" must be game seconds >= 0"},
        BadLine{"{\"at\": 1, \"do\": \"press\", \"x\": 0}", "\"y\" must be a number"},
        BadLine{"{\"at\": 1, \"do\": \"key_up\", \"key\": \"home\"}", "\"key\" must be \"back\""},
        BadLine{"{\"at\": 1, \"do\": \"tap\"}", "\"object\" must name an object"},
        BadLine{"{\"at\": 1, \"do\": \"drag\", \"object\": \"a\", \"to\": [1], \"seconds\": 1}",
                "\"to\" must name an object or be [x, y]"},
        BadLine{"{\"at\": 1, \"do\": \"drag\", \"object\": \"a\", \"to\": \"b\", \"seconds\": 0}",
                "\"seconds\" must be more than 0"},
        BadLine{"{\"at\": 1, \"do\": \"jump\"}",
                "unknown action \"jump\" (press, move, release, key_down, key_up, tap, drag, scene, include)"},
        BadLine{"{\"do\": \"scene\"}", "\"name\" must name a scene"},
        BadLine{"{\"do\": \"include\", \"file\": 3}", "\"file\" must name a replay file"}));

// Reduces steps to object names for comparing their order. A scene step gets a prefix, so scene2
// reads "scene scene2" and can't be taken for a tapped object.
std::vector<std::string> Order(const std::vector<app::ReplayStep>& steps) {
  std::vector<std::string> out;
  for (auto& s : steps) out.push_back(s.action == "scene" ? "scene " + s.object : s.object);
  return out;
}

// A scene's own replay is sorted by time inside its stretch, never across a "scene"
// line: the row plays each scene's steps after that scene has loaded.
TEST(ReplayStretches, SortWithinEachStretchAndIncludeRelativeToTheFile) {
  scoop_test::TempDir dir;
  std::filesystem::create_directories(dir / "r");
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before ReadReplay opens it.
  std::ofstream(dir / "r/fridge.jsonl") << R"({"at": 2, "do": "tap", "object": "late"})"
                                           "\n"
                                        << R"({"at": 0.5, "do": "tap", "object": "early"})"
                                           "\n";
  std::ofstream((dir / "r/row.jsonl")) << R"({"at": 3, "do": "tap", "object": "b"})"
                                          "\n"
                                       << R"({"at": 1, "do": "tap", "object": "a"})"
                                          "\n"
                                       << R"({"do": "scene", "name": "scene2"})"
                                          "\n"
                                       << R"({"do": "include", "file": "fridge.jsonl"})"
                                          "\n"
                                       << R"({"at": 1, "do": "tap", "object": "middle"})"
                                          "\n";
  auto steps = app::ReadReplay((dir / "r/row.jsonl").string());
  // Before the scene line, times 3 and 1 sort to a, b. After it, the included 2 and 0.5 merge with
  // the row's own 1, giving 0.5 early, 1 middle, 2 late.
  EXPECT_EQ(Order(steps), (std::vector<std::string>{"a", "b", "scene scene2", "early", "middle", "late"}));
  // Sorting moved this step ahead of "late", yet it keeps the place it was read from, the second
  // line of fridge.jsonl.
  EXPECT_EQ(steps[3].file, (dir / "r/fridge.jsonl").string());
  EXPECT_EQ(steps[3].line, 2);
}

TEST(ReplayStretches, AFileThatIncludesItselfStopsWithItsName) {
  scoop_test::TempDir dir;
  std::ofstream(dir / "loop.jsonl") << R"({"do": "include", "file": "loop.jsonl"})"
                                       "\n";
  try {
    app::ReadReplay((dir / "loop.jsonl").string());
    FAIL() << "accepted a file that includes itself";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("loop.jsonl:1: includes nest deeper than 8"), std::string::npos) << e.what();
  }
}

using ReplayPlay = scoop_test::WorldTest;

TEST_F(ReplayPlay, DragPressesMovesEveryFrameAndReleasesAtTheTarget) {
  SetScreenSize(720, 1080);
  Build(
      R"({"objects": [{"name": "cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
                        {"name": "cloth", "position": [-1, -1, 0]}]})");
  app::ReplayPlayer player(
      app::ParseReplay(R"({"at": 0.1, "do": "drag", "object": "cloth", "to": [1, 1], "seconds": 0.5})", "r.jsonl"));
  int downs = 0, ups = 0, held = 0;
  Vec2 last;
  for (int i = 0; i < 60; ++i) {
    // Feed gets the time the coming Step will reach, so that the input is in place before the
    // frame runs.
    player.Feed(GameTime() + scoop_test::kFrame);
    Step();
    downs += Input::MouseDown();
    ups += Input::MouseUp();
    held += Input::MouseHeld();
    // The mouse is in screen pixels, so the camera turns it back into world units to compare with
    // the target [1, 1]. The value that counts is the last frame's, well after the drag ends at
    // 0.1 + 0.5 = 0.6 seconds.
    last = Camera::Main().ScreenToWorld({Input::MousePosition().x, Input::MousePosition().y, 0}).XY();
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // Half a second is about 30 frames at 60 a second; 29 leaves one for rounding at the ends.
  EXPECT_GE(held, 29);
  EXPECT_NEAR(last.x, 1, 1e-3);
  EXPECT_NEAR(last.y, 1, 1e-3);
  EXPECT_TRUE(player.Done());
}

}  // namespace
