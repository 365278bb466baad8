// Scene files: a bad file stops the load with one message naming the file, the
// object and the field, and leaves nothing behind; scenes replace each other
// at the end of a frame, persistent objects survive.
#include "engine/data/scene_file.h"

#include <filesystem>
#include <fstream>

#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

// A script with one field of each kind the loader has to fill: numbers, text, a reference to an
// object, a reference to a component, an operation name and a binding. The scene texts below refer
// to it by "type": "Holder" and to its fields by the names given in Reflect.
class Holder : public Script {
  SCOOP_TYPE(Holder)
 public:
  int count = 0;
  float speed = 0;
  ObjectRef target;
  Ref<Holder> peer;
  std::string note;
  std::string action;  // an operation sent to `target`
  // Carries its own optional target and argument. Without a target the operation is looked up on
  // the object that holds the script, as the self-binding case below shows.
  Binding call;
  // Registered with State and not Field, so a scene that sets it is refused as run-time state.
  int seen = 0;
  // Does nothing; it gives the operation checks a name that exists. The match is by exact case, so
  // "ping" is refused.
  void Ping() {}
  static void Reflect(Reflector<Holder>& r) {
    // The third argument of OpName names the field that holds the receiver. That is how "action":
    // "Ping" can be checked against the object in target, and why it is an error when the scene
    // leaves target unset.
    r.Field("count", &Holder::count)
        .OpName("action", &Holder::action, "target")
        .Field("call", &Holder::call)
        .Op("Ping", &Holder::Ping)
        .Field("speed", &Holder::speed)
        .Field("target", &Holder::target)
        .Field("peer", &Holder::peer)
        .Field("note", &Holder::note)
        .State("seen", &Holder::seen);
  }
};
SCOOP_REGISTER(Holder);

// A part two classes share: its fields are declared once, on the part.
struct Shared {
  int reach = 0;
  ObjectRef target;
  // A template, so that each class deriving from Shared can pass its own Reflector; a pointer to a
  // member of the base also applies to the derived object.
  template <class T>
  static void Reflect(Reflector<T>& r) {
    r.Field("reach", &Shared::reach).Field("target", &Shared::target);
  }
};

class BuiltOnShared : public Script, public Shared {
  SCOOP_TYPE(BuiltOnShared)
 public:
  float own = 0;
  // Extend comes first, which puts the part's fields ahead of the class's own: reach, target, own.
  // A test below checks that order.
  static void Reflect(Reflector<BuiltOnShared>& r) { r.Extend<Shared>().Field("own", &BuiltOnShared::own); }
};
SCOOP_REGISTER(BuiltOnShared);

// One row of the table. Unlike the expected text in a prefix match, message may appear anywhere in
// the error, so most rows give only the telling part.
struct BadScene {
  const char* what;
  const char* text;
  const char* message;  // a part of the error that must appear
};

