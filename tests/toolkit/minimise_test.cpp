/*
 * Runs a one-dimensional minimiser on simple functions and looks at both its result and the points
 * it tries. It starts with three points, then goes on until the tolerance or the budget of
 * evaluations ends the search. The exact points and counts are part of what callers rely on.
 */
#include "toolkit/minimise.h"

#include "tests/support/vectors.h"

namespace {

// Records each x before evaluating there, so tried lists the points in call order.
struct Logged final : FnR_R {
  explicit Logged(double (*function)(double)) : f(function) {}
  double operator()(double x) override { return f(tried.emplace_back(x)); }
  double (*f)(double);
  Doubles tried;
};

double Parabola(double x) { return (x - 2) * (x - 2); }
double Steep(double x) { return std::cosh(x - 3.3) + 0.1 * std::pow(x - 3.3, 4); }

}  // namespace

TEST(OneDimMinimise, FindsAMinimumFromEitherSide) {
  Logged parabola(Parabola);
  Logged kink([](double x) { return std::abs(x - 2); });
  for (const double start : {-40.0, 0.0, 2.1, 9.0}) {
    EXPECT_NEAR(OneDimMinimise(parabola).Minimise(start, 1e-4, 0, 100), 2, 1e-4) << start;
  }
  EXPECT_NEAR(OneDimMinimise(kink).Minimise(2.3, -1e-4, -1, 0), 2, 1e-4);
}

TEST(OneDimMinimise, StepsToTheVertexOfAParabolaAsSoonAsItHasThreePoints) {
  // From 0 the three points still fall; from 1.2 they enclose the minimum.
  for (const double start : {0.0, 1.2}) {
    Logged f(Parabola);
    OneDimMinimise(f).Minimise(start, 1e-4, 1, 100);
    EXPECT_NEAR(f.tried.at(3), 2, 1e-12) << start;
  }
}

TEST(OneDimMinimise, MakesThreeEvaluationsOnAnyBudget) {
  Logged f(Parabola);
  EXPECT_EQ(OneDimMinimise(f).Minimise(-4, 0, 0, -1), -2);
  // The third point goes on from -2 by the first step, 2, times the golden ratio 1.618. The result
  // is then the second point, not the lowest one tried.
  EXPECT_THAT(f.tried, Near({-4, -2, -2 + (1 + std::sqrt(5))}));
}

// Saved calibrations depend on these early stops.
TEST(OneDimMinimise, StopsShortWhereItAlwaysHas) {
  Logged f(Steep);
  OneDimMinimise minimiser(f);
  // Steep has its minimum at 3.3, so both results are well short of it. The count of 14 below
  // shows that evaluations starts afresh with each call.
  EXPECT_EQ(minimiser.Minimise(0, 1e-4, 1, 100), 1);
  EXPECT_EQ(minimiser.evaluations, 100);
  EXPECT_NEAR(minimiser.Minimise(0, 1e-4, 0, 100), 1.58, 0.01);
  EXPECT_EQ(minimiser.evaluations, 14);
}
