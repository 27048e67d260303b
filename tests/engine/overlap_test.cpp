/*
 * Tests Overlap, which fits one curve onto another with up to four parameters, and OvlError, the
 * error function. Known parameters are planted in a Gaussian peak and must come back.
 */
#include "engine/overlap.h"

#include <utility>

#include "tests/support/vectors.h"

namespace {

double Peak(double x) { return std::exp(-x * x / 50); }

}  // namespace

TEST(Overlap, RecoversEachPlantedParameterAndLeavesTheOthers) {
  const struct {
    int mask;
    // Shift, stretch, offset and scale, freed by the mask bits 1, 2, 4 and 8: y2(t) = (y1(v0 + v1
    // * t) - v2) / v3.
    Doubles v;
  } cases[] = {{1, {1.5, 1, 0, 1}},
               {2, {0, 1.1, 0, 1}},
               {4, {0, 1, 0.2, 1}},
               {8, {0, 1, 0, 3}},
               {9 + 16, {-2, 1, 0, 0.5}}};
  for (const auto& c : cases) {
    Columnvector x = Grid(-50, 50, 0.1), y1 = Sampled(x, Peak);
    Columnvector y2 =
        Sampled(x, [&](double t) { return (Peak(c.v[0] + c.v[1] * t) - c.v[2]) / c.v[3]; });
    Columnvector fit = Overlap(x, y1, x, y2, c.mask, nullptr, -40, 40);
    EXPECT_LT(fit(kEndError), 1e-3 * fit(kStartError)) << c.mask;
    // Cuts off the two errors that follow the four parameters.
    fit.ReFrame(4);
    EXPECT_THAT(Values(fit), Near(c.v, 1e-3)) << c.mask;
  }
}

// A DLL has its own operator new, and AddressSanitizer needs to keep its.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
static int allocations = 0;

// Replaces the array allocator of the whole test program in order to count the calls.
void* operator new[](std::size_t size) {
  ++allocations;
  return operator new(size);
}

TEST(OvlError, MakesNoVectorAfterItsFirstEvaluation) {
  for (Columnvector x : {Grid(-9, 9, 1), Grid(9, -9, -1)}) {
    Columnvector y = Sampled(x, Peak);
    OvlError error;
    error.SetCurves(x, y, x, y, nullptr, -5, 5);
    allocations = 0;
    error();
    // Shows that the counter does see the vectors; without this, the 0 below could pass for the
    // wrong reason.
    EXPECT_GT(std::exchange(allocations, 0), 0);
    EXPECT_GT(error(1), 0);
    EXPECT_EQ(allocations, 0);
  }
}
#endif

TEST(Overlap, KeepsItsStartValuesWhenNothingIsFreeAndGivesZerosWithoutACurve) {
  Columnvector x = Vec({0, 2}), y = Vec({1, 1}), start = Vec({0, 1, 1, 3}), point = Vec({1});
  // The curve becomes 1 + 3 * 1 = 4 against 1, a difference of 3 at both points, and 2 * 9 = 18.
  // The start and end errors agree because nothing could move.
  EXPECT_EQ(Values(Overlap(x, y, x, y, 0, &start, -9, 9)), Doubles({0, 1, 1, 3, 18, 18}));
  EXPECT_EQ(Values(Overlap(x, y, x, point, 9, nullptr, -9, 9)), Doubles(6, 0));
}