class SceneFileErrors : public WorldTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrors, NameTheFileObjectAndFieldAndLeaveNothing) {
  const BadScene& c = GetParam();
  try {
    BuildSceneText(world, c.text, "scenes/bad.json");
    // FAIL leaves the test at once, so the checks for leftovers below run only after a refusal.
    FAIL() << "no error for " << c.what;
  } catch (const SceneError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("scenes/bad.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
  }
  EXPECT_TRUE(world.Roots().empty());
  // Counts through ForEach as a second look besides the root list. The comma expression adds one
  // and then returns true for every object visited.
  size_t alive = 0;
  world.ForEach([&](Object&) { return ++alive, true; });
  EXPECT_EQ(alive, 0u);
}

// The rows run from broken text through unknown names, wrong types and references to operations. A
// nested object is named by its path, as in 'a/b'. A duplicate id is blamed on the second object
// that uses it. Two objects may share a name, but a reference to that name is then refused because
// it could mean either. For an operation sent elsewhere, the error names the object that holds the
// field as well as the one searched in vain.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileErrors,
    ::testing::Values(
        BadScene{"cut short", R"({"objects": [{"name": "a", "compo)", "not valid JSON"},
        BadScene{"unknown type",
                 R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Nope"}]}]}]})",
                 "object 'a/b' field 'components': unknown component type 'Nope'"},
        BadScene{"unknown field", R"({"objects": [{"name": "a", "components": [{"type": "Holder", "cuont": 1}]}]})",
                 "object 'a' field 'Holder.cuont': unknown field of Holder"},
        BadScene{"wrong type", R"({"objects": [{"name": "a", "components": [{"type": "Holder", "count": "five"}]}]})",
                 "field 'Holder.count': expected a number"},
        BadScene{"fraction for int",
                 R"({"objects": [{"name": "a", "components": [{"type": "Holder", "count": 1.5}]}]})",
                 "field 'Holder.count': expected a whole number"},
        BadScene{"dangling reference",
                 R"({"objects": [{"name": "a", "components": [{"type": "Holder", "target": {"object": "ghost"}}]}]})",
                 "object 'a' field 'Holder.target': dangling reference: no object with id or name 'ghost'"},
        BadScene{
            "component missing on target",
            R"({"objects": [{"name": "a", "components": [{"type": "Holder", "peer": {"object": "b"}}]}, {"name": "b"}]})",
            "field 'Holder.peer': object 'b' has no Holder"},
        BadScene{"duplicate id", R"({"objects": [{"name": "a", "id": "x"}, {"name": "b", "id": "x"}]})",
                 "object 'b' field 'id': duplicate object id 'x'"},
        BadScene{"ambiguous name",
                 R"({"objects": [{"name": "a", "components": [{"type": "Holder", "target": {"object": "d"}}]},
                                      {"name": "d"}, {"name": "d"}]})",
                 "names several objects"},
        BadScene{"run-time field", R"({"objects": [{"name": "a", "components": [{"type": "Holder", "seen": 3}]}]})",
                 "run-time state of Holder"},
        BadScene{"no name", R"({"objects": [{"tag": "x"}]})", "every object needs a \"name\""},
        BadScene{"bad position", R"({"objects": [{"name": "a", "position": [1]}]})", "object 'a' field 'position'"},
        BadScene{
            "misspelt operation name",
            R"({"objects": [{"name": "a", "components": [{"type": "Holder", "action": "Pnig", "target": {"object": "b"}}]},
                                 {"name": "b", "components": [{"type": "Holder"}]}]})",
            "object 'a' field 'Holder.action': no script on 'b' has an operation 'Pnig'"},
        BadScene{"operation name without its target",
                 R"({"objects": [{"name": "a", "components": [{"type": "Holder", "action": "Ping"}]}]})",
                 "'Ping' goes to 'target', which the scene does not set"},
        BadScene{
            "binding to an object without scripts",
            R"({"objects": [{"name": "a", "components": [{"type": "Holder", "call": {"op": "Ping", "target": {"object": "b"}}}]},
                                 {"name": "b"}]})",
            "object 'a' field 'Holder.call': no script on 'b' has an operation 'Ping'"},
        BadScene{
            "misspelt self binding",
            R"({"objects": [{"name": "a", "children": [{"name": "c", "components": [{"type": "Holder", "call": {"op": "ping"}}]}]}]})",
            "object 'a/c' field 'Holder.call': no script on 'a/c' has an operation 'ping'"},
        BadScene{
            "bad late marker",
            R"({"objects": [{"name": "a", "components": [{"type": "Holder", "call": {"op": {"later": "Ping"}}}]}]})",
            "expected an operation name, or {\"late\": name}"},
        BadScene{"escaping include", R"({"include": ["../../etc/passwd"], "objects": []})",
                 "must be a path inside the scenes folder"}),
    [](const auto& info) {
      // GoogleTest wants names of letters, digits and underscores, so "cut short" becomes
      // "cut_short". Two rows that differ only in spaces or punctuation would end up with the same
      // name.
      std::string n = info.param.what;
      // isalnum is undefined for negative values, which a plain char can hold, hence the cast to
      // unsigned char.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

using SceneFileRead = WorldTest;

TEST_F(SceneFileRead, AClassBuiltOnASharedPartReadsThePartsFieldsAndCopiesThem) {
  // The target is the object itself, which sets up the copy check at the end: the reference points
  // inside the subtree that is copied.
  Build(R"({"objects": [{"name": "a", "components": [{"type": "BuiltOnShared", "reach": 3, "own": 1.5,
                                                     "target": {"object": "a"}}]}]})");
  BuiltOnShared& b = Find("a").Get<BuiltOnShared>();
  EXPECT_EQ(b.reach, 3);
  EXPECT_FLOAT_EQ(b.own, 1.5f);
  EXPECT_EQ(b.target, Find("a").Ref());
  std::vector<std::string> names;
  for (auto& f : TypeOf<BuiltOnShared>().fields) names.push_back(f.name);
  // Compares the full list, so a field of the shared part that was missing, doubled or out of
  // order would fail.
  EXPECT_EQ(names, (std::vector<std::string>{"reach", "target", "own"}));
  // A copy's reference inside the copied subtree points at the copy.
  Object& copy = world.Instantiate(Find("a"));
  EXPECT_EQ(copy.Get<BuiltOnShared>().reach, 3);
  // Had the reference been copied as it stands, it would still point at the original "a".
  EXPECT_EQ(copy.Get<BuiltOnShared>().target, copy.Ref());
}

