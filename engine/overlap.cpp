/*
 * Fits curve 2 onto curve 1 by minimising the integrated squared difference over one parameter
 * after another. Overlap hands the curves and the starting parameters to an OvlError, and a
 * one-dimensional minimiser then varies each free parameter through it. The parameter vector lives
 * in the OvlError and is shared by reference, so each minimisation starts from what the earlier
 * ones found. SetCurves must come before the first evaluation and SetCindex before each
 * minimisation, because the call operators use the pointers and the index that these set.
 */
#include "engine/overlap.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "toolkit/curve_integrals.h"

namespace {

constexpr int kParameters = 4;
constexpr unsigned kMaskBits = 0b1111;
constexpr double kIdentity[kParameters] = {0, 1, 0, 1};

constexpr double kParameterTolerance = 0.0001;
constexpr double kFirstStep = 0.01;  // of the parameter's range
constexpr int kEvaluationBudget = 100;
constexpr double kLeastGain = 1e-6;  // of the starting error

void Transform(const Columnvector& from, double shift, double scale, Columnvector& to) {
  to.ReSize(from.Nrows());
  std::transform(from.begin(), from.end(), to.begin(),
                 [=](double value) { return value * scale + shift; });
}

// The largest shift after which the first n1 values of `a` and n2 of `b` still touch.
double ShiftRange(const Columnvector& a, int n1, const Columnvector& b, int n2) {
  const auto [a_min, a_max] = std::minmax_element(a.begin(), a.begin() + n1);
  const auto [b_min, b_max] = std::minmax_element(b.begin(), b.begin() + n2);
  return std::max(std::abs(*a_max - *b_min), std::abs(*b_max - *a_min));
}

}  // namespace

int max(int a, int b) { return std::max(a, b); }

int min(int a, int b) { return std::min(a, b); }

void OvlError::SetCurves(Columnvector& x1, Columnvector& y1, Columnvector& x2, Columnvector& y2,
                         Columnvector* init, double lo, double hi) {
  if (v.Nrows() < kParameters) v.ReSize(kParameters);
  for (int i = 1; i <= kParameters; ++i) v(i) = init ? (*init)(i) : kIdentity[i - 1];
  this->x1 = &x1;
  this->y1 = &y1;
  this->x2 = &x2;
  this->y2 = &y2;
  this->lo = lo;
  this->hi = hi;
}

double OvlError::operator()() {
  Transform(*x2, v(kXShift), v(kXScale), xt);
  Transform(*y2, v(kYShift), v(kYScale), yt);
  return CurveIDSQ(*x1, *y1, xt, yt, lo, hi);
}

double OvlError::operator()(double p) {
  v(cindex) = p;
  return (*this)();
}

Columnvector Overlap(Columnvector& x1, Columnvector& y1, Columnvector& x2, Columnvector& y2,
                     int mask, Columnvector* init, double lo, double hi) {
  Columnvector result(kEndError);
  const int n1 = min(x1.Nrows(), y1.Nrows());
  const int n2 = min(x2.Nrows(), y2.Nrows());
  if (n1 < 2 || n2 < 2) return result;
  // The x values 0 to 10 and 5 to 20 give a shift range of 20, hence a first step of 0.2. A scale
  // starts with a step of 0.01.
  const double range[kParameters] = {ShiftRange(x1, n1, x2, n2), 1, ShiftRange(y1, n1, y2, n2), 1};
  const bool several_free = std::popcount(mask & kMaskBits) > 1;

  OvlError error;
  error.SetCurves(x1, y1, x2, y2, init, lo, hi);
  OneDimMinimise minimiser(error);
  Columnvector& v = error.Getv();

  const double initial = error();
  double current = initial;
  // The doubled value lets the first pass run. With a starting error of 0 the condition fails at
  // once and the starting parameters are returned.
  for (double previous = 2 * initial; previous - current > kLeastGain * initial;) {
    previous = current;
    for (int k = 1; k <= kParameters; ++k) {
      if (!(mask & FreeBit(k))) continue;
      error.SetCindex(k);
      // Trials overwrite v(k) through operator()(double), so the minimiser's result has to be
      // stored back.
      v(k) = minimiser.Minimise(v(k), kParameterTolerance, range[k - 1] * kFirstStep,
                                kEvaluationBudget);
    }
    current = error();
    // Further passes serve only to follow free parameters that depend on each other.
    if (!several_free) break;
  }

  std::copy_n(v.begin(), kParameters, result.begin());
  result(kStartError) = initial;
  result(kEndError) = current;
  return result;
}
