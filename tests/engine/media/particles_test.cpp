// Particle systems: playing with children, emission, lifetime, the pool and
// what reaches the render list.
#include "engine/media/particles.h"

#include "engine/core/random.h"
#include "engine/media/media_test.h"
#include "engine/media/render.h"

using namespace eng;
using scoop_test::MediaTest;

namespace {

// The tests play systems built from JSON, step the world and compare what three places report: the
// system's own count and playing state, the "particles" trace of which systems were started, and
// the render list of the last frame. The render list is read only after a step, while count and
// trace can be read straight after Play.
class ParticlesTest : public MediaTest {
 protected:
  ParticleSystem& System(const std::string& name) { return Find(name).Get<ParticleSystem>(); }
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (auto& l : Trace::Of("particles")) out.push_back(l["name"].get<std::string>());
    return out;
  }
};

// "hit" has two child effects, one of them with its own child, and a hidden one.
TEST_F(ParticlesTest, PlayWithChildrenReachesTheChildrensSystems) {
  Build(R"({"objects": [{"name": "hit",
    "components": [{"type": "ParticleSystem", "playOnAwake": false, "burstCount": 3, "rateOverTime": 0}],
    "children": [
      {"name": "stars", "components": [{"type": "ParticleSystem", "playOnAwake": false, "burstCount": 2, "rateOverTime": 0}],
       "children": [{"name": "sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
      {"name": "plain", "children": [{"name": "deep", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
      {"name": "hidden", "active": false, "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]})");
  // Play goes depth first, each parent before its children. It passes through "plain", which has
  // no system, to reach "deep", and skips the inactive "hidden".
  System("hit").Play();
  EXPECT_EQ(Played(), (std::vector<std::string>{"hit", "stars", "sparks", "deep"}));
  EXPECT_TRUE(System("stars").IsPlaying());
  EXPECT_TRUE(Find("deep").Get<ParticleSystem>().IsPlaying());
  // No frame has been stepped, so the burst is emitted within Play itself.
  EXPECT_EQ(System("stars").ParticleCount(), 2);

  Trace::Clear();
  System("stars").Play(false);
  EXPECT_EQ(Played(), (std::vector<std::string>{"stars"}));
}

TEST_F(ParticlesTest, ABurstFliesDiesAndEnds) {
  Build(R"({"objects": [{"name": "flower_partical", "position": [1, 2, -1], "components": [{"type": "ParticleSystem",
    "playOnAwake": false, "burstCount": 5, "rateOverTime": 0, "duration": 0.5, "looping": false, "lifetime": 1,
    "startSpeed": 3, "spreadAngle": 0, "gravity": 0, "startSize": 2, "endSize": 0,
    "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0], "sprite": "dot", "sortingOrder": 20}]},
    {"name": "bg", "components": [{"type": "SpriteRenderer", "sprite": "box", "sortingOrder": 19}]}]})");
  ParticleSystem& p = System("flower_partical");
  p.Play();
  // Half of the 1 s lifetime, so size, colour and alpha are midway between start and end. With no
  // spread or gravity, y is 2 + 3 * 0.5 = 3.5.
  StepSeconds(0.5);
  EXPECT_EQ(p.ParticleCount(), 5);
  const auto& items = LastRenderList().items;
  // Five particles and the "bg" sprite.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].sprite, SpriteIndex("box"));  // order 19 below the particles at 20
  const DrawItem& d = items[1];
  EXPECT_EQ(d.sprite, SpriteIndex("dot"));
  EXPECT_NEAR(d.transform.t.x, 1, 1e-4);
  EXPECT_NEAR(d.transform.t.y, 2 + 3 * 0.5, 0.06);  // straight up at 3 units a second
  EXPECT_NEAR(d.size.x, 0.2f * 1.0f, 0.02);         // halfway from 2 to 0 times the dot's 0.2
  EXPECT_NEAR(d.color.r, 0.5f, 0.02);
  EXPECT_NEAR(d.color.a, 0.5f, 0.02);
  // The 0.5 s duration has run out, but a system with living particles still counts as playing.
  EXPECT_TRUE(p.IsPlaying());

  // This makes 1.1 s, past the lifetime; only "bg" is left to draw.
  StepSeconds(0.6);
  EXPECT_EQ(p.ParticleCount(), 0);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_EQ(LastRenderList().items.size(), 1u);
}

TEST_F(ParticlesTest, RateLoopingStopAndThePool) {
  Build(R"({"objects": [{"name": "mixtureParticle", "components": [{"type": "ParticleSystem",
    "burstCount": 4, "rateOverTime": 60, "duration": 1, "looping": true, "lifetime": 0.5, "maxParticles": 40}]}]})");
  ParticleSystem& p = System("mixtureParticle");
  EXPECT_EQ(Played(), (std::vector<std::string>{"mixtureParticle"}));  // plays on awake
  StepSeconds(0.25);
  // The burst of 4 plus 60 a second for 0.25 s, with none old enough to die.
  EXPECT_NEAR(p.ParticleCount(), 4 + 15, 1);
  StepSeconds(1.0);  // a second cycle began with another burst
  // At 1.25 s the last 0.5 s of emission is alive, 60 * 0.5 = 30, plus the 4 from the burst at 1
  // s.
  EXPECT_NEAR(p.ParticleCount(), 30 + 4, 2);
  // Lowering the cap is checked only after 0.6 s, longer than the 0.5 s lifetime, so particles
  // above the new limit have had time to die.
  p.maxParticles = 10;
  StepSeconds(0.6);  // everything from before has died; the pool caps the rest
  EXPECT_LE(p.ParticleCount(), 10);
  // Playing ends at once, and the count reaches 0 only if nothing more is emitted while the rest
  // age out.
  p.Stop();
  EXPECT_FALSE(p.IsPlaying());
  StepSeconds(0.6);
  EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(ParticlesTest, ASeededRunRepeats) {
  auto run = [&] {
    // Seeding comes before Build because the system plays on awake and may draw random numbers
    // from then on.
    SeedRandom(7);
    Build(R"({"objects": [{"name": "comp_part", "rotation": 30, "components": [{"type": "ParticleSystem",
      "burstCount": 20, "rateOverTime": 0, "spreadAngle": 360, "gravity": 9, "startSpeed": 4}]}]})");
    StepSeconds(0.3);
    std::vector<float> xs;
    // Folds x and y into one number per particle, so one exact comparison covers both.
    for (const DrawItem& d : LastRenderList().items) xs.push_back(d.transform.t.x + 10 * d.transform.t.y);
    // Without removing the object, the second run's render list would hold its particles too.
    world.Destroy(Find("comp_part"));
    Step();
    return xs;
  };
  std::vector<float> first = run();
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(run(), first);
}

TEST_F(ParticlesTest, HidingClearsTheParticlesAndACopyStartsEmpty) {
  Build(R"({"objects": [{"name": "Click_Particale", "components": [{"type": "ParticleSystem",
    "playOnAwake": false, "burstCount": 6, "rateOverTime": 0}]}]})");
  System("Click_Particale").Play();
  // Copied while the original has its burst of 6 alive, so a count of 0 shows that particles are
  // not copied.
  Object& copy = world.Instantiate(Find("Click_Particale"));
  EXPECT_EQ(copy.Get<ParticleSystem>().ParticleCount(), 0);
  ParticleSystem& p = System("Click_Particale");
  p.GetObject().SetActive(false);
  Step();
  EXPECT_TRUE(LastRenderList().items.empty());
  // With playOnAwake false, showing the object starts no new burst, so any particle counted here
  // would be an old one.
  p.GetObject().SetActive(true);  // shown again: the old puff is gone
  EXPECT_EQ(p.ParticleCount(), 0);
}

}  // namespace
