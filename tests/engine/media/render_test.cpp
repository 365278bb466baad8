// The render list: what is drawn, in which order, and what the backend is told
// about the camera.
#include "engine/media/render.h"

#include "engine/core/platform.h"
#include "engine/input/camera.h"
#include "engine/media/media_test.h"
#include "engine/media/particles.h"
#include "engine/media/sprite.h"

using namespace eng;
using scoop_test::MediaTest;

namespace {

class RenderTest : public MediaTest {
 protected:
  // Every object stands at its own x, so an item's x tells which object drew it.
  std::string DrawnNames() {
    std::string out;
    // An item that matches no object stays "?", so a stray entry changes the string instead of
    // vanishing. The match is on world x: a child at local x 1 under a parent at 1 is found at 2,
    // so rows must choose positions that stay distinct after parenting.
    for (const DrawItem& item : LastRenderList().items) {
      std::string name = "?";
      world.ForEach([&](Object& o) {
        if (std::abs(o.Position().x - item.transform.t.x) > 1e-4f) return true;
        name = o.Name();
        return false;
      });
      out += (out.empty() ? "" : " ") + name;
    }
    return out;
  }
};

// One object with a box sprite: name, x, z, sorting order, children.
std::string Sprite(const std::string& name, int x, float z, int order, const std::string& children = "") {
  // The depth goes through std::to_string, which writes six decimals, so -1.5 becomes -1.500000,
  // still a valid JSON number. The children text is pasted in raw: it must be empty or complete
  // objects joined by commas.
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [{"type": "SpriteRenderer", "sprite": "box", "sortingOrder": )" + std::to_string(order) +
         "}], \"children\": [" + children + "]}";
}

TEST_F(RenderTest, DrawOrderIsSortingOrderThenFarToNearThenHierarchy) {
  struct Row {
    const char* what;
    std::string objects;
    const char* drawn;
  };
  // In the last row b and c share order -11, so depth decides between them and c at z 1 comes
  // before b at z 0. Then a follows with order 0 and d with order 100, although d's depth would
  // place it elsewhere.
  const Row rows[] = {
      {"sorting order first", Sprite("front", 1, 5, 1) + "," + Sprite("back", 2, -5, 0), "back front"},
      {"hint hand behind everything", Sprite("bg", 1, 0, 0) + "," + Sprite("hand", 2, 0, -100), "hand bg"},
      {"larger z is farther, drawn first", Sprite("near", 1, -1, 0) + "," + Sprite("far", 2, 3, 0), "far near"},
      {"then hierarchy: parent, children, next sibling",
       Sprite("p", 1, 0, 0, Sprite("c1", 1, 0, 0) + "," + Sprite("c2", 2, 0, 0)) + "," + Sprite("s", 9, 0, 0),
       "p c1 c2 s"},
      {"a child's depth is its world z", Sprite("p", 1, 2, 0, Sprite("c", 1, -1.5f, 0)) + "," + Sprite("o", 9, 1, 0),
       "p o c"},
      {"a child may sort below its parent", Sprite("p", 1, 0, 5, Sprite("c", 1, 0, 4)), "c p"},
      {"negative orders and depths together",
       Sprite("a", 1, 0, 0) + "," + Sprite("b", 2, 0, -11) + "," + Sprite("c", 3, 1, -11) + "," +
           Sprite("d", 4, -1, 100),
       "c b a d"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The roots are copied into a separate vector first, so destroying one cannot disturb the loop
    // that walks them.
    for (Object* o : std::vector<Object*>(world.Roots())) world.Destroy(*o);
    Step();
    Build(R"({"objects": [)" + r.objects + "]}");
    // DrawnNames reads the list left by the latest frame, so a step has to run between Build and
    // the comparison.
    Step();
    EXPECT_EQ(DrawnNames(), r.drawn);
  }
}

TEST_F(RenderTest, OnlyVisibleSpritesAreDrawn) {
  // Each object but the first has its own reason to be left out. "under" has local x 1 but stands
  // at world x 7 through its parent at 6, so it could not be mistaken for "shown" at x 1.
  Build(R"({"objects": [
    {"name": "shown", "position": [1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "box"}]},
    {"name": "hidden", "active": false, "position": [2, 0, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "box"}]},
    {"name": "off", "position": [3, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "box", "enabled": false}]},
    {"name": "clear", "position": [4, 0, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "box", "color": [1, 1, 1, 0]}]},
    {"name": "nothing", "position": [5, 0, 0], "components": [{"type": "SpriteRenderer"}]},
    {"name": "parent", "active": false, "position": [6, 0, 0],
     "children": [{"name": "under", "position": [1, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "box"}]}]},
    {"name": "gone", "position": [8, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "box"}]}]})");
  world.Destroy(Find("gone"));
  Step();
  EXPECT_EQ(DrawnNames(), "shown");

  // Switching a sprite back on is enabling its renderer.
  Find("off").Get<SpriteRenderer>().SetEnabled(true);
  // The earlier alpha of 0 kept this sprite out of the list altogether; any visible tint brings it
  // back without touching the enabled flag.
  Find("clear").Get<SpriteRenderer>().color.a = 0.5f;
  Step();
  // All three share order and depth, so they come out in the order the scene file lists them.
  EXPECT_EQ(DrawnNames(), "shown off clear");
}

