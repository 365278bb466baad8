// The drag mechanics as a child's finger meets them: following, the clamp,
// the strict snapping distances, springing back, and the press sounds.
#include "game/input/Drag.h"

#include "engine/physics/collider.h"
#include "game/core/GameManager.h"
#include "game/input/Drag_Generic.h"
#include "game/input/Drag_fridgeItem.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;

namespace {

// The camera, the hand sprite, the place and the thing are built anew by Make, so a test that
// calls it twice in one world must clear the first set away itself.
class DragMechanics : public scoop_test::WorldTest {
 protected:
  // One draggable object at `at` (a 1x1 collider), with a target "place" when asked.
  Object& Make(const std::string& type, Vec3 at, const std::string& tag = "Untagged", bool withTarget = false,
               Vec2 place = {}) {
    // "place" is in the scene either way; without this field the thing simply has no target to
    // snap to.
    std::string target = withTarget ? R"(, "targetObject": {"object": "place"})" : "";
    // Plain Drag is given no limits. The other types are held between -1 and 1 on both axes, which
    // the clamp test relies on.
    std::string bounds = type == "Drag" ? "" : R"(, "max_x": 1, "min_x": -1, "max_y": 1, "min_y": -1)";
    auto num = [](float v) { return std::to_string(v); };
    std::string text = R"json({"include": ["common/sounds.json"], "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "hand (2)", "components": [{"type": "SpriteRenderer", "sprite": "common_hand"}]},)json";
    text += R"json({"name": "place", "position": [)json" + num(place.x) + ", " + num(place.y) + R"json(, 0]},)json";
    text += R"json({"name": "thing", "tag": ")json" + tag + R"json(", "position": [)json" + num(at.x) + ", " +
            num(at.y) + ", " + num(at.z) + R"json(], "components": [{"type": "BoxCollider2D", "size": [1, 1]},
            {"type": ")json" +
            type + "\"" + bounds + target + "}]}]}";
    Build(text, std::string(SCOOP_ASSETS_DIR) + "/scenes/test.json");
    // The step runs the scene once before any finger comes down, and clearing the trace afterwards
    // leaves Sounds() with only what the test's own presses cause.
    Step();
    Trace::Clear();
    return Find("thing");
  }
  // For positions that follow the finger. Where a clamp, a snap or a return sets the place
  // outright, the tests compare exactly instead.
  static void ExpectAt(const Object& o, Vec3 p) {
    EXPECT_NEAR(o.Position().x, p.x, 1e-5);
    EXPECT_NEAR(o.Position().y, p.y, 1e-5);
    EXPECT_NEAR(o.Position().z, p.z, 1e-5);
  }
  // Names in the order they were traced since the last Clear, whatever the action of each line.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("sound")) out.push_back(l["name"].get<std::string>());
    return out;
  }
  scoop_test::Player player{world};
};

TEST_F(DragMechanics, ClampTestsInOrderAndSetDepthZeroUntilTheNextStep) {
  Object& o = Make("Drag_Generic", {0, 0, 0.5f});
  player.Press({0, 0});
  player.MoveTo({0.5f, 0.25f});
  ExpectAt(o, {0.5f, 0.25f, 0.5f});  // follows, keeping its depth
  player.MoveTo({3, 3});
  EXPECT_EQ(o.Position(), (Vec3{1, 1, 0}));  // pulled past a corner: sits on it, at depth 0
  // Only y is over its limit here: x stays 0, y goes from 5 to 1, and one clamped axis is enough
  // to set the depth to 0.
  player.MoveTo({0, 5});
  EXPECT_EQ(o.Position(), (Vec3{0, 1, 0}));  // exactly at max_y during that step
  player.MoveTo({0.25f, 0.5f});
  ExpectAt(o, {0.25f, 0.5f, 0.5f});  // back inside: the depth returns
  player.Release();
  ExpectAt(o, {0.25f, 0.5f, 0.5f});  // Drag_Generic stays where it is let go
}

