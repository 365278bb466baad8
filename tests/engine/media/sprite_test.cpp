// The sprite catalogue, sprite and clip names in scene files, and the hooks that
// tweens and colliders read sprites through.
#include "engine/media/sprite.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/media/audio.h"
#include "engine/media/media_test.h"
#include "engine/media/particles.h"

using namespace eng;
using scoop_test::MediaTest;

namespace {

class SpriteCatalogTest : public MediaTest {
 protected:
  // Writes a catalogue beside the fixture pictures, so its files resolve; one
  // file per process, since tests run side by side.
  static std::string ScratchPath() {
    return std::filesystem::path(scoop_test::ArtFixture()).parent_path() /
           ("scratch_catalog-" + std::to_string(::getpid()) + ".json");
  }
  std::string WriteCatalog(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller reads the path.
    std::ofstream(ScratchPath()) << text;
    return ScratchPath();
  }
  // Removing a file that does not exist is no error, so tests that never wrote a catalogue can
  // share this destructor.
  ~SpriteCatalogTest() override { std::filesystem::remove(ScratchPath()); }
};

TEST_F(SpriteCatalogTest, SizesComeFromTheViewBoxAndPivotsFromTheBottomLeft) {
  struct Row {
    const char* name;
    Vec2 size, pivot;
  };
  const Row rows[] = {
      {"box", {1.5f, 1.0f}, {0.5f, 0.5f}},        // no pivot given: the centre
      {"door", {0.8f, 2.4f}, {0.0f, 0.5f}},       // commas in the viewBox
      {"dot", {0.2f, 0.2f}, {0.5f, 0.5f}},        // single quotes, an XML prolog
      {"play_down", {1.1f, 1.1f}, {0.5f, 0.0f}},  // in a sub-folder
  };
  const SpriteCatalog& cat = SpriteCatalog::Get();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int i = cat.Find(r.name);
    // Find answers -1 for an unknown name, so the test stops here before using it as an index.
    ASSERT_GE(i, 0);
    EXPECT_FLOAT_EQ(cat.At(i).size.x, r.size.x);
    EXPECT_FLOAT_EQ(cat.At(i).size.y, r.size.y);
    EXPECT_EQ(cat.At(i).pivot, r.pivot);
    EXPECT_TRUE(std::filesystem::exists(cat.At(i).file)) << cat.At(i).file;
  }
  // Indices follow the names, whatever order the file lists them in.
  EXPECT_EQ(cat.Find("box"), 0);
  // In name order the entries run box, door, dot, play, which puts play at 3.
  EXPECT_EQ(cat.Find("play"), 3);
  EXPECT_EQ(cat.Find("nothing"), -1);
  int buttons = cat.FindCollection("buttons");
  ASSERT_GE(buttons, 0);
  // A collection holds catalogue indices, and their order is what a KitSprite's sprite id counts
  // through: 0 is play, 1 is play_down.
  EXPECT_EQ(cat.CollectionAt(buttons).sprites, (std::vector<int>{cat.Find("play"), cat.Find("play_down")}));
}

TEST_F(SpriteCatalogTest, MissingCatalogueOrPictureStillRuns) {
  // A missing catalogue is logged and gives an empty one, whereas a malformed one throws, as the
  // next test shows.
  SpriteCatalog none = SpriteCatalog::Read("/nowhere/sprites.json");
  EXPECT_EQ(none.Count(), 0);
  EXPECT_TRUE(LogHas("/nowhere/sprites.json not found"));

  SpriteCatalog cat = SpriteCatalog::Read(WriteCatalog(R"({"sprites": {"ghost": {"file": "ghost.svg"}}})"));
  ASSERT_EQ(cat.Count(), 1);
  // The entry survives without its picture and falls back to a size of one by one, so names that
  // refer to it still resolve.
  EXPECT_EQ(cat.At(0).size, (Vec2{1, 1}));
  EXPECT_TRUE(LogHas("sprite 'ghost'"));
}

