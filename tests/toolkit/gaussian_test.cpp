/*
 * Tests the Gaussian integral and the two convolutions built on Gaussian widths. ConvoluteGaussian
 * replaces y by the broadened curve, while OConvoluteGaussian leaves the curve minus its broadened
 * form. Both work on x in either direction and return the number of points, or 0 with y unchanged
 * when they refuse the input.
 */
#include "toolkit/gaussian.h"

#include <numbers>

#include "tests/support/vectors.h"

namespace {

// The unit of x is the half width at half maximum, since the curve integrated here is proportional
// to 2 to the power -x * x.
double UnitGaussianUpTo(double x) { return std::erfc(-x * std::sqrt(std::numbers::ln2)) / 2; }

}  // namespace

TEST(GaussianIntegral, FollowsTheErrorFunction) {
  for (const double x : {-5.99, -1.0, 0.0, 0.017, 1.0, 3.3}) {
    EXPECT_NEAR(GaussianIntegral(x), UnitGaussianUpTo(x), 1e-8) << x;
  }
  // From 6 outwards the result is exactly 0 or 1; -5.99 above lies just inside that limit.
  EXPECT_EQ(GaussianIntegral(-6), 0);
  EXPECT_EQ(GaussianIntegral(6), 1);
  EXPECT_TRUE(std::isnan(GaussianIntegral(NAN)));
}

TEST(ConvoluteGaussian, AddsWidthsInQuadratureInEitherDirection) {
  Columnvector x = Grid(-150, 150, 0.5);
  Columnvector y = Sampled(x, [](double t) { return 2 + Gauss(t / 12); });
  Columnvector down_x = Reversed(x), down_y = Reversed(y);
  EXPECT_EQ(ConvoluteGaussian(x, y, 9), x.Nrows());
  // Widths 12 and 9 give sqrt(144 + 81) = 15, and the height falls to 12/15 so that the area stays
  // the same.
  const auto wider = [](double t) { return 2 + 12.0 / 15 * std::exp2(-t * t / (15 * 15)); };
  EXPECT_THAT(Values(y), Near(Values(Sampled(x, wider)), 1e-3));
  ConvoluteGaussian(down_x, down_y, 9);
  EXPECT_TRUE(down_y == Reversed(y) && down_x == Reversed(x));
}

TEST(OConvoluteGaussian, TakesOutAStepWithoutWrappingAroundTheEnds) {
  Columnvector x = Grid(0, 700, 1);
  // The curve ends at 1 but starts at 0, so a periodic convolution without padding would carry the
  // end into the start. Widths 24 and 10 combine to 26.
  Columnvector y = Sampled(x, [](double t) { return UnitGaussianUpTo((t - 200) / 24); });
  const auto residual = [](double t) {
    return UnitGaussianUpTo((t - 200) / 24) - UnitGaussianUpTo((t - 200) / 26);
  };
  EXPECT_EQ(OConvoluteGaussian(x, y, 10), 701);
  EXPECT_THAT(Values(y), Near(Values(Sampled(x, residual)), 3e-4));
}

// With no width the curve is only resampled, which lays the grid bare.
TEST(ConvoluteGaussian, WorksOn512StepsOfWhichTheLastHoldNoData) {
  // A span of 512 in 512 steps makes each step 1, so 511.25 and 512 lie past the last grid point,
  // 511.
  Columnvector x = Vec({0, 510.5, 511.25, 512}), y = Vec({3, 3, 3, 3});
  ConvoluteGaussian(x, y, 0);
  EXPECT_THAT(Values(y), Near({3, 3, 0, 0}));
  // The data count only up to the last whole unit of the span; the padding starts with y's end.
  x = Vec({0, 0.5, 1.1, 1.5}), y = x;
  // The span of 1.5 holds one whole unit, so 1.1 already falls in the padding and reads 1.5.
  ConvoluteGaussian(x, y, 0);
  EXPECT_THAT(Values(y), Near({0, 0.5, 1.5, 0}));
}

TEST(ConvoluteGaussian, RefusesWhatSpansNoFiniteRange) {
  const struct {
    Doubles x;
    double width;
  } cases[] = {
      {{1, 2, 1}, 1}, {{1, 2, NAN}, 1}, {{1, 2, INFINITY}, 1}, {{1, 2, 3}, -1}, {{1, 2, 3, 4}, 1}};
  for (const auto& c : cases) {
    Columnvector x = Vec(c.x), y = Vec({4, 5, 6});
    EXPECT_EQ(OConvoluteGaussian(x, y, c.width), 0);
    EXPECT_EQ(Values(y), Doubles({4, 5, 6}));
  }
}
