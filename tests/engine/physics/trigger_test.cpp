// Trigger contacts: once per contact, on both sides, with the right other
// collider; swept so a fast knife meets a thin marker; placements not swept.
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "support/player.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::Player;
using scoop_test::WorldTest;

namespace {

std::vector<std::string> journal;

class TriggerProbe : public Script {
  SCOOP_TYPE(TriggerProbe)
 public:
  bool destroySelf = false;
  void OnTriggerEnter(Collider& other) override {
    journal.push_back(GetObject().Name() + "<" + other.GetObject().Name());
    if (destroySelf) Destroy(GetObject());
  }
  static void Reflect(Reflector<TriggerProbe>& r) { r.Field("destroySelf", &TriggerProbe::destroySelf); }
};
SCOOP_REGISTER(TriggerProbe);

// A knife stroke: follows the pointer, and jumps back to where it was pressed on release.
class StrokeProbe : public Script {
  SCOOP_TYPE(StrokeProbe)
 public:
  Vec3 start;
  void OnPress() override { start = GetObject().Position(); }
  void OnDrag() override {
    Vec2 m = Input::MousePosition();
    Vec3 p = Camera::Main().ScreenToWorld({m.x, m.y, 0});
    GetObject().SetPosition({p.x, p.y, start.z});
  }
  void OnRelease() override { GetObject().SetPosition(start); }
};
SCOOP_REGISTER(StrokeProbe);

class TriggerContact : public WorldTest {
 protected:
  TriggerContact() { journal.clear(); }
  // Who heard of whom since the last call, in a fixed order.
  static std::vector<std::string> Heard() {
    std::vector<std::string> out;
    out.swap(journal);
    std::sort(out.begin(), out.end());
    return out;
  }
  void Put(const std::string& name, Vec2 at) { world.Find(name).SetPosition(at); }
};

TEST_F(TriggerContact, EntersOncePerContactOnBothSides) {
  Build(R"({"objects": [
    {"name": "bowl", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "TriggerProbe"}]},
    {"name": "milk", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "TriggerProbe"}]},
    {"name": "shelf", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}]})");
  Step();
  EXPECT_TRUE(journal.empty());  // milk and shelf overlap, but neither is a trigger

  const std::vector<std::string> both{"bowl<milk", "milk<bowl"};
  Put("milk", {0.5f, 0});
  Step(5);
  EXPECT_EQ(Heard(), both);

  Put("milk", {3, 0});
  Step();
  Put("milk", {0.2f, 0.3f});  // leaving and coming back enters again
  Step();
  EXPECT_EQ(Heard(), both);

  auto& bowl = world.Find("bowl").Get<BoxCollider2D>();
  bowl.SetEnabled(false);
  Step();
  bowl.SetEnabled(true);
  Step();
  EXPECT_EQ(Heard(), both);
}

TEST_F(TriggerContact, TwoCollidersOfOneObjectNeverMeet) {
  Build(R"({"objects": [{"name": "spoon", "components": [
    {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true},
    {"type": "TriggerProbe"}]}]})");
  Step(2);
  EXPECT_TRUE(journal.empty());
}

struct Stroke {
  const char* what;
  Vec2 from, to;
  bool meets;
};

TEST_F(TriggerContact, FastKnifeMeetsThinMarkerWithinOneFrame) {
  Build(R"({"objects": [
    {"name": "marker", "components": [{"type": "BoxCollider2D", "size": [0.05, 0.5], "isTrigger": true}, {"type": "TriggerProbe"}]},
    {"name": "knife", "position": [-3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}]}]})");
  const Stroke strokes[] = {
      {"straight across", {-3, 0}, {3, 0}, true},     {"back the other way", {3, 0.2f}, {-3, -0.2f}, true},
      {"diagonally through", {-3, -3}, {3, 3}, true}, {"passing above", {-3, 0.5f}, {3, 0.5f}, false},
      {"past the corner", {-3, 0}, {0, 3}, false},  // its start and end boxes span the marker, its way does not
  };
  Object& knife = world.Find("knife");
  for (const Stroke& s : strokes) {
    SCOPED_TRACE(s.what);
    Physics::Teleport(knife);
    knife.SetPosition(s.from);
    Step();
    journal.clear();
    knife.SetPosition(s.to);
    Step();
    EXPECT_EQ(journal, s.meets ? std::vector<std::string>{"marker<knife"} : std::vector<std::string>{});
  }
}

TEST_F(TriggerContact, JumpBackAfterReleaseCutsNothing) {
  Build(R"({"objects": [
    {"name": "marker", "components": [{"type": "BoxCollider2D", "size": [0.05, 0.5], "isTrigger": true}, {"type": "TriggerProbe"}]},
    {"name": "knife", "position": [-2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "StrokeProbe"}]}]})");
  Player player(world);
  player.Drag({-2, 0}, {2, 0}, 0.1f);  // six frames: 0.67 units a frame, ten times the marker's width
  EXPECT_EQ(journal, (std::vector<std::string>{"marker<knife"}));
  EXPECT_EQ(world.Find("knife").Position(), (Vec3{-2, 0, 0}));
  player.Step();
  EXPECT_EQ(journal.size(), 1u);

  journal.clear();
  Object& knife = world.Find("knife");
  Physics::Teleport(knife);
  knife.SetPosition({2, 0, 0});
  Step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerContact, BothSidesHearOfItWhenOneDestroysItself) {
  // A fruit that vanishes on touching the board must still land on the board,
  // whichever of the two hears first.
  for (const char* first : {"fruit", "board"}) {
    SCOPED_TRACE(first);
    journal.clear();
    const std::string fruit =
        R"({"name": "fruit", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "TriggerProbe", "destroySelf": true}]})";
    const std::string board =
        R"({"name": "board", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "TriggerProbe"}]})";
    std::string a = std::string(first) == "fruit" ? fruit : board, b = a == fruit ? board : fruit;
    std::vector<ObjectRef> made;
    for (Object* r : Build(R"({"objects": [)" + a + "," + b + "]}")) made.push_back(r->Ref());
    Step();
    Put("fruit", {0, 0});
    Step();
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "board<fruit"), journal.end());
    EXPECT_EQ(world.TryFind("fruit"), nullptr);
    for (ObjectRef r : made)
      if (Object* left = world.Get(r)) world.Destroy(*left);
    Step();
  }
}

}  // namespace
