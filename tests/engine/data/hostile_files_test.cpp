// Hostile and broken files: each is refused with one error that names the file,
// the object and the field, and none of them crashes, blocks or throws anything
// else. Every case here once crashed or named nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/data/json_file.h"
#include "engine/media/sprite.h"
#include "engine/services/app_services.h"
#include "support/run_game.h"
#include "support/temp_scenes.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// Gives depth copies of open, then inner, then depth copies of close: Nested("[", "]", 2, "1") is
// "[[1]]". It loops instead of calling itself, so a depth of 100000 costs this helper no stack,
// and any overflow would come from the code under test.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner = "") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Returns the message of the SceneError that the build throws, or "(no error)" if the text loads,
// so callers can match on plain text. Any other exception passes through and fails the test. The
// function hides the exception type of the same name, which is why the catch clauses here spell
// out eng::SceneError.
std::string SceneError(World& w, const std::string& text) {
  try {
    BuildSceneText(w, text, "hostile.json");
  } catch (const eng::SceneError& e) {
    return e.what();
  }
  return "(no error)";
}

using HostileScene = scoop_test::WorldTest;

TEST_F(HostileScene, ObjectsNestedThousandsDeepAreRefusedByName) {
  // 5000 objects named "o", each the only child of the one before, with a leaf in the innermost
  // list.
  std::string deep =
      "{\"objects\": [" + Nested("{\"name\": \"o\", \"children\": [", "]}", 5000, "{\"name\": \"leaf\"}") + "]}";
  std::string e = SceneError(world, deep);
  EXPECT_NE(e.find("hostile.json: "), std::string::npos) << e;
  EXPECT_NE(e.find("deeper than"), std::string::npos) << e;
  EXPECT_TRUE(world.Roots().empty());  // nothing half-built stays
  // 45 levels is just past the limit of 40. The innermost object is {} and has no name, yet the
  // depth has to be the fault reported, so the limit must act before that object is examined.
  std::string e45 =
      SceneError(world, "{\"objects\": [" + Nested("{\"name\": \"o\", \"children\": [", "]}", 45, "{}") + "]}");
  EXPECT_NE(e45.find("field 'children': objects nest deeper than 40 levels"), std::string::npos) << e45;
  // A deep but allowed hierarchy loads, and its paths are whole.
  auto roots = BuildSceneText(
      world, "{\"objects\": [" + Nested("{\"name\": \"o\", \"children\": [", "]}", 30, "{\"name\": \"leaf\"}") + "]}",
      "ok.json");
  ASSERT_EQ(roots.size(), 1u);
}

// Each object is the only child of the one before, so a Path() that called itself for the parent
// would need over 100000 stack frames.
TEST_F(HostileScene, PathsOfAVeryDeepChainAreBuiltWithoutRecursion) {
  Object* o = &world.Create("root");
  for (int i = 0; i < 100000; ++i) o = &world.Create("c", o);
  std::string path = o->Path();
  // "root" is 4 characters and each "/c" adds 2, so the path has 200004 characters.
  EXPECT_EQ(path.size(), 4 + 100000 * 2u);
  EXPECT_EQ(path.substr(0, 7), "root/c/");
}

// One row of the table below. The what text is used unchanged as the test's name, so it may hold
// only letters, digits and underscores and must be unique. The text is a std::string because one
// row is put together by Nested at run time.
struct NamedCase {
  const char* what;
  std::string text;
  const char* expected;  // the start of the error, after the file name
};