// A name wrapped as {"late": ...} is accepted although no script has it yet, even where b sets no
// target for its action. Object c uses SetActive, which Holder does not register, so the lookup on
// an object covers more than Holder's own operations.
TEST_F(SceneFileRead, OperationNamesFoundOnTheTargetOrMarkedLateLoad) {
  // BuildSceneText returns the new root objects and Commit takes them over, before Find looks for
  // them.
  world.Commit(BuildSceneText(world, R"({"objects": [
      {"name": "a", "components": [{"type": "Holder", "action": "Ping", "target": {"object": "b"},
                                    "call": {"op": "Ping", "arg": 2}}]},
      {"name": "b", "components": [{"type": "Holder", "action": {"late": "MadeLater"},
                                    "call": {"op": {"late": "OnCopy"}, "target": {"object": "c"}}}]},
      {"name": "c", "components": [{"type": "Holder", "call": {"op": "SetActive", "arg": false}}]}]})",
                              "scenes/good.json"));
  EXPECT_EQ(Find("a").Get<Holder>().action, "Ping");
  // Only the name is kept; the late marker is gone once the file is loaded.
  EXPECT_EQ(Find("b").Get<Holder>().action, "MadeLater");
  EXPECT_EQ(Find("b").Get<Holder>().call.op, "OnCopy");
}

// The check does not stop at the first unknown operation: a single exception carries a full line
// for both objects, so an author can mend them in one go.
TEST_F(SceneFileRead, EveryUnknownOperationOfAFileIsListedAtOnce) {
  try {
    BuildSceneText(world, R"({"objects": [
        {"name": "a", "components": [{"type": "Holder", "call": {"op": "One"}}]},
        {"name": "b", "components": [{"type": "Holder", "call": {"op": "Two"}}]}]})",
                   "scenes/two.json");
    FAIL() << "no error";
  } catch (const SceneError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("object 'a' field 'Holder.call': no script on 'a' has an operation 'One'"), std::string::npos)
        << msg;
    EXPECT_NE(msg.find("object 'b' field 'Holder.call': no script on 'b' has an operation 'Two'"), std::string::npos)
        << msg;
  }
  EXPECT_TRUE(world.Roots().empty());
}

TEST_F(SceneFileRead, FieldsReferencesAndIncludes) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("scoop-include-" + std::to_string(::getpid()));
  fs::create_directories(dir / "common");
  std::ofstream(dir / "common" / "shared.json") << R"({"objects": [{"name": "shared", "id": "s"}]})";
  // The include path is relative to the folder of main.json. The target is given by id and the
  // peer by name, and both go through the same "object" key.
  std::ofstream(dir / "main.json") << R"({"include": ["common/shared.json"], "objects": [
      {"name": "a", "position": [1, 2], "scale": 2, "rotation": 90,
       "components": [{"type": "Holder", "count": 3, "speed": 1.5, "note": "hi", "target": {"object": "s"}, "peer": {"object": "a"}}]}]})";
  world.Commit(BuildSceneFile(world, (dir / "main.json").string()));
  Object& a = Find("a");
  Holder& h = a.Get<Holder>();
  EXPECT_EQ(h.count, 3);
  EXPECT_FLOAT_EQ(h.speed, 1.5f);
  EXPECT_EQ(h.note, "hi");
  // The id "s" belongs to an object from the included file, so references are resolved across
  // files.
  EXPECT_EQ(h.target, Find("shared").Ref());
  // A Ref<Holder> leads to the component and not just to its object; "a" names the object itself,
  // so the peer is this very Holder.
  EXPECT_EQ(h.peer.Get(), &h);
  // A single number for scale fills all three axes, and a single number for rotation is the angle
  // around z in degrees.
  EXPECT_EQ(a.LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_FLOAT_EQ(a.LocalEuler().z, 90);
  fs::remove_all(dir);
}

