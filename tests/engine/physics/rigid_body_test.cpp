// Rigid bodies: falling pieces land on and rest on the colliders that catch
// them; gravity can be switched; kinematic bodies and triggers.
#include "engine/physics/rigid_body.h"

#include "engine/physics/collider.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

class RigidBodyFall : public WorldTest {
 protected:
  float Y(const std::string& name) { return world.Find(name).Position().y; }
};

// A 0.5 box dropped from y 3 onto a floor whose top is at y 0.1.
constexpr const char* kDrop = R"({"objects": [
  {"name": "floor", "components": [{"type": "BoxCollider2D", "size": [4, 0.2]}]},
  {"name": "piece", "position": [0, 3, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "RigidBody"}]}]})";

TEST_F(RigidBodyFall, FallingBodyComesToRestOnTheFloor) {
  Build(kDrop);
  Step(30);
  EXPECT_LT(Y("piece"), 2.0f);  // it falls
  Step(90);
  EXPECT_NEAR(Y("piece"), 0.35f, 1e-3f);
  EXPECT_EQ(world.Find("piece").Get<RigidBody>().velocity, (Vec2{0, 0}));
  Step(60);
  EXPECT_NEAR(Y("piece"), 0.35f, 1e-3f);  // and rests there
}

TEST_F(RigidBodyFall, PiecesStackAndFastOnesDoNotPassThinFloors) {
  Build(R"({"objects": [
    {"name": "floor", "components": [{"type": "BoxCollider2D", "size": [4, 0.02]}]},
    {"name": "first", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "RigidBody"}]},
    {"name": "second", "position": [0.2, 4, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]},
      {"type": "RigidBody", "velocity": [0, -300]}]}]})");
  Step(120);
  EXPECT_NEAR(Y("first"), 0.26f, 1e-3f);
  EXPECT_NEAR(Y("second"), 0.76f, 1e-3f);
}

TEST_F(RigidBodyFall, GravitySwitchKinematicAndTriggers) {
  Build(R"({"objects": [
    {"name": "template", "position": [0, 3, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "RigidBody", "useGravity": false}]},
    {"name": "lid", "position": [2, 3, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "RigidBody", "isKinematic": true}]},
    {"name": "onLid", "position": [2, 4, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "RigidBody"}]},
    {"name": "mist", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [4, 0.2], "isTrigger": true}]},
    {"name": "floor", "components": [{"type": "BoxCollider2D", "size": [8, 0.2]}]}]})");
  Step(60);
  EXPECT_EQ(Y("template"), 3);           // gravity off: it stays
  EXPECT_EQ(Y("lid"), 3);                // kinematic: only scripts move it...
  EXPECT_NEAR(Y("onLid"), 3.5f, 1e-3f);  // ...and it still catches what falls on it

  world.Find("template").Get<RigidBody>().useGravity = true;
  Step(120);
  EXPECT_NEAR(Y("template"), 0.35f, 1e-3f);  // through the trigger, onto the floor
}

TEST_F(RigidBodyFall, CopiesOfATemplateFallAndLand) {
  // The machine's fruit: a template held in place, copied with gravity switched on.
  Build(R"({"objects": [
    {"name": "fruit", "position": [0, 3, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "RigidBody", "useGravity": false}]},
    {"name": "floor", "components": [{"type": "BoxCollider2D", "size": [8, 0.2]}]}]})");
  Step();
  Object& fruit = world.Find("fruit");
  for (float x : {-1.0f, 1.0f}) {
    Object& copy = world.Instantiate(fruit, {x, 3, 0}, {});
    copy.Get<RigidBody>().useGravity = true;
  }
  Step(120);
  EXPECT_EQ(Y("fruit"), 3);
  int landed = 0;
  for (Object* o : world.Roots()) {
    if (o->Name() != "fruit(Clone)") continue;
    EXPECT_NEAR(o->Position().y, 0.35f, 1e-3f);
    landed++;
  }
  EXPECT_EQ(landed, 2);
}

}  // namespace
