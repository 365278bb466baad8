// Press routing: the nearest enabled collider under the pointer gets the press,
// drag steps every frame while held, the release; and the ways a press ends
// without one.
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::Player;
using scoop_test::WorldTest;

namespace {

std::vector<std::string> journal;
bool claimPresses = false;

// The UI layer's place in the frame: before the press routing, claiming presses that land on UI.
const SystemRegistrar kTestUi(Phase::Press, 5, [](World&) {
  if (claimPresses && Input::MouseDown()) Input::ClaimPress();
});

class PressProbe : public Script {
  SCOOP_TYPE(PressProbe)
 public:
  std::string takeAway;  // what the second drag step takes away: collider, script, object, or "disable collider"
  int drags = 0;
  void OnPress() override { journal.push_back(GetObject().Name() + ".press"); }
  void OnDrag() override {
    journal.push_back(GetObject().Name() + ".drag");
    if (++drags != 2) return;
    if (takeAway == "collider") Destroy(GetObject().Get<BoxCollider2D>());
    if (takeAway == "script") Destroy(*this);
    if (takeAway == "object") Destroy(GetObject());
    if (takeAway == "disable collider") GetObject().Get<BoxCollider2D>().SetEnabled(false);
  }
  void OnRelease() override { journal.push_back(GetObject().Name() + ".release"); }
  static void Reflect(Reflector<PressProbe>& r) { r.Field("takeAway", &PressProbe::takeAway); }
};
SCOOP_REGISTER(PressProbe);

int OrderByName(const Object& o) {
  const std::string& n = o.Name();
  return n.size() > 1 && n[0] == 'o' ? n[1] - '0' : 0;  // "o5a" has sorting order 5
}

class PressRouting : public WorldTest {
 protected:
  PressRouting() {
    journal.clear();
    claimPresses = false;
  }
  std::vector<std::string> Journal() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
  using Lines = std::vector<std::string>;
  Player player{world};
};

TEST_F(PressRouting, PressReachesTheNearestEnabledCollider) {
  Build(R"({"objects": [
    {"name": "back", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "PressProbe"}]},
    {"name": "front", "position": [0, 0, -1], "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "PressProbe"}]},
    {"name": "deep", "position": [0, 0, 1], "components": [{"type": "BoxCollider", "size": [2, 2, 3]}, {"type": "PressProbe"}]}]})");
  player.Tap({0.5f, 0.5f});
  EXPECT_EQ(Journal(), (Lines{"front.press", "front.release"}));

  world.Find("front").Get<BoxCollider2D>().SetEnabled(false);
  player.Tap({0.5f, 0.5f});  // its centre lies behind "back", but its near face at z -0.5 is in front
  EXPECT_EQ(Journal(), (Lines{"deep.press", "deep.release"}));

  world.Find("deep").SetActive(false);
  player.Tap({0.5f, 0.5f});
  EXPECT_EQ(Journal(), (Lines{"back.press", "back.release"}));
  player.Tap({1.5f, 0});
  EXPECT_EQ(Journal(), Lines{});
}

TEST_F(PressRouting, FlatTiesGoToWhatIsDrawnInFront) {
  struct Hook {
    SortingOrderHook before = SetSortingOrderHook(OrderByName);
    ~Hook() { SetSortingOrderHook(before); }
  } hook;
  auto box = [](const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "PressProbe"}])" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
  };
  Build(R"({"objects": [)" + box("o2") + "," + box("o5a", box("o1")) + "," + box("o5b") + "," + box("o3") + "]}");
  const std::pair<const char*, const char*> rounds[] = {
      {"o5b", nullptr},  // sorting order 5 twice: the later in hierarchy order
      {"o5a", "o5b"},    // then the other 5, not its child of order 1
      {"o3", "o5a"},
  };
  for (auto [pressed, disabled] : rounds) {
    if (disabled) world.Find(disabled).Get<BoxCollider2D>().SetEnabled(false);
    player.Tap({0, 0});
    EXPECT_EQ(Journal(), (Lines{std::string(pressed) + ".press", std::string(pressed) + ".release"}));
  }
}

TEST_F(PressRouting, DragStepsEveryFrameWhileHeldThenRelease) {
  Build(R"({"objects": [{"name": "cloth", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
    {"type": "PressProbe"}, {"type": "PressProbe", "enabled": false}]}]})");
  player.Press({0, 0});
  EXPECT_EQ(Journal(), (Lines{"cloth.press"}));
  player.Step(3);  // held still: a step every frame all the same
  player.MoveTo({2, 2});
  EXPECT_EQ(Journal(), (Lines{"cloth.drag", "cloth.drag", "cloth.drag", "cloth.drag"}));
  player.Release();
  EXPECT_EQ(Journal(), (Lines{"cloth.release"}));
  player.Step(2);
  EXPECT_EQ(Journal(), Lines{});
}

TEST_F(PressRouting, TakenAwayMidPressEndsWithoutRelease) {
  struct Case {
    const char* takeAway;
    Lines after;  // what follows the press and the two drag steps
  };
  const Case cases[] = {
      {"collider", {}},
      {"script", {}},
      {"object", {}},
      {"disable collider", {"item.drag", "item.drag", "item.release"}},  // a door opening under the finger
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.takeAway);
    std::string scene = R"({"objects": [{"name": "item", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "PressProbe", "takeAway": ")" +
                        std::string(c.takeAway) + R"("}]}]})";
    ObjectRef item = Build(scene).front()->Ref();
    player.Press({0, 0});
    player.Step(4);
    player.Release();
    Lines expected{"item.press", "item.drag", "item.drag"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(Journal(), expected);
    if (Object* left = world.Get(item)) world.Destroy(*left);
    player.Step();
  }
}

TEST_F(PressRouting, PressClaimedByTheUiReachesNoCollider) {
  Build(
      R"({"objects": [{"name": "under", "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PressProbe"}]}]})");
  claimPresses = true;
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), Lines{});
  claimPresses = false;
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"under.press", "under.release"}));
}

TEST_F(PressRouting, PressBesideTheLetterboxedViewReachesNothingPastItsEdge) {
  player.Resize(1080, 720);  // the 2:3 view is x 300..780; the world beyond x 3.33 is in the bar
  Build(R"({"objects": [
    {"name": "next", "position": [4.5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "PressProbe"}]},
    {"name": "inside", "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PressProbe"}]}]})");
  player.PressPixels({850, 360});  // maps to x 4.3, on "next" waiting off-screen
  player.Release();
  EXPECT_EQ(Journal(), Lines{});
  player.Tap({0, 0});
  EXPECT_EQ(Journal(), (Lines{"inside.press", "inside.release"}));
}

}  // namespace
