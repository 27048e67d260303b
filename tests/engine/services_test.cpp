/*
 * Checks the plain functions a host calls: the edge table behind GetE0, number parsing in
 * StrToDouble and the fitted slopes of CDerivative, each with its answer to unusable input.
 */
#include "tests/support/records.h"

TEST(GetE0, GivesTheTabulatedValueOrZero) {
  EXPECT_EQ(GetE0("cu", "k"), 9000);
  EXPECT_EQ(GetE0("Selenium", "K"), 12680);
  EXPECT_EQ(GetE0("antim", "Liii"), 4150);
  EXPECT_EQ(GetE0("Cu", "L4") + GetE0("Xx", "K") + GetE0(nullptr, "K") + GetE0("Cu", nullptr), 0);
}

TEST(StrToDouble, ReadsALeadingNumberUnderAnyLocale) {
  const DecimalComma locale;
  EXPECT_EQ(StrToDouble("  12.5 eV"), 12.5);
  EXPECT_EQ(StrToDouble("-1e3"), -1000);
  EXPECT_EQ(StrToDouble("abc") + StrToDouble("") + StrToDouble(nullptr) + Success(), 0);
}

TEST(CDerivative, IsExactForPolynomialsOnAnUnevenGrid) {
  // The sine moves a point by at most 0.4, so neighbours stay at least 0.2 apart and x still
  // ascends.
  Columnvector x =
      Sampled(Grid(0, 11, 1), [](double i) { return 9000 + i + 0.4 * std::sin(i * i); });
  for (const int order : {-2, 1, 2, 3, 4, 9}) {
    // Orders outside 1 to 4 are clamped, so -2 must act as a straight line and 9 as a quartic.
    const int degree = std::clamp(order, 1, 4);
    Columnvector y = Sampled(x - 9003, [=](double t) { return std::pow(t, degree) - t; });
    const Columnvector* slope = CDerivative(order, &x, &y);
    ASSERT_NE(slope, nullptr);
    const auto exact = [=](double t) { return degree * std::pow(t, degree - 1) - 1; };
    EXPECT_THAT(Values(*slope), Near(Values(Sampled(x - 9003, exact)), 1e-4)) << order;
  }
}

TEST(CDerivative, CentresItsWindowAndTakesItsOwnResultAsInput) {
  Columnvector x = Grid(1, 5, 1), y = Vec({1, 4, 9, 16, 25});
  // A line through three neighbours has the slope (9 - 1) / 2 = 4 at x = 2. The end points have no
  // centred window and take the slope of the nearest one.
  EXPECT_THAT(Values(*CDerivative(1, &x, &y)), Near({4, 4, 6, 8, 8}));
  Columnvector* first = CDerivative(2, &x, &y);
  EXPECT_THAT(Values(*CDerivative(2, &x, first)), Near(Doubles(5, 2), 1e-6));
  // With x' = 2x as the abscissa, y is x'^2 / 4, and its slope x' / 2 is x again.
  EXPECT_THAT(Values(*CDerivative(2, CDerivative(2, &x, &y), &y)), Near({1, 2, 3, 4, 5}, 1e-6));
}

TEST(CDerivative, GivesNullWhereItCannotFit) {
  const struct {
    const char* what;
    Doubles x;
  } cases[] = {{"too few points", {1, 2, 3, 4}},
               {"y shorter than x", {1, 2, 3, 4, 5, 6}},
               {"descending", {5, 4, 3, 2, 1}},
               {"two distinct values", {0.1, 0.1, 0.1, 0.7, 0.7}},
               {"two distinct values", {9000.3, 9000.3, 9001.7, 9001.7, 9001.7}}};
  // Five values in each case, so the second case differs from y in length and the first falls
  // short of it too.
  Columnvector y = Vec({1, 2, 4, 8, 16});
  for (const auto& c : cases) {
    Columnvector x = Vec(c.x);
    EXPECT_EQ(CDerivative(2, &x, &y), nullptr) << c.what;
  }
  EXPECT_EQ(CDerivative(2, nullptr, &y), nullptr);
}
