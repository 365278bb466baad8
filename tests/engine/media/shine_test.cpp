// The shine effect: where the band stands over time, and when there is none.
#include "engine/media/shine.h"

#include "engine/core/time.h"
#include "support/test_world.h"

using namespace eng;
using scoop_test::WorldTest;

namespace {

class ShineTest : public WorldTest {
 protected:
  Shine& Make(const std::string& fields) {
    // The fields follow a comma in the JSON, so the text passed in must not be empty.
    Build(R"({"objects": [{"name": "FLAVORS button", "components": [{"type": "Shine", )" + fields + "}]}]}");
    return Find("FLAVORS button").Get<Shine>();
  }
};

TEST_F(ShineTest, BandSweepsAcrossThenRestsForTheInterval) {
  Shine& s = Make(R"("duration": 1, "interval": 0.5, "width": 0.3)");
  EXPECT_EQ(ShineBandOf(s.GetObject()), -1);  // off until the game switches it on
  // Some frames pass first, so the sweep has to be timed from SetOn rather than from the start of
  // the game.
  Step(6);
  s.SetOn(true);
  double on = GameTime();
  struct Row {
    // One cycle is 1 + 0.5 = 1.5 seconds: 1.2 falls in the rest, 1.75 is 0.25 into the second
    // sweep and 3.1 is 0.1 into the third.
    double after;
    float band;  // -1: no band
  } rows[] = {{0, 0}, {0.5, 0.5}, {0.9, 0.9}, {1.2, -1}, {1.75, 0.25}, {3.1, 0.1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.after);
    // Stepping by what remains to the target keeps frame rounding from adding up across rows.
    StepSeconds(on + r.after - GameTime());
    if (r.band < 0)
      EXPECT_EQ(ShineBandOf(s.GetObject()), -1);
    else
      EXPECT_NEAR(ShineBandOf(s.GetObject()), r.band, 0.02);
  }
  DrawItem item;
  ApplyShine(s.GetObject(), item);
  EXPECT_NEAR(item.shine, 0.1, 0.02);
  EXPECT_EQ(item.shineWidth, 0.3f);
}

TEST_F(ShineTest, SwitchingOnAgainKeepsTheSweepAndOffHidesIt) {
  Shine& s = Make(R"("duration": 1, "interval": 1, "on": true)");
  StepSeconds(0.4);
  float band = s.Band();
  EXPECT_NEAR(band, 0.4, 0.02);
  s.SetOn(true);
  // No time has passed, so the value must match exactly; a restarted sweep would read 0.
  EXPECT_EQ(s.Band(), band);
  SetTimeScale(0);  // a paused game holds the band
  Step(10);
  EXPECT_EQ(s.Band(), band);
  SetTimeScale(1);
  s.SetEnabled(false);
  EXPECT_EQ(s.Band(), -1);
  s.SetEnabled(true);
  s.SetOn(false);
  EXPECT_EQ(s.Band(), -1);
  DrawItem item;
  ApplyShine(s.GetObject(), item);
  EXPECT_EQ(item.shine, -1);
}

}  // namespace
