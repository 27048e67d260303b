#include "toolkit/spline.h"

#include <newmat/newmat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using NEWMAT::ColumnVector;
using NEWMAT::Matrix;
using NEWMAT::SymmetricMatrix;

// Far beyond what doubles can fit; it keeps NaN and the like from becoming a matrix size.
constexpr double kHighestOrder = 1000;

double Rounded(double order) { return std::floor(std::abs(order) + 0.5); }

// The factor that brings the knot spacings to around 1, which keeps the normal matrix well
// conditioned. 0 when the knots have no spacing.
double AbscissaScale(const std::vector<double>& knots) {
  double smallest = std::numeric_limits<double>::infinity();
  double largest = 0;
  for (std::size_t i = 1; i < knots.size(); ++i) {
    const double spacing = std::abs(knots[i] - knots[i - 1]);
    if (spacing == 0) continue;
    smallest = std::min(smallest, spacing);
    largest = std::max(largest, spacing);
  }
  return largest > 0 ? std::sqrt(1 / (smallest * largest)) : 0;
}

// This version of newmat has no resize that keeps the elements. New ones are 0.
void resize_keep(Matrix& matrix, int rows, int columns) {
  Matrix resized(rows, columns);
  resized = 0.0;
  const int kept_columns = std::min(columns, matrix.Ncols());
  for (int row = 0; row < std::min(rows, matrix.Nrows()); ++row) {
    std::copy_n(matrix.Store() + row * matrix.Ncols(), kept_columns,
                resized.Store() + row * columns);
  }
  resized.Release();
  matrix = resized;
}

void Load(ColumnVector& to, const Columnvector& from) {
  to.ReSize(from.Nrows());
  std::copy(from.begin(), from.end(), to.Store());
}

}  // namespace

// The least-squares problem. Each polynomial is written in t = (x - its knot) * scale, and the
// continuity conditions are built into `basis`, which maps free parameters to coefficients.
class Spline::Fit {
 public:
  // Lays out empty sums for the spline's segments.
  void Start(const Spline& spline, double abscissa_scale) {
    scale = abscissa_scale;
    segments.clear();
    int moment_count = 0;
    int rhs_count = 0;
    for (int i = 0; i < spline.SegmentCount(); ++i) {
      const int order = static_cast<int>(spline.orders[i]);
      segments.push_back({spline.knots[i], order, moment_count + 1, rhs_count + 1});
      moment_count += 2 * order + 1;
      rhs_count += order + 1;
    }
    moments.ReSize(moment_count);
    moments = 0.0;
    rhs.ReSize(rhs_count);
    rhs = 0.0;
    if (segments.size() > 1) BuildBasis(spline.smoothness);
  }

  // Adds a point to the sums of w t^j and w y t^j of a segment, counted from 1.
  void Add(int segment, double x, double y, double weight) {
    const Segment& s = segments[segment - 1];
    double* moment = moments.Store() + s.moment_start - 1;
    double* right = rhs.Store() + s.rhs_start - 1;
    const double t = (x - s.knot) * scale;
    double term = weight;
    for (int j = 0; j <= 2 * s.order; ++j, term *= t) {
      moment[j] += term;
      if (j <= s.order) right[j] += y * term;
    }
  }

  bool Solve() {
    if (segments.size() > 1) return SolveConstrained();
    FillNormal(rhs.Nrows(), [this](int a, int b) { return moments(a + b - 1); });
    work = normal.i() * rhs;
    return true;
  }

  // The solution in powers of (x - knot).
  std::vector<std::vector<double>> Coefficients() const {
    std::vector<std::vector<double>> all;
    for (const Segment& s : segments) {
      std::vector<double>& polynomial = all.emplace_back();
      for (int j = 0; j <= s.order; ++j) {
        polynomial.push_back(work(s.rhs_start + j) * std::pow(scale, j));
      }
    }
    return all;
  }

 private:
  struct Segment {
    double knot;
    int order;
    int moment_start;  // its first entry in `moments`
    int rhs_start;     // its first entry in `rhs`, and its first row in `basis`
  };

  void BuildBasis(int smoothness) {
    basis.ReSize(0, 0);
    for (int power = 0; power <= segments[0].order; ++power) AddFreeCoefficient();
    for (std::size_t k = 1; k < segments.size(); ++k) {
      const Segment& before = segments[k - 1];
      const Segment& segment = segments[k];
      for (int d = 0; d <= smoothness; ++d) {
        AddDerivativeRow(before, (segment.knot - before.knot) * scale, d);
        if (d > segment.order) ImposeLastRow();
      }
      for (int d = smoothness + 1; d <= segment.order; ++d) AddFreeCoefficient();
    }
  }

  void AddFreeCoefficient() {
    resize_keep(basis, basis.Nrows() + 1, basis.Ncols() + 1);
    basis(basis.Nrows(), basis.Ncols()) = 1;
  }

  // Coefficient d of the next segment: the d-th derivative over d! of `before` at its end, t = h.
  void AddDerivativeRow(const Segment& before, double h, int d) {
    const int row = basis.Nrows() + 1;
    resize_keep(basis, row, basis.Ncols());
    double factor = 1;  // C(j, d) h^(j - d)
    for (int j = d; j <= before.order; ++j) {
      AddRowMultiple(row, factor, before.rhs_start + j);
      factor *= (j + 1) * h / (j + 1 - d);
    }
  }