TEST_F(RenderTest, ItemCarriesTheSpritePlacementAndTint) {
  Build(R"({"objects": [{"name": "door", "position": [1, 2, 0], "scale": 2, "rotation": 90,
    "components": [{"type": "SpriteRenderer", "sprite": "door", "color": "#FF8FAB80", "flipX": true}]}]})");
  Step();
  ASSERT_EQ(LastRenderList().items.size(), 1u);
  const DrawItem& d = LastRenderList().items[0];
  EXPECT_EQ(d.sprite, SpriteIndex("door"));
  // The item keeps the sprite's own size from the catalogue even though the object has scale 2;
  // the scale travels in the transform, checked below.
  EXPECT_EQ(d.size, (Vec2{0.8f, 2.4f}));
  EXPECT_EQ(d.pivot, (Vec2{0.0f, 0.5f}));
  // The colour string carries alpha as its fourth byte, 0x80, which is 128 of 255.
  EXPECT_NEAR(d.color.a, 128 / 255.0f, 1e-6);
  EXPECT_FALSE(d.ui);
  // Rotated a quarter turn and scaled 2, then mirrored: the picture's x axis points down.
  Vec3 x = d.transform.Vector({1, 0, 0});
  // Traced by hand: the flip turns (1, 0, 0) into (-1, 0, 0), the scale makes it (-2, 0, 0), and
  // the quarter turn makes it (0, -2, 0). The tolerance absorbs the rounding of sine and cosine.
  EXPECT_NEAR(x.x, 0, 1e-5);
  EXPECT_NEAR(x.y, -2, 1e-5);
  EXPECT_EQ(d.transform.t, (Vec3{1, 2, 0}));
}

TEST_F(RenderTest, KitSpriteIdSwapShowsTheOtherSprite) {
  Build(R"({"objects": [{"name": "play", "components": [{"type": "KitSprite", "collection": "buttons"}]}]})");
  Step();
  ASSERT_EQ(LastRenderList().items.size(), 1u);
  // The scene gives no sprite id, so the component starts at entry 0 of the collection.
  EXPECT_EQ(LastRenderList().items[0].sprite, SpriteIndex("play"));

  KitSprite& kit = Find("play").Get<KitSprite>();
  kit.SetSprite(1);
  Step();
  EXPECT_EQ(LastRenderList().items[0].sprite, SpriteIndex("play_down"));
  EXPECT_FLOAT_EQ(LastRenderList().items[0].size.x, 1.1f);  // and that sprite's own size

  kit.SetSprite(2);  // outside the collection: the picture stays
  Step();
  // The rejected id is not stored either, so the id and the picture still agree.
  EXPECT_EQ(kit.SpriteId(), 1);
  EXPECT_EQ(LastRenderList().items[0].sprite, SpriteIndex("play_down"));
  EXPECT_TRUE(LogHas("no sprite id 2 in collection 'buttons'"));
}

// A stand-in for the UI layer; it draws only in the test that switches it on.
bool gOverlayOn = false;
void AddOverlay(World&, std::vector<DrawItem>& out) {
  // The contributor is registered for every test in this program, so without this check its extra
  // item would upset the counts and names the other tests expect.
  if (!gOverlayOn) return;
  DrawItem d;
  d.ui = true;
  d.transform.t = {42, 0, 0};
  out.push_back(d);
}
// Constructing this object is what registers the function, so no test has to install it.
const RenderContributor overlay(100, &AddOverlay);

TEST_F(RenderTest, ContributedItemsAreDrawnAboveTheScene) {
  gOverlayOn = true;
  Build(R"({"objects": [
    {"name": "top", "position": [1, 0, -9], "components": [{"type": "SpriteRenderer", "sprite": "box", "sortingOrder": 32000}]},
    {"name": "low", "position": [2, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "box"}]}]})");
  Step();
  const auto& items = LastRenderList().items;
  // Two sprites plus the overlay. The overlay must come last even though "top" has sorting order
  // 32000.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FALSE(items[1].ui);
  EXPECT_TRUE(items[2].ui);
  EXPECT_EQ(items[2].transform.t.x, 42);
  gOverlayOn = false;
}

struct RecordingPlatform : Platform {
  int presented = 0;
  size_t items = 0;
  void Present(const RenderList& list) override {
    presented++;
    items = list.items.size();
  }
};

TEST_F(RenderTest, EveryFramePresentsTheListWithTheMainCamera) {
  RecordingPlatform p;
  SetPlatform(&p);
  Build(R"({"objects": [
    {"name": "other", "position": [9, 9, -10], "components": [{"type": "Camera", "size": 2}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [1, 2, -10],
     "components": [{"type": "Camera", "size": 5, "aspect": 0.6666667, "background": "#BDE6FF"}]},
    {"name": "dot", "components": [{"type": "SpriteRenderer", "sprite": "dot"}]}]})");
  Step(3);
  // The platform lives on this test's stack, so it is unhooked before it goes out of scope; a
  // later frame would otherwise call a dead object.
  SetPlatform(nullptr);
  EXPECT_EQ(p.presented, 3);
  // Only the dot is drawn; the two camera objects add no items.
  EXPECT_EQ(p.items, 1u);
  const RenderList& list = LastRenderList();
  // The tagged camera wins although "other" comes first in the file, and its size of 5 arrives
  // unchanged as the half height.
  EXPECT_EQ(list.cameraPos, (Vec3{1, 2, -10}));
  EXPECT_FLOAT_EQ(list.halfHeight, 5);
  EXPECT_FLOAT_EQ(list.aspect, 0.6666667f);
  EXPECT_NEAR(list.clear.b, 1.0f, 1e-6);
  EXPECT_NEAR(list.clear.r, 0xBD / 255.0f, 1e-6);
}

}  // namespace
