/*
 * Fits piecewise polynomials by least squares and checks values, continuity, weights and failures.
 * Shape sets the segments, knots and orders; lSQ then fits them and returns 1 or 0, and the spline
 * can be called like a function. Its last argument, when 1, leaves out points outside the knots.
 */
#include "toolkit/spline.h"

#include "tests/support/vectors.h"

namespace {

// Segments comes first, since it sets how many points and orders there are. Each fit needs one
// knot more than it has orders.
void Shape(Spline& spline, const Doubles& knots, const Doubles& orders) {
  spline.Segments(static_cast<int>(orders.size()));
  for (int i = 0; i < std::ssize(knots); ++i) spline.Point(i + 1) = knots[i];
  for (int i = 0; i < std::ssize(orders); ++i) spline.Order(i + 1) = orders[i];
}

double Slope(const Spline& spline, double from, double step) {
  return (spline(from + step) - spline(from)) / step;
}

}  // namespace

TEST(Spline, ReproducesAPiecewisePolynomialFarFromZero) {
  const auto truth = [](double e) {
    const double t = (e - 9000) / 100;
    return 1 - t + t * t / 2 + (t > 1 ? std::pow(t - 1, 3) : 0) -
           (t > 4 ? 3 * std::pow(t - 4, 2) : 0);
  };
  Columnvector x = Grid(8950, 9950, 5), y = Sampled(x, truth);
  Spline spline;
  // The truth gains a cubic term at 9100, so order 2.5 has to count as 3. The samples reach 50
  // beyond either end, where the outer polynomials simply continue.
  Shape(spline, {9000, 9100, 9400, 9900}, {-2.4, 2.5, 3});
  ASSERT_EQ(spline.lSQ(x, y, nullptr, 1), 1);
  EXPECT_THAT(Values(Sampled(x, std::cref(spline))), Near(Values(y), 1e-7));
}

TEST(Spline, KeepsValueAndSlopeContinuousAlsoIntoAConstant) {
  Columnvector x = Grid(0, 9, 0.1), y = Sampled(x, [](double t) { return std::sin(t) + t; });
  Spline spline;
  Shape(spline, {0, 1, 5, 6, 9}, {3, 3, 0, 2});
  ASSERT_EQ(spline.lSQ(x, y, nullptr, 0), 1);
  for (const double knot : {1, 5, 6}) {
    EXPECT_NEAR(spline(knot), spline(knot + 1e-9), 1e-7) << knot;
    // A negative step gives the slope on the left of the knot, a positive one that on the right.
    // At the constant piece both must be 0.
    EXPECT_NEAR(Slope(spline, knot, -1e-6), Slope(spline, knot, 1e-6), 1e-4) << knot;
  }
  EXPECT_NEAR(spline(5.5), std::sin(5.5) + 5.5, 0.5);
}

TEST(Spline, WeighsPointsAndCanLeaveOutThoseOutside) {
  Columnvector x = Vec({0, 1, 2, 3}), y = Vec({100, 1, 5, 50}), w = Vec({1, 1, 3, 0});
  Spline constant;
  Shape(constant, {0, 2}, {0});
  constant.lSQ(x, y, w, 1);
  // The point on the first knot counts as outside, which leaves (1 + 3 * 5) / 4 = 4. With all
  // points the 100 joins in, and the last has weight 0: 116 / 5.
  EXPECT_DOUBLE_EQ(constant(7), 4);
  constant.lSQ(x, y, w, 0);
  EXPECT_DOUBLE_EQ(constant(7), 116.0 / 5);
}

TEST(Spline, KeepsItsLastFitWhenANewOneFails) {
  Columnvector x = Vec({0.2, 0.5, 0.8, 1.5}), y = x * 2, none;
  Spline spline;
  EXPECT_EQ(spline.lSQ(x, y, nullptr, 0), 0);  // no knot spacing
  EXPECT_EQ(spline(1), 0);
  Shape(spline, {0, 1}, {1});
  ASSERT_EQ(spline.lSQ(x, y, nullptr, 1), 1);
  EXPECT_ANY_THROW(spline.lSQ(none, none, nullptr, 1));
  EXPECT_ANY_THROW(spline.lSQ(x, none, nullptr, 1));
  Shape(spline, {0, 2, 3}, {1, 2});
  EXPECT_EQ(spline.lSQ(x, y, nullptr, 1), 0);  // nothing in the last segment
  EXPECT_NEAR(spline(0.3), 0.6, 1e-12);
  // The new knots already apply although the fit failed, so 2.5 falls in a second segment that has
  // never been fitted. The old line would have given 5.
  EXPECT_EQ(spline(2.5), 0);
}
