/*
 * Searches for a minimum in two stages that share the three points and the evaluation count held
 * in the object. Minimise sets the limits and the first two points, Bracket adds a third and moves
 * downhill, and Brent narrows the range between the outer points. Brent relies on the points and
 * values that Bracket leaves.
 */
#include "toolkit/minimise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int kDefaultBudget = 100;
constexpr double kDefaultTolerance = 1e-10;
constexpr double kGoldenRatio = 1.618033988749895;
constexpr double kGoldenSection = 0.381966011250105;
constexpr double kCollinear = 1e-20;

void Exchange(double& x1, double& f1, double& x2, double& f2) {
  std::swap(x1, x2);
  std::swap(f1, f2);
}

bool StrictlyBetween(double u, double a, double b) { return (a < u && u < b) || (b < u && u < a); }

}  // namespace

double OneDimMinimise::Minimise(double x0, double tol, double step, int maxeval) {
  // A negative maxeval counts by its size, so -50 means 50. The clamp spares abs the lowest int,
  // whose magnitude does not fit.
  const int budget = std::abs(std::max(maxeval, -std::numeric_limits<int>::max()));
  max_evaluations = budget != 0 ? budget : kDefaultBudget;
  tolerance = tol != 0 ? std::abs(tol) : kDefaultTolerance;
  if (step == 0) step = std::max(1.0, std::abs(x0)) * 0.5;
  evaluations = 0;
  xa = x0;
  xb = x0 + step;
  Bracket();
  Brent();
  return minimum;
}

// Both stages call the function through here, which keeps the count complete.
double OneDimMinimise::Evaluate(double x) {
  ++evaluations;
  return function(x);
}

// The vertex of the parabola through the three points; NaN, which lies in no range, if none.
double OneDimMinimise::Vertex() const {
  const double r1 = (xb - xc) * fa;
  const double r2 = (xc - xa) * fb;
  const double r3 = (xa - xb) * fc;
  const double den = r1 + r2 + r3;
  // Written as a negation so that a NaN denominator is rejected too. For values 1, 0, 4 at 0, 1, 3
  // the denominator is -6 and the vertex (-12 / -6) / 2 = 1.
  if (!(std::abs(den) > kCollinear)) return std::numeric_limits<double>::quiet_NaN();
  return ((xb + xc) * r1 + (xc + xa) * r2 + (xa + xb) * r3) / den / 2.0;
}

int OneDimMinimise::Bracket() {
  const int before = evaluations;
  fa = Evaluate(xa);
  fb = Evaluate(xb);
  // Makes a to b the downhill direction, in which c and all later points follow.
  if (fb > fa) Exchange(xa, fa, xb, fb);
  xc = xb + kGoldenRatio * (xb - xa);
  fc = Evaluate(xc);
  while (fb >= fc && evaluations < max_evaluations) Expand();
  return evaluations - before;
}

void OneDimMinimise::Expand() {
  const double ulim = xc + kGoldenRatio * (xc - xb);
  const double u = Vertex();
  if (!StrictlyBetween(u, xb, ulim)) {
    // Shifts the three points one place on: a takes b, b takes c and c takes ulim.
    xa = std::exchange(xb, std::exchange(xc, ulim));
    fa = std::exchange(fb, std::exchange(fc, Evaluate(ulim)));
    return;
  }
  const double fu = Evaluate(u);
  if (fu > fb) {
    xc = u;
    fc = fu;
  }
  // Cannot follow the branch above, after which fc equals fu. Here u becomes the middle point and
  // the old b the outer one.
  if (fc > fu) {
    xa = std::exchange(xb, u);
    fa = std::exchange(fb, fu);
  }
}

int OneDimMinimise::Brent() {
  const int before = evaluations;
  // The ends must be taken before the exchanges below, which order the points by value and lose
  // their positions.
  double high = xa >= xc ? xa : xc;
  double low = xc >= xa ? xa : xc;
  Exchange(xa, fa, xb, fb);
  if (fb > fc) Exchange(xb, fb, xc, fc);
  while (evaluations < max_evaluations && (high - xa > tolerance || xa - low > tolerance)) {
    const double u = NextTrial(low, high);
    const double fu = Evaluate(u);
    // A trial worse than the best point becomes the end of the range on its side; a better one
    // leaves both ends alone.
    if (fu > fa) (u - xa > 0 ? high : low) = u;
    InsertByValue(u, fu);
  }
  minimum = xa;
  return evaluations - before;
}

double OneDimMinimise::NextTrial(double low, double high) const {
  const bool more_room_below = xa > (high + low) / 2.0;
  double u = Vertex();
  // Without a usable vertex, steps into the wider side: from 4 in the range 0 to 10, u is 4 +
  // 0.382 * 6, about 6.29.
  if (!(low < u && u < high)) u = xa + kGoldenSection * ((more_room_below ? low : high) - xa);
  const double least_step = tolerance / 2;
  if (std::abs(u - xa) < least_step) u = more_room_below ? xa - least_step : xa + least_step;
  return u;
}

// Each exchange leaves the displaced point in u and fu for the next test, and the worst one drops
// out. Values 1, 3, 5 with a new 2 become 1, 2, 3.
void OneDimMinimise::InsertByValue(double u, double fu) {
  if (fa > fu) Exchange(u, fu, xa, fa);
  if (fb > fu) Exchange(u, fu, xb, fb);
  if (fc > fu) Exchange(u, fu, xc, fc);
}
