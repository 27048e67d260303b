// OneDimMinimise: searches for a minimum of a function of one variable.
#pragma once

#include <cstdint>

#include "toolkit/export.h"

/// A real function of one real variable.
class MERVOX_API FnR_R {
 public:
  virtual double operator()(double x) = 0;

 protected:
  ~FnR_R() = default;
};

/// Brackets a minimum by expanding downhill, then narrows the bracket with parabolic and
/// golden-section steps. These are not the textbook rules: the search can stop short of a minimum.
/// Saved calibrations were made with exactly these steps, so they stay.
class MERVOX_API OneDimMinimise {
 public:
  /// `f` must outlive the minimiser.
  explicit OneDimMinimise(FnR_R& f) : function(f) {}

  /// The best abscissa found from x0, to the absolute tolerance `tol`, trying x0 + step first and
  /// evaluating the function at most `maxeval` times (but at least 3). A 0 selects the default:
  /// tol 1e-10, step max(|x0|, 1) / 2, maxeval 100. Never fails.
  double Minimise(double x0, double tol, double step, int maxeval);

  /// The two stages. Each returns the number of evaluations it made.
  int Bracket();
  int Brent();

  FnR_R& function;
  double tolerance = 0;
  std::int32_t max_evaluations = 0;
  /// Three points and their values: ordered by position in Bracket, by value in Brent.
  double xa = 0, xb = 0, xc = 0;
  double fa = 0, fb = 0, fc = 0;
  double minimum = 0;
  std::int32_t evaluations = 0;

 private:
  double Evaluate(double x);
  double Vertex() const;
  void Expand();
  double NextTrial(double low, double high) const;
  void InsertByValue(double u, double fu);
};
