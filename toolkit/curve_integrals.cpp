#include "toolkit/curve_integrals.h"

#include <algorithm>
#include <cstddef>

namespace {

int CommonLength(const Columnvector& x, const Columnvector& y) {
  return std::min(x.Nrows(), y.Nrows());
}

// The sum over the intervals of width times `height(left value, right value)`.
template <class Height>
double SumOverIntervals(const Columnvector& x, const Columnvector& y, Height height) {
  const int n = CommonLength(x, y);
  if (n <= 1) return 0;
  double sum = 0;
  for (int i = 2; i <= n; ++i) sum += (x(i) - x(i - 1)) * height(y(i - 1), y(i));
  return x(1) > x(n) ? -sum : sum;
}

// Visits the points of a curve of at least 2 points in ascending order.
class Walk {
 public:
  Walk(const Columnvector& abscissae, const Columnvector& values)
      : x(abscissae.Store()), y(values.Store()) {
    const int n = CommonLength(abscissae, values);
    const bool descending = x[0] > x[n - 1];
    step = descending ? -1 : 1;
    first = next = descending ? n - 1 : 0;
    end = descending ? -1 : n;
  }

  bool Done() const { return next == end; }
  double LastX() const { return x[end - step]; }
  // The next unvisited point.
  double X() const { return x[next]; }
  double Y() const { return y[next]; }

  // Whether the walk stands between two points, so that it can be interpolated.
  bool Inside() const { return next != first && !Done(); }
  // How far the curve at `at` lies below Y().
  double DropTo(double at) const {
    return (Y() - y[next - step]) * ((X() - at) / (X() - x[next - step]));
  }

  // Of a run of equal abscissae only the first point is visited.
  void Advance() {
    const double visited = X();
    do next += step;
    while (!Done() && X() == visited);
  }

 private:
  const double* x;
  const double* y;
  std::ptrdiff_t step, first, next, end;
};

double DifferenceAtFirst(const Walk& one, const Walk& two) {
  return two.Inside() ? one.Y() - two.Y() + two.DropTo(one.X()) : one.Y();
}

double DifferenceAtSecond(const Walk& one, const Walk& two) {
  return one.Inside() ? one.Y() - one.DropTo(two.X()) - two.Y() : -two.Y();
}

double MergedIntegral(Walk one, Walk two, double lo, double hi) {
  double last_x = std::min(one.X(), two.X());
  double last_difference = 0;
  double sum = 0;
  const auto counts = [&](double x) { return last_x < hi && x > lo; };
  const auto add = [&](double x, double difference) {
    sum +=
        (x - last_x) * ((last_difference + difference) * last_difference + difference * difference);
    last_x = x;
    last_difference = difference;
  };
  while (!one.Done() || !two.Done()) {
    if (two.Done() || (!one.Done() && two.X() > one.X())) {
      add(one.X(), counts(one.X()) ? DifferenceAtFirst(one, two) : 0);
      one.Advance();
    } else {
      add(two.X(), counts(two.X()) ? DifferenceAtSecond(one, two) : 0);
      two.Advance();
    }
  }
  return sum / 3;
}

}  // namespace

double CurveI(Columnvector& x, Columnvector& y) {
  return SumOverIntervals(x, y, [](double a, double b) { return a + b; }) / 2;
}

double CurveISQ(Columnvector& x, Columnvector& y) {
  return SumOverIntervals(x, y, [](double a, double b) { return a * a + a * b + b * b; }) / 3;
}

double CurveIDSQ(Columnvector& x1, Columnvector& y1, Columnvector& x2, Columnvector& y2, double lo,
                 double hi) {
  if (CommonLength(x1, y1) <= 1) return CurveISQ(x2, y2);
  if (CommonLength(x2, y2) <= 1) return CurveISQ(x1, y1);
  const Walk one(x1, y1);
  const Walk two(x2, y2);
  const bool overlap = two.LastX() > one.X() && one.LastX() > two.X();
  return overlap ? MergedIntegral(one, two, lo, hi) : CurveISQ(x1, y1) + CurveISQ(x2, y2);
}