TEST_F(SpriteCatalogTest, MalformedCatalogueNamesTheFileAndTheProblem) {
  struct Row {
    const char* text;
    const char* message;
  };
  // Each text breaks one rule, from the JSON syntax down to the reference from a collection to a
  // sprite. A misspelt key is an error rather than being ignored, so "pivto" cannot quietly leave
  // the default pivot in place.
  const Row rows[] = {
      {R"({"sprites": [)", "not valid JSON"},
      {R"({"sprite": {}})", "unknown key 'sprite'"},
      {R"({"sprites": {"a": "a.svg"}})", "sprite 'a': expected {\"file\""},
      {R"({"sprites": {"a": {"file": "box.svg", "pivto": [0, 0]}}})", "sprite 'a': unknown key 'pivto'"},
      {R"({"sprites": {"a": {"file": "box.svg", "pivot": [0]}}})", "sprite 'a': 'pivot' is [x, y]"},
      {R"({"sprites": {}, "collections": {"c": ["a"]}})", "collection 'c': unknown sprite 'a'"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    std::string path = WriteCatalog(r.text);
    try {
      SpriteCatalog::Read(path);
      // Reached only when Read returns normally, which for these texts is the failure.
      ADD_FAILURE() << "no error";
    } catch (const SceneError& e) {
      // The path and the problem are looked for separately, so wording between them is free to
      // change.
      EXPECT_NE(std::string(e.what()).find(path + ": "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
    }
  }
}

// A name that is not in the catalogue (or the sound folder) stops the load, and
// the message leads an author straight to the line.
TEST_F(MediaTest, UnknownSpriteOrClipNameInASceneFileNamesFileObjectAndField) {
  struct Row {
    const char* component;
    const char* message;
  };
  // The object is named by its path from the root, 'Fridge/Door', and the field by component type
  // and key. The last row ends after the clip name because the reason that follows comes from the
  // sound loader.
  const Row rows[] = {
      {R"({"type": "SpriteRenderer", "sprite": "fridge_dor"})",
       "fridge.json: object 'Fridge/Door' field 'SpriteRenderer.sprite': unknown sprite 'fridge_dor'"},
      {R"({"type": "KitSprite", "collection": "menu"})",
       "fridge.json: object 'Fridge/Door' field 'KitSprite.collection': unknown sprite collection 'menu'"},
      {R"({"type": "ParticleSystem", "sprite": 3})",
       "fridge.json: object 'Fridge/Door' field 'ParticleSystem.sprite': expected a sprite name"},
      {R"({"type": "AudioSource", "clip": "clik"})",
       "fridge.json: object 'Fridge/Door' field 'AudioSource.clip': unknown clip 'clik'"},
      {R"({"type": "AudioSource", "clip": "broken"})",
       "fridge.json: object 'Fridge/Door' field 'AudioSource.clip': clip 'broken': "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.component);
    // The component sits in a child, so the expected path shows that the parent's name is
    // included.
    std::string text = std::string(R"({"objects": [{"name": "Fridge", "children": [{"name": "Door", "components": [)") +
                       r.component + "]}]}]}";
    try {
      BuildSceneText(world, text, "fridge.json");
      ADD_FAILURE() << "no error";
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
    }
  }
  // All the loads above failed, and none may leave a half-built Fridge behind in the world.
  EXPECT_EQ(world.Roots().size(), 0u);
}

TEST_F(MediaTest, ClipsAreSynthesizedOncePerProcess) {
  Build(R"({"objects": [{"name": "a", "components": [{"type": "AudioSource", "clip": "music"}]},
                        {"name": "b", "components": [{"type": "AudioSource", "clip": "music"}]}]})");
  // The count is taken after Build as a baseline, since the clip may already have been made by an
  // earlier test in the same process. Asking for it once more must then add nothing.
  int calls = scoop_test::SynthCalls();
  ClipRef again = Audio::Clip("music");
  EXPECT_EQ(scoop_test::SynthCalls(), calls);
  // The component and the direct request must hold equal references to the one clip.
  EXPECT_EQ(Find("a").Get<AudioSource>().clip, again);
  EXPECT_FLOAT_EQ(again.Length(), 2.0f);
  EXPECT_EQ(again.Name(), "music");
}

TEST_F(MediaTest, SpriteHooksReadTheRendererElseTheKitSprite) {
  Build(R"({"objects": [
    {"name": "door", "components": [{"type": "SpriteRenderer", "sprite": "door", "sortingOrder": 7}]},
    {"name": "flipped", "components": [{"type": "SpriteRenderer", "sprite": "door", "flipX": true}]},
    {"name": "button", "components": [{"type": "KitSprite", "collection": "buttons", "spriteId": 1,
                                        "sortingOrder": -11, "color": [1, 1, 1, 0.5]}]},
    {"name": "empty", "components": [{"type": "SpriteRenderer"}]},
    {"name": "plain"}]})");
  // Both are overwritten by each successful call, so every expectation below belongs to the call
  // just before it.
  Vec2 size, offset;
  ASSERT_TRUE(SpriteBounds(Find("door"), size, offset));
  EXPECT_EQ(size, (Vec2{0.8f, 2.4f}));
  // The offset runs from the pivot to the sprite's centre, (0.5 - pivot) times size: (0.5 - 0) *
  // 0.8 = 0.4 across, and (0.5 - 0.5) * 2.4 = 0 up.
  EXPECT_EQ(offset, (Vec2{0.4f, 0.0f}));  // the door hinges at its left edge
  ASSERT_TRUE(SpriteBounds(Find("flipped"), size, offset));
  // Mirroring happens about the pivot, so the centre moves to the other side of the hinge and only
  // x changes sign.
  EXPECT_EQ(offset, (Vec2{-0.4f, 0.0f}));
  ASSERT_TRUE(SpriteBounds(Find("button"), size, offset));  // play_down: pivot at the bottom
  // The same rule upwards: (0.5 - 0) * 1.1 = 0.55.
  EXPECT_FLOAT_EQ(offset.y, 0.55f);
  // A renderer without a sprite has no bounds, just like an object with no renderer at all.
  EXPECT_FALSE(SpriteBounds(Find("empty"), size, offset));
  EXPECT_FALSE(SpriteBounds(Find("plain"), size, offset));

  EXPECT_EQ(SortingOrderOf(Find("door")), 7);
  EXPECT_EQ(SortingOrderOf(Find("button")), -11);
  // An object that draws nothing still has an order, 0, so callers need no separate check.
  EXPECT_EQ(SortingOrderOf(Find("plain")), 0);

  float a = 0;
  ASSERT_TRUE(GetSpriteAlpha(Find("button"), a));
  EXPECT_FLOAT_EQ(a, 0.5f);
  ASSERT_TRUE(SetSpriteAlpha(Find("door"), 0.25f));
  // The setter writes the alpha of the component's own colour, so the change is visible to
  // anything reading the renderer.
  EXPECT_FLOAT_EQ(Find("door").Get<SpriteRenderer>().color.a, 0.25f);
  EXPECT_FALSE(GetSpriteAlpha(Find("plain"), a));
  // With nothing to tint, both hooks report false, which lets a caller tell this from a real alpha
  // of 0.
  EXPECT_FALSE(SetSpriteAlpha(Find("plain"), 1));
}

}  // namespace