  // The next segment has no such coefficient, so the last row must come to 0. That costs the free
  // parameter on which the row depends most.
  void ImposeLastRow() {
    const int last = basis.Nrows();
    int columns = basis.Ncols();
    int pivot = 1;
    for (int c = 2; c <= columns; ++c) {
      if (std::abs(basis(last, c)) > std::abs(basis(last, pivot))) pivot = c;
    }
    if (basis(last, pivot) != 0) {
      for (int row = 1; row < last; ++row) {
        AddRowMultiple(row, -basis(row, pivot) / basis(last, pivot), last);
        for (int c = pivot; c < columns; ++c) basis(row, c) = basis(row, c + 1);
      }
      --columns;
    }
    resize_keep(basis, last - 1, columns);
  }

  void AddRowMultiple(int row, double factor, int other) {
    for (int c = 1; c <= basis.Ncols(); ++c) basis(row, c) += factor * basis(other, c);
  }

  template <class Entry>
  void FillNormal(int parameters, Entry entry) {
    normal.ReSize(parameters);
    for (int a = 1; a <= parameters; ++a) {
      for (int b = a; b <= parameters; ++b) normal(a, b) = entry(a, b);
    }
  }

  // Entry (a, b) of transpose(basis) * H * basis, H holding each segment's Hankel block of moments.
  double ConstrainedMoment(int a, int b) const {
    double sum = 0;
    for (const Segment& s : segments) {
      for (int j = 0; j <= s.order; ++j) {
        const double left = basis(s.rhs_start + j, a);
        for (int c = 0; c <= s.order; ++c) {
          sum += left * basis(s.rhs_start + c, b) * moments(s.moment_start + j + c);
        }
      }
    }
    return sum;
  }

  bool SolveConstrained() {
    FillNormal(basis.Ncols(), [this](int a, int b) { return ConstrainedMoment(a, b); });
    work = basis.t() * rhs;
    try {
      work = normal.i() * work;
    } catch (...) {
      return false;
    }
    work = basis * work;
    return true;
  }

  double scale = 0;
  std::vector<Segment> segments;
  Matrix basis;
  ColumnVector work;
  ColumnVector moments;
  ColumnVector rhs;
  SymmetricMatrix normal;
};

Spline::Spline() : fit(std::make_unique<Fit>()) {}

Spline::~Spline() = default;

int Spline::Segments(int n) {
  if (n > 0) {
    knots.resize(static_cast<std::size_t>(n) + 1);
    orders.resize(knots.size());
  }
  return SegmentCount();
}

double& Spline::Order(int i) {
  if (i < 1 || i > SegmentCount()) return orders.back();
  return orders[i - 1] = Rounded(orders[i - 1]);
}

double& Spline::Point(int i) {
  return i >= 1 && i <= SegmentCount() + 1 ? knots[i - 1] : orders.back();
}

int Spline::Interval(double x) const {
  int below = 0;
  while (below <= SegmentCount() && knots[below] < x) ++below;
  return below;
}

double Spline::operator()(double x) const {
  const int segment = std::clamp(Interval(x), 1, SegmentCount()) - 1;
  if (segment >= std::ssize(coefficients)) return 0;
  const std::vector<double>& polynomial = coefficients[segment];
  const double order = Rounded(orders[segment]);
  const double t = x - knots[segment];
  double value = 0;
  double power = 1;
  for (int j = 0; j <= order && j < std::ssize(polynomial); ++j, power *= t) {
    value += polynomial[j] * power;
  }
  return value;
}

int Spline::lSQ(ColumnVector& x, ColumnVector& y, ColumnVector* w, int inside_only) {
  const int segments = SegmentCount();
  const double scale = AbscissaScale(knots);
  if (scale == 0) return 0;
  for (int i = 1; i <= segments; ++i) {
    if (!(Order(i) <= kHighestOrder)) return 0;
  }

  fit->Start(*this, scale);
  for (int i = 1; i <= x.Nrows(); ++i) {
    const double abscissa = x(i);
    const int interval = Interval(abscissa);
    const int segment = std::clamp(interval, 1, segments);
    if (inside_only && interval != segment) continue;
    const double weight = w ? (*w)(i) : 1.0;
    if (weight != 0) fit->Add(segment, abscissa, y(i), weight);
  }
  if (!fit->Solve()) return 0;
  coefficients = fit->Coefficients();
  return 1;
}

int Spline::lSQ(Columnvector& x, Columnvector& y, Columnvector* w, int inside_only) {
  ColumnVector abscissae;
  ColumnVector values;
  ColumnVector weights;
  Load(abscissae, x);
  Load(values, y);
  if (w) Load(weights, *w);
  return lSQ(abscissae, values, w ? &weights : nullptr, inside_only);
}

int Spline::lSQ(Columnvector& x, Columnvector& y, Columnvector& w, int inside_only) {
  return lSQ(x, y, &w, inside_only);
}
