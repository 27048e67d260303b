// Spline: a piecewise polynomial with continuous value and slope, fitted by least squares.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/cvector.h"

// newmat's headers open namespace std and define macros, so only spline.cpp includes them.
namespace NEWMAT {
class ColumnVector;
}

/// Use: Segments(n); assign Point(1..n+1), ascending, and Order(1..n); lSQ; evaluate.
class MERVOX_API Spline {
 public:
  /// One segment that is 0 everywhere.
  Spline();
  ~Spline();

  /// Sets the number of segments if n > 0, keeping the leading knots and orders. Returns it.
  int Segments(int n);
  /// The order of segment i, used as a rounded magnitude. Any other i gives a spare entry.
  double& Order(int i);
  /// Knot i. Any other i gives that same spare entry.
  double& Point(int i);
  /// The number of leading knots below x: i when knot i < x <= knot i+1.
  int Interval(double x) const;
  /// The value at x. Beyond the knots the first or last polynomial goes on.
  double operator()(double x) const;

  /// Minimises the sum of w (y - spline(x))^2; a null w weighs all points alike. With
  /// `inside_only`, points at or below the first knot or above the last are left out.
  /// Returns 1, or 0 (the earlier fit stays) when all knots coincide, an order is absurd, or a fit
  /// of several segments is singular. newmat's exception reaches the caller when a fit of one
  /// segment is singular, or when y or w is shorter than x.
  int lSQ(NEWMAT::ColumnVector& x, NEWMAT::ColumnVector& y, NEWMAT::ColumnVector* w,
          int inside_only);
  int lSQ(Columnvector& x, Columnvector& y, Columnvector* w, int inside_only);
  int lSQ(Columnvector& x, Columnvector& y, Columnvector& w, int inside_only);

 private:
  class Fit;

  int SegmentCount() const { return static_cast<int>(knots.size()) - 1; }

  int smoothness = 1;                   // the highest derivative that is continuous at the knots
  std::vector<double> orders = {0, 0};  // one per segment, then the spare entry
  std::vector<double> knots = {0, 0};
  std::vector<std::vector<double>> coefficients;  // per segment, by power of (x - its knot)
  std::unique_ptr<Fit> fit;                       // work space, reused from fit to fit
};