class SceneErrorsName : public scoop_test::WorldTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(SceneErrorsName, TheFileTheObjectAndTheField) {
  std::string e = SceneError(world, GetParam().text);
  // rfind with start 0 can match only at the very beginning, so the file name and the place must
  // open the message; whatever follows the expected part is left free.
  EXPECT_EQ(e.rfind(std::string("hostile.json: ") + GetParam().expected, 0), 0u) << e;
  // ValidUtf8 changes nothing in text that is already valid, so equality proves that the message
  // is. This matters for the row with a stray \xff byte, and for the deep one, whose long field
  // path is cut with a multi-byte ellipsis.
  EXPECT_EQ(ValidUtf8(e), e);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SceneErrorsName, ::testing::Values(
    NamedCase{"overflow", R"({"objects": [{"name": "a", "children": [{"name": "b", "position": [1e400, 0]}]}]})",
              "object 'a/b' field 'position[0]'"},
    NamedCase{"overflow_in_component", R"({"objects": [{"name": "a", "components": [{"type": "Camera", "size": 1e999}]}]})",
              "object 'a' field 'Camera.size'"},
    NamedCase{"scale_text", R"({"objects": [{"name": "a", "scale": ["a", 1]}]})", "object 'a' field 'scale'"},
    NamedCase{"rotation_text", R"({"objects": [{"name": "a", "rotation": ["x", 1, 2]}]})", "object 'a' field 'rotation'"},
    NamedCase{"float_too_big", R"({"objects": [{"name": "a", "scale": 1e300}]})", "object 'a' field 'scale'"},
    NamedCase{"bad_byte", "{\"objects\": [{\"name\": \"a\", \"tag\": \"x\xff\"}]}", "object 'a' field 'tag'"},
    NamedCase{"deep_lists", "{\"objects\": [{\"name\": \"a\", \"position\": " + Nested("[", "]", 100000) + "}]}",
              "object 'a' field 'position[0][0][0][0][0][0][0][0][0][0][0][0]…': nests deeper than 100 levels"}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

using HostileBuildOrder = scoop_test::WorldTest;

// Each entry is sound but for one field, and no a.json is ever written, so the type check has to
// speak up without that file. The message gives the scene's index as well as its name.
TEST_F(HostileBuildOrder, WrongTypedAliasesAndPlaceholderNameTheSceneAndField) {
  scoop_test::TempDir dir;
  struct Case {
    const char* entry;
    const char* expected;
  } cases[] = {
      {R"({"name": "a", "file": "a.json", "aliases": [1]})", "scene 0 'a' field 'aliases'"},
      {R"({"name": "a", "file": "a.json", "aliases": "Scene1"})", "scene 0 'a' field 'aliases'"},
      {R"({"name": "a", "file": "a.json", "placeholder": "yes"})", "scene 0 'a' field 'placeholder'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string file = (dir / "build.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ReadBuildOrder opens it. Truncating drops the entry of the previous case.
    std::ofstream(file, std::ios::trunc) << "{\"scenes\": [" << c.entry << "]}";
    try {
      ReadBuildOrder(file);
      // ADD_FAILURE records the miss and lets the loop go on to the other cases, where FAIL would
      // leave the test.
      ADD_FAILURE() << "read";
    } catch (const eng::SceneError& e) {
      EXPECT_EQ(std::string(e.what()).find(file + ": " + c.expected), 0u) << e.what();
    }
  }
}

// Settings and the sprite catalogue: the same reader, the same kind of error.
TEST(HostileJson, SettingsAndCataloguesNameTheFileAndTheField) {
  scoop_test::TempDir dir;
  std::string settings = (dir / "settings.json").string();
  std::ofstream(settings) << "{\"ads\": {\"banner\": {\"bannerUnitId\": \"x\xfe\"}}}";
  // Settings() takes no argument, so the path has to be set before the call.
  SetSettingsFile(settings);
  try {
    Settings();
    ADD_FAILURE() << "read";
  } catch (const JsonError& e) {
    EXPECT_EQ(std::string(e.what()).find(settings + ": field 'ads.banner.bannerUnitId': not valid JSON"), 0u)
        << e.what();
    EXPECT_EQ(ValidUtf8(e.what()), e.what());
  }
  std::ofstream(settings, std::ios::trunc) << "{\"ads\": " << Nested("[", "]", 100000) << "}";
  SetSettingsFile(settings);
  EXPECT_THROW(Settings(), JsonError);
  // The path outlives this test, so it is reset here, or later tests in the same process would be
  // pointed at a file in this temporary folder.
  SetSettingsFile("");

  std::string sprites = (dir / "sprites.json").string();
  std::ofstream(sprites) << "{\"sprites\": " << Nested("[", "]", 100000) << "}";
  try {
    SpriteCatalog::Read(sprites);
    ADD_FAILURE() << "read";
  } catch (const eng::SceneError& e) {
    // The quote after sprites is left open on purpose: the reported field goes on into the nested
    // lists.
    EXPECT_NE(std::string(e.what()).find(sprites + ": field 'sprites"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("nests deeper than"), std::string::npos) << e.what();
  }
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a reader
// that did not check the kind of file first would hang here rather than fail.
TEST(HostileJson, OnlyRegularFilesAreRead) {
  scoop_test::TempDir dir;
  std::string fifo = (dir / "fifo").string();
  // Without the FIFO the next checks would prove nothing, hence ASSERT. Mode 0600 lets the owner
  // read it, so the refusal is not a matter of permissions.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string text, why;
  EXPECT_FALSE(ReadRegularFile(fifo, text, why));  // and does not block
  EXPECT_EQ(why, "is not a regular file");
  EXPECT_FALSE(ReadRegularFile("/dev/zero", text, why));
  EXPECT_FALSE(ReadRegularFile((*dir).string(), text, why));
  EXPECT_EQ(why, "is a folder, not a file");
}

struct Utf8Case {
  std::string in, out;
};

TEST(LogText, EveryLineIsValidUtf8) {
  // U+FFFD, the replacement character, in UTF-8. One stands in for each bad byte, not for each bad
  // sequence: the three bytes of the surrogate give three. In the table, "a\xFF" and "b" are
  // separate literals because a hex escape would swallow the b as another digit.
  const std::string r = "\xEF\xBF\xBD";
  const Utf8Case cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xF0\x9F\x8D\xA6", "caf\xC3\xA9 \xF0\x9F\x8D\xA6"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xC3", r},                          // cut short
      {"\xC0\xAF", r + r},                  // overlong '/'
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
}

using HostileMidGame = scoop_test::WorldTest;

// A broken scene loaded during play used to carry its bad byte into the trace,
// whose writer then threw out of the frame.
TEST_F(HostileMidGame, ABadByteInASceneLoadedDuringPlayIsLoggedAndTheSceneStays) {
  // The bad byte sits in the object's own name, so the error cannot quote that name and shows '?'
  // instead.
  scoop_test::TempScenes scenes(
      world, {"a", "b"},
      {{"a", R"({"objects": [{"name": "onlyA"}]})"}, {"b", "{\"objects\": [{\"name\": \"\xff\"}]}"}});
  scoop_test::TempDir dir;
  ASSERT_TRUE(Trace::OpenFile((dir / "trace.jsonl").string()));
  // LoadScene only queues the scene and ApplyPendingLoad carries it out, which puts scene 0 in
  // place without running a frame.
  world.LoadScene(0);
  world.ApplyPendingLoad();
  // This load is left pending, so the broken file is met inside Step, as it would be in play.
  LoadScene(1);
  EXPECT_NO_THROW(Step(2));
  // Closed before ReadTrace below, so that the whole trace is in the file.
  Trace::CloseFile();
  EXPECT_NE(TryFind("onlyA"), nullptr);
  EXPECT_TRUE(LogHas("b.json: object '?' field 'name': not valid JSON"));
  auto lines = scoop_test::ReadTrace(dir / "trace.jsonl");  // every line parses
  ASSERT_FALSE(lines.empty());
  // The refusal is the last thing traced; no entry of another kind follows it.
  EXPECT_EQ(lines.back()["kind"], "log");
}

}  // namespace