// Gives each test a build order of two scenes on disk: index 0 is "a", index 1 is "scene1", which
// also answers to the alias "Scene1". The files are written anew for each test, so one that spoils
// b.json does not affect the next.
class SceneRow : public WorldTest {
 protected:
  SceneRow() {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("scoop-row-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "a.json")
        << R"({"objects": [{"name": "keeper", "children": [{"name": "kid"}]}, {"name": "onlyA"}]})";
    std::ofstream(dir / "b.json") << R"({"objects": [{"name": "onlyB"}]})";
    std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "a", "file": "a.json"},
                                             {"name": "scene1", "aliases": ["Scene1"], "file": "b.json"}]})";
    // Comes last, because the build order it is given has to exist by then.
    InstallScenes(world, (dir / "build.json").string());
  }
  ~SceneRow() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(SceneRow, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  // Puts scene 0 in place without running a frame, so the Step below is the first one and carries
  // out only the second load.
  world.LoadScene(0);
  world.ApplyPendingLoad();
  DontDestroyOnLoad(Find("keeper"));
  LoadScene("Scene1");                   // the main menu answers to both spellings
  EXPECT_NE(TryFind("onlyA"), nullptr);  // still whole until the frame ends
  // The pending load is applied within this step, which is why the same lookup of onlyA gives the
  // opposite answer before and after it.
  Step();
  EXPECT_EQ(TryFind("onlyA"), nullptr);
  EXPECT_NE(TryFind("onlyB"), nullptr);
  // Only keeper was marked; its child survives because the whole subtree stays.
  EXPECT_NE(TryFind("kid"), nullptr);
  EXPECT_EQ(CurrentLevelIndex(), 1);
  auto scenes = Trace::Of("scene");
  // One entry for each load that was carried out. ASSERT guards the scenes[1] lookups that follow.
  ASSERT_EQ(scenes.size(), 2u);
  // The trace has the name from the build order, not the alias the load was asked for by.
  EXPECT_EQ(scenes[1]["name"], "scene1");
  EXPECT_EQ(scenes[1]["index"], 1);
}

// One request fails by name and the other by index, as 7 is past the two scenes listed. Each
// leaves its own line, which makes the two lines counted below, and neither disturbs the scene in
// place.
TEST_F(SceneRow, UnknownSceneLeavesOneLogLineAndTheSceneStays) {
  world.LoadScene(0);
  world.ApplyPendingLoad();
  LoadScene("nowhere");
  LoadScene(7);
  Step();
  EXPECT_EQ(CurrentLevelIndex(), 0);
  EXPECT_EQ(LogLines().size(), 2u);
  EXPECT_TRUE(LogHas("scene 'nowhere' is not in the build order"));
}

TEST_F(SceneRow, BadFileAtRunTimeKeepsTheCurrentScene) {
  world.LoadScene(0);
  world.ApplyPendingLoad();
  // Spoiled after InstallScenes has run, and the load still meets the broken text: the scene's
  // file is read when it is loaded, not when the build order is installed.
  std::ofstream(dir / "b.json", std::ios::trunc) << R"({"objects": [{"name": )";
  LoadScene(1);
  Step();
  // The index must still be that of the scene in place, so it may change only once the new scene
  // has been built.
  EXPECT_EQ(CurrentLevelIndex(), 0);
  EXPECT_NE(TryFind("onlyA"), nullptr);
  EXPECT_TRUE(LogHas("b.json: not valid JSON"));
}

}  // namespace
