// The point-by-point noise of a record.
#include <cmath>

#include "engine/wdata.h"
#include "engine/wdata_vectors.h"

namespace {

// A point and the three neighbours that predict it.
constexpr int kWindowPoints = 4;

// Passes a parabola through the other three points of the window and returns how far y(j) lies
// above it. Skipping j shifts the later indices: for window_start 2 and j 3 the three are 2, 4 and
// 5.
double DistanceFromParabola(const Columnvector& x, const Columnvector& y, int window_start, int j) {
  const auto unless_j = [j](int i) { return i == j ? i + 1 : i; };
  const int i0 = unless_j(window_start), i1 = unless_j(i0 + 1), i2 = unless_j(i1 + 1);
  const double x0 = x(i0), x1 = x(i1), x2 = x(i2);
  const double y0 = y(i0), y1 = y(i1), y2 = y(i2);
  if (x0 == x1 || x1 == x2) return 0;
  const double a = ((y0 - y1) * (x2 - x1) - (y2 - y1) * (x0 - x1)) /
                   ((x0 * x0 - x1 * x1) * (x2 - x1) - (x2 * x2 - x1 * x1) * (x0 - x1));
  const double b = (y0 - y1) / (x0 - x1) - (x0 + x1) * a;
  const double c = y1 - x1 * (x1 * a + b);
  return y(j) - ((a * x(j) + b) * x(j) + c);
}

}  // namespace

int WData::CNoise() {
  if (!HasCurve()) return 0;
  const Columnvector& x = *energy;
  const int n = x.Nrows();
  // A residual vector that already has n points is kept, not computed again.
  if (noise && noise->Nrows() == n) return n;
  Columnvector& residual = AttachZeros(noise, n);
  if (n < kWindowPoints) return n;

  for (int j = 1, start = 1; j <= n; ++j) {
    // The window moves on while the point that would enter lies nearer to j than the one that
    // would leave. With x = 1, 2, 3 and so on, j = 4 moves start from 1 to 2, as 3 > 1.
    while (start + kWindowPoints <= n &&
           std::abs(x(j) - x(start)) > std::abs(x(j) - x(start + kWindowPoints))) {
      ++start;
    }
    residual(j) = DistanceFromParabola(x, *absorbance, start, j);
  }
  return n;
}
