// Making and comparing vectors in tests.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "tests/support/scratch.h"
#include "toolkit/cvector.h"

using Doubles = std::vector<double>;

inline Columnvector Vec(const Doubles& values) {
  Columnvector v(static_cast<int>(values.size()));
  // Copies as many values as v has rows, so v needs its size first.
  v << values.data();
  return v;
}

inline Doubles Values(const Columnvector& v) { return {v.begin(), v.end()}; }

/// from, from + step, ... up to `to`.
inline Columnvector Grid(double from, double to, double step) {
  // Rounded, because a quotient just below a whole number would lose the last point. 8780 to 9700
  // by 0.5 gives 1840 + 1 points.
  Columnvector x(static_cast<int>(std::lround((to - from) / step)) + 1);
  // Multiplying keeps rounding errors from adding up along the grid.
  for (int i = 1; i <= x.Nrows(); ++i) x(i) = from + (i - 1) * step;
  return x;
}

template <class Function>
Columnvector Sampled(Columnvector x, Function f) {
  // Goes from first to last, which matters when f has a state, such as a noise generator.
  for (double& value : x) value = f(value);
  return x;
}

inline Columnvector Reversed(Columnvector v) {
  std::reverse(v.begin(), v.end());
  return v;
}
