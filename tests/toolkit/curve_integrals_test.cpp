/*
 * Checks integrals along polylines against values worked out by hand. The curves run in either
 * direction, on unequal grids and with partial overlap, and where one curve has ended the other
 * still counts in full. A call must leave its input vectors as they were.
 */
#include "toolkit/curve_integrals.h"

#include "tests/support/vectors.h"

TEST(CurveIntegrals, AreExactForAStraightLineInEitherDirection) {
  for (Columnvector x : {Vec({0, 0.5, 2, 3}), Vec({3, 2, 0.5, 0})}) {
    Columnvector y = x * 2;
    EXPECT_DOUBLE_EQ(CurveI(x, y), 9);
    EXPECT_DOUBLE_EQ(CurveISQ(x, y), 36);
  }
}

TEST(CurveIDSQ, MatchesHandCalculations) {
  const Doubles ten = Values(Grid(0, 10, 1));
  // In "repeated abscissa" the first value at 1, which is 5, serves both sides, while 1.5 still
  // gets 3.5 from the line between 7 and 0: 25/3 + 9.125 + 49/24 = 19.5.
  const struct {
    const char* what;
    Doubles x1, y1, x2, y2;
    double expected, lo = -DBL_MAX, hi = DBL_MAX;
  } cases[] = {
      {"x - 3x on two grids", {0, 1, 3, 4}, {0, 1, 3, 4}, {0, 2.5, 4}, {0, 7.5, 12}, 4 * 64.0 / 3},
      {"one descending", {4, 3, 1, 0}, {4, 3, 1, 0}, {0, 2.5, 4}, {0, 7.5, 12}, 4 * 64.0 / 3},
      {"window", ten, Doubles(11, 1), ten, Doubles(11, 0), 13.0 / 3, 2.5, 6.5},
      {"repeated abscissa", {0, 1, 1, 2}, {0, 5, 7, 0}, {0, 1.5, 2}, {0, 0, 0}, 19.5},
      {"first sticks out", {0, 1, 2, 3}, {1, 1, 1, 1}, {1, 2}, {0, 0}, 3},
      {"second sticks out", {1, 2}, {0, 0}, {0, 1, 2, 3}, {1, 1, 1, 1}, 3},
      {"only touching", {0, 1}, {2, 2}, {1, 2}, {3, 3}, 13, 5, 6},
      {"single point", {0}, {9}, {0, 2}, {1, 1}, 2},
  };
  for (const auto& c : cases) {
    Columnvector x1 = Vec(c.x1), y1 = Vec(c.y1), x2 = Vec(c.x2), y2 = Vec(c.y2);
    EXPECT_NEAR(CurveIDSQ(x1, y1, x2, y2, c.lo, c.hi), c.expected, 1e-12) << c.what;
    EXPECT_TRUE(Values(x1) == c.x1 && Values(y1) == c.y1) << c.what;
  }
}

TEST(CurveIDSQ, IsRightWhenDescendingCurvesShareAVector) {
  // Here x stands for three of the arguments, so turning it round in place once per argument would
  // corrupt the result.
  Columnvector x = Vec({3, 1, 0}), y = Vec({9, 3, 0});
  EXPECT_DOUBLE_EQ(CurveIDSQ(x, y, x, x, -DBL_MAX, DBL_MAX), 36);
  EXPECT_EQ(CurveIDSQ(x, y, x, y, -DBL_MAX, DBL_MAX), 0);
  EXPECT_EQ(Values(x), Doubles({3, 1, 0}));
}
