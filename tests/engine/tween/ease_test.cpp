// Every ease against the standard easing equations at a few points, and the
// names that requests and scene files use.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using eng::Ease;
using eng::Evaluate;

namespace {

struct EaseRow {
  Ease ease;
  float at[3];  // at t = 0.1, 0.4, 0.7
};

// Values of the standard equations (back overshoot 1.70158, elastic periods
// 2π/3 and 2π/4.5, bounce 7.5625 / 2.75); flash is ours: three swings.
const EaseRow kTable[] = {
    {Ease::Linear, {0.100000f, 0.400000f, 0.700000f}},      {Ease::InQuad, {0.010000f, 0.160000f, 0.490000f}},
    {Ease::OutQuad, {0.190000f, 0.640000f, 0.910000f}},     {Ease::InOutQuad, {0.020000f, 0.320000f, 0.820000f}},
    {Ease::InCubic, {0.001000f, 0.064000f, 0.343000f}},     {Ease::OutCubic, {0.271000f, 0.784000f, 0.973000f}},
    {Ease::InOutCubic, {0.004000f, 0.256000f, 0.892000f}},  {Ease::InQuart, {0.000100f, 0.025600f, 0.240100f}},
    {Ease::OutQuart, {0.343900f, 0.870400f, 0.991900f}},    {Ease::InOutQuart, {0.000800f, 0.204800f, 0.935200f}},
    {Ease::InQuint, {0.000010f, 0.010240f, 0.168070f}},     {Ease::OutQuint, {0.409510f, 0.922240f, 0.997570f}},
    {Ease::InOutQuint, {0.000160f, 0.163840f, 0.961120f}},  {Ease::InSine, {0.012312f, 0.190983f, 0.546010f}},
    {Ease::OutSine, {0.156434f, 0.587785f, 0.891007f}},     {Ease::InOutSine, {0.024472f, 0.345492f, 0.793893f}},
    {Ease::InExpo, {0.001953f, 0.015625f, 0.125000f}},      {Ease::OutExpo, {0.500000f, 0.937500f, 0.992188f}},
    {Ease::InOutExpo, {0.001953f, 0.125000f, 0.968750f}},   {Ease::InCirc, {0.005013f, 0.083485f, 0.285857f}},
    {Ease::OutCirc, {0.435890f, 0.800000f, 0.953939f}},     {Ease::InOutCirc, {0.010102f, 0.200000f, 0.900000f}},
    {Ease::InBack, {-0.014314f, -0.099352f, 0.092868f}},    {Ease::OutBack, {0.408828f, 1.029028f, 1.080200f}},
    {Ease::InOutBack, {-0.037519f, 0.089926f, 1.078833f}},  {Ease::InElastic, {0.001953f, 0.015625f, 0.125000f}},
    {Ease::OutElastic, {1.250000f, 1.031250f, 1.003906f}},  {Ease::InOutElastic, {0.000339f, -0.117462f, 0.976061f}},
    {Ease::InBounce, {0.011875f, 0.227500f, 0.319375f}},    {Ease::OutBounce, {0.075625f, 0.910000f, 0.930625f}},
    {Ease::InOutBounce, {0.030000f, 0.348750f, 0.955000f}}, {Ease::Spring, {0.312877f, 0.932376f, 1.022080f}},
    {Ease::Punch, {0.433013f, 0.054127f, 0.006766f}},       {Ease::InFlash, {0.090000f, 0.960000f, 0.010000f}},
    {Ease::OutFlash, {0.510000f, 0.640000f, 0.190000f}},    {Ease::InOutFlash, {0.180000f, 0.920000f, 0.020000f}},
};

TEST(TweenEase, MatchesTheStandardEquations) {
  const float t[3] = {0.1f, 0.4f, 0.7f};
  for (const EaseRow& row : kTable)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Evaluate(row.ease, t[i]), row.at[i], 2e-5f) << eng::EaseName(row.ease) << " at " << t[i];
}

// The eases' own sine, power of two and elastic swing stay within a few units in
// the last place of the true values over the arguments eases give.
TEST(TweenEase, OwnSinePowerOfTwoAndElasticSwingAreAccurate) {
  using eng::ease_detail::Cos;
  using eng::ease_detail::ElasticSwing;
  using eng::ease_detail::Exp2;
  using eng::ease_detail::Sin;
  for (float x = -40; x <= 40; x += 0.0037f) {
    EXPECT_NEAR(Sin(x), std::sin(double(x)), 1.5e-7) << "sin " << x;
    EXPECT_NEAR(Cos(x), std::cos(double(x)), 1.5e-7) << "cos " << x;
  }
  for (float x = -30; x <= 20; x += 0.0019f) EXPECT_NEAR(Exp2(x) / std::exp2(double(x)), 1, 2.5e-7) << "exp2 " << x;
  // Measured against its envelope 2^x: the swing passes through 0.
  for (float x = -10; x <= 0; x += 0.00037f)
    EXPECT_NEAR(ElasticSwing(x), std::exp2(double(x)) * std::cos(2 * 3.141592653589793 * double(x) / 3),
                3e-7 * std::exp2(double(x)))
        << "elastic swing " << x;
  EXPECT_EQ(Sin(0), 0.0f);
  EXPECT_EQ(Cos(0), 1.0f);
  EXPECT_EQ(Exp2(0), 1.0f);
  EXPECT_EQ(Exp2(-10), 1 / 1024.0f);
}

TEST(TweenEase, EndsAreExactSoTweensLandOnTheirTargets) {
  for (const EaseRow& row : kTable) {
    EXPECT_EQ(Evaluate(row.ease, 0), 0.0f) << eng::EaseName(row.ease);
    EXPECT_EQ(Evaluate(row.ease, 1), row.ease == Ease::Punch ? 0.0f : 1.0f) << eng::EaseName(row.ease);
    EXPECT_EQ(Evaluate(row.ease, NAN), 0.0f) << eng::EaseName(row.ease);  // broken values hold at the start
  }
}

TEST(TweenEase, NamesReadBackAndUnknownNamesAreRefused) {
  for (const EaseRow& row : kTable) {
    Ease back = Ease::Linear;
    ASSERT_TRUE(eng::EaseFromName(eng::EaseName(row.ease), back)) << eng::EaseName(row.ease);
    EXPECT_EQ(back, row.ease);
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(eng::EaseFromName("easeOutBack", e));
  EXPECT_EQ(e, Ease::OutBack);
  EXPECT_TRUE(eng::EaseFromName("easeInOutBounce", e));
  EXPECT_EQ(e, Ease::InOutBounce);
  EXPECT_FALSE(eng::EaseFromName("easeoutback", e));  // exact, like every name in the game
  EXPECT_FALSE(eng::EaseFromName("", e));

  eng::LoopType l = eng::LoopType::None;
  EXPECT_TRUE(eng::LoopFromName("pingPong", l));
  EXPECT_EQ(l, eng::LoopType::PingPong);
  EXPECT_TRUE(eng::LoopFromName("loop", l));
  EXPECT_EQ(l, eng::LoopType::Loop);
  EXPECT_FALSE(eng::LoopFromName("pingpong", l));
}

}  // namespace
