/*
 * Checks linear interpolation at given targets, where the result counts every target, even those
 * outside the curve that get 0.
 */
#include "toolkit/interpolate.h"

#include "tests/support/vectors.h"

TEST(Interpolate, IsLinearInsideAndZeroOutside) {
  // In the backward case 2.2 lies on the piece from 1.5 to 3, giving 15 + 0.7 * 10 = 22.
  const struct {
    Doubles x, y, targets, expected;
    int result;
  } cases[] = {
      {{1, 2, 3}, {10, 20, 30}, {0.5, 1, 2.5, 3, 4}, {0, 10, 25, 30, 0}, 5},
      {{1, 2, 1.5, 3}, {0, 50, 15, 30}, {2.2}, {22}, 1},  // a backward step gives no values
      {{1, 2}, {1, 2}, {3, 4}, {0, 0}, 2},
      {{1}, {5}, {1}, {0}, 0},
      {{1, 2, 3}, {1, 2}, {1.5}, {0}, 0},
      {{1, 2}, {1, 2}, {}, {9}, 0},  // untouched
  };
  for (const auto& c : cases) {
    Columnvector x = Vec(c.x), y = Vec(c.y), xn = Vec(c.targets), yn = Vec({9});
    EXPECT_EQ(Interpolate(x, y, xn, yn), c.result);
    EXPECT_THAT(Values(yn), Near(c.expected));
  }
}
