#include "engine/derivative.h"

#include <algorithm>

#include "toolkit/guard.h"
#include "toolkit/spline.h"

namespace {

constexpr int kHighestOrder = 4;
// In x's unit: the margin of the knots around a window, and half the step of the difference.
constexpr double kStep = 0.001;

int DistinctPointsInside(const Spline& spline, const Columnvector& x) {
  int count = 0;
  for (const double* point = x.begin(); point != x.end(); ++point) {
    if (spline.Interval(*point) == 1 && std::find(x.begin(), point, *point) == point) ++count;
  }
  return count;
}

bool FitWindow(Spline& spline, int order, Columnvector& x, Columnvector& y) {
  spline.Point(1) = x(1) - kStep;
  spline.Point(2) = x(x.Nrows()) + kStep;
  // newmat refuses only a pivot of exactly 0; rounding lets most such windows through.
  if (DistinctPointsInside(spline, x) <= order) return false;
  return ZeroOnException([&] { return spline.lSQ(x, y, nullptr, 1); });
}

}  // namespace

std::optional<Columnvector> Derivative(int order, const Columnvector& x, const Columnvector& y) {
  order = std::clamp(order, 1, kHighestOrder);
  const int n = x.Nrows();
  const int points = 2 * order + 1;
  if (n < points || y.Nrows() < n) return std::nullopt;

  Spline spline;
  spline.Order(1) = order;
  Columnvector window_x(points);
  Columnvector window_y(points);
  Columnvector slope(n);
  for (int r = 1; r <= n; ++r) {
    const int skipped = std::clamp(r - order - 1, 0, n - points);
    window_x << x.Store() + skipped;
    window_y << y.Store() + skipped;
    if (!FitWindow(spline, order, window_x, window_y)) return std::nullopt;
    slope(r) = (spline(x(r) + kStep) - spline(x(r) - kStep)) / (2 * kStep);
  }
  return slope;
}