// The moves stay within 1 of the centre, so the limits of Drag_fridgeItem never come into play and
// one path serves both types. The depth starts at 0.3 to show that the return gives 0, not the old
// depth.
TEST_F(DragMechanics, DragAndFridgeItemGoBackToThePressAtDepthZero) {
  for (const char* type : {"Drag", "Drag_fridgeItem"}) {
    SCOPED_TRACE(type);
    Object& o = Make(type, {0.5f, -0.5f, 0.3f});
    player.Press({0.5f, -0.5f});
    EXPECT_EQ(GameManager::Instance().oldPos, (Vec2{0.5f, -0.5f}));
    player.MoveTo({0.75f, 0});
    player.Release();
    EXPECT_EQ(o.Position(), (Vec3{0.5f, -0.5f, 0}));
    // The next pass builds the same names in this world, so both must be gone before Find looks
    // for them. `o` must not be used after this.
    Destroy(o);
    Destroy(Find("place"));
    Step();
  }
}

// `distance` is how far "place" lies to the right of the thing, which starts at the origin.
struct Threshold {
  const char* type;
  float distance;
  bool snaps;
};

class DragThreshold : public DragMechanics, public ::testing::WithParamInterface<Threshold> {};

TEST_P(DragThreshold, SnapsOnlyWhenStrictlyCloser) {
  const Threshold& c = GetParam();
  Object& o = Make(c.type, {0, 0, 0}, "Untagged", true, {c.distance, 0});
  player.Press({0, 0});
  // The finger stays at the origin, so the distance tested is exactly the row's.
  player.Step();  // a drag step without moving
  // Comparing with `snaps` checks both outcomes: a snapped thing sits on the place and has lost
  // its collider, one that stays has neither changed.
  EXPECT_EQ(o.Position() == Find("place").Position(), c.snaps);
  EXPECT_EQ(o.TryGet<Collider>() == nullptr, c.snaps);
  player.Release();
  if (c.snaps) {
    // Without a snap, letting go of a Drag_fridgeItem would send it back to the origin.
    EXPECT_EQ(o.Position(), (Vec3{c.distance, 0, 0}));  // the release of that press does nothing
    Trace::Clear();
    player.Tap({c.distance, 0});  // and it cannot be pressed again
    EXPECT_TRUE(Sounds().empty());
  }
}

// Each pair brackets a limit, 0.08 and 0.25: exactly at it the thing stays, 0.0001 closer it
// snaps.
INSTANTIATE_TEST_SUITE_P(
    Table, DragThreshold,
    ::testing::Values(Threshold{"Drag_Generic", 0.08f, false}, Threshold{"Drag_Generic", 0.0799f, true},
                      Threshold{"Drag_fridgeItem", 0.25f, false}, Threshold{"Drag_fridgeItem", 0.2499f, true}),
    [](const auto& info) {
      return std::string(info.param.type) + (info.param.snaps ? "_snaps_" : "_stays_") + std::to_string(info.index);
    });

struct PressSound {
  const char* type;
  const char* tag;
  std::vector<std::string> sounds;
};

class DragPressSound : public DragMechanics, public ::testing::WithParamInterface<PressSound> {};

// The finger is never lifted, so a sound made on release cannot slip into the list.
TEST_P(DragPressSound, ByTag) {
  Make(GetParam().type, {0, 0, 0}, GetParam().tag);
  player.Press({0, 0});
  EXPECT_EQ(Sounds(), GetParam().sounds);
}

// Drag is silent without a tag it knows, while Drag_Generic clicks even when untagged and
// "drag_item" adds a second sound after the click.
INSTANTIATE_TEST_SUITE_P(Table, DragPressSound,
                         ::testing::Values(PressSound{"Drag", "ingridient", {"click"}},
                                           PressSound{"Drag", "Untagged", {}},
                                           PressSound{"Drag_Generic", "Untagged", {"click"}},
                                           PressSound{"Drag_Generic", "drag_item", {"click", "click2"}},
                                           PressSound{"Drag_fridgeItem", "ingridient", {"pickup"}}),
                         [](const auto& info) {
                           // Types repeat in the table, and the index keeps the test names unique,
                           // as GoogleTest requires.
                           return std::string(info.param.type) + "_" + std::to_string(info.index);
                         });

}  // namespace
