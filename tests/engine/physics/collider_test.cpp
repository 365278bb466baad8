// Box colliders: ray casts against one box and against the scene, fitting a
// new box to its sprite, and the centre the replay tool taps.
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

const Ray kFromCamera{{0, 0, -10}, {0, 0, 1}};

Ray At(float x, float y) { return {{x, y, -10}, {0, 0, 1}}; }

class ColliderRaycast : public WorldTest {};

TEST_F(ColliderRaycast, FlatBoxIsHitAtItsDepthPlaneAndTurnsWithItsObject) {
  // 1 x 1, scaled to 2 x 1 and turned a quarter: it covers x -0.5..0.5, y -1..1 at depth 2.
  Build(R"({"objects": [{"name": "slice", "position": [0, 0, 2], "rotation": 90, "scale": [2, 1, 1],
    "components": [{"type": "BoxCollider2D", "size": [1, 1]}]}]})");
  auto& box = world.Find("slice").Get<BoxCollider2D>();
  RaycastHit hit;
  ASSERT_TRUE(box.Raycast(At(0.4f, 0.9f), kNoDistanceLimit, hit));
  EXPECT_NEAR(hit.distance, 12, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2, 1e-4f);
  EXPECT_EQ(hit.collider, &box);
  EXPECT_FALSE(box.Raycast(At(0.9f, 0.4f), kNoDistanceLimit, hit));
  EXPECT_FALSE(box.Raycast(kFromCamera, 11.9f, hit));                        // not that far
  EXPECT_FALSE(box.Raycast({{0, 0, 5}, {0, 0, 1}}, kNoDistanceLimit, hit));  // it lies behind the ray
}

TEST_F(ColliderRaycast, DeepBoxIsHitAtItsNearFaceNotFromInside) {
  Build(R"({"objects": [{"name": "button", "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]}]})");
  auto& box = world.Find("button").Get<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(box.Raycast(kFromCamera, kNoDistanceLimit, hit));
  EXPECT_NEAR(hit.distance, 9.9f, 1e-4f);
  EXPECT_FALSE(box.Raycast({{0, 0, 0}, {0, 0, 1}}, kNoDistanceLimit, hit));
  box.SetEnabled(false);
  EXPECT_FALSE(box.Raycast(kFromCamera, kNoDistanceLimit, hit));
}

// The push button's test: its own collider is hit, and nothing nearer than
// that hit (by more than 0.01) may be in the way.
TEST_F(ColliderRaycast, SceneCastIsBlockedByANearerCollider) {
  Build(R"({"objects": [
    {"name": "button", "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]},
    {"name": "behind", "position": [0, 0, 1], "components": [{"type": "BoxCollider2D", "size": [3, 3]}]},
    {"name": "panel", "position": [0, 0, -1], "components": [{"type": "BoxCollider2D", "size": [3, 3], "isTrigger": true}]}]})");
  RaycastHit own;
  ASSERT_TRUE(world.Find("button").Get<BoxCollider>().Raycast(kFromCamera, 1e8f, own));
  RaycastHit block;
  ASSERT_TRUE(Physics::Raycast(kFromCamera, block, own.distance - 0.01f));
  EXPECT_EQ(&block.collider->GetObject(), &world.Find("panel"));
  EXPECT_NEAR(block.distance, 9, 1e-4f);

  world.Find("panel").SetActive(false);
  EXPECT_FALSE(Physics::Raycast(kFromCamera, block, own.distance - 0.01f));
  ASSERT_TRUE(Physics::Raycast(kFromCamera, block));  // the nearest first, however far
  EXPECT_EQ(&block.collider->GetObject(), &world.Find("button"));
}

bool FakeSprite(const Object& o, SpriteRect& out) {
  if (o.Name() != "pictured") return false;
  out = {{0.25f, 0.5f}, {2, 3}};
  return true;
}

struct SpriteHookFor {
  SpriteRectHook before;
  explicit SpriteHookFor(SpriteRectHook h) : before(SetSpriteRectHook(h)) {}
  ~SpriteHookFor() { SetSpriteRectHook(before); }
};

TEST_F(ColliderRaycast, NewBoxFitsItsSpriteElseOneByOne) {
  SpriteHookFor hook(FakeSprite);
  Build(R"({"objects": [{"name": "pictured", "position": [1, 1, 0]}, {"name": "plain"},
    {"name": "authored", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})");
  auto& fitted = world.Find("pictured").Add<BoxCollider>();
  EXPECT_EQ(fitted.size, (Vec3{2, 3, 1}));
  EXPECT_EQ(fitted.center, (Vec3{0.25f, 0.5f, 0}));
  fitted.size.z = 0.2f;  // what the push button does next
  EXPECT_EQ(world.Find("plain").Add<BoxCollider2D>().size, (Vec2{1, 1}));
  EXPECT_EQ(world.Find("authored").Get<BoxCollider2D>().size, (Vec2{0.5f, 0.5f}));

  Vec3 centre;
  ASSERT_TRUE(ColliderCentre(world.Find("pictured"), centre));
  EXPECT_EQ(centre, (Vec3{1.25f, 1.5f, 0}));
}

TEST_F(ColliderRaycast, CentreIsTheFirstEnabledCollidersInWorldSpace) {
  Build(R"({"objects": [{"name": "item", "position": [1, 2, 0], "scale": 2, "components": [
    {"type": "BoxCollider2D", "size": [1, 1], "enabled": false},
    {"type": "BoxCollider2D", "size": [1, 1], "offset": [0.5, -0.25]}]},
    {"name": "bare"}]})");
  Vec3 centre;
  ASSERT_TRUE(ColliderCentre(world.Find("item"), centre));
  EXPECT_EQ(centre, (Vec3{2, 1.5f, 0}));
  EXPECT_FALSE(ColliderCentre(world.Find("bare"), centre));
}

}  // namespace
