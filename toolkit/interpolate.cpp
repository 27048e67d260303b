/*
 * Resamples a curve in a single pass over two ascending lists, and reverses vectors.
 */
#include "toolkit/interpolate.h"

#include <algorithm>

int Interpolate(Columnvector& x, Columnvector& y, Columnvector& xn, Columnvector& yn) {
  const int n = x.Nrows();
  const int m = xn.Nrows();
  if (m <= 0) return 0;
  yn.ReSize(m);
  yn = 0.0;
  if (n <= 1 || y.Nrows() < n) return 0;
  if (xn(m) < x(1) || x(n) < xn(1)) return m;

  int j = 1;
  while (j <= m && xn(j) < x(1)) ++j;
  for (int i = 2; i <= n && j <= m;) {
    const double left = x(i - 1);
    const double right = x(i);
    const double target = xn(j);
    // Requiring left < right skips repeated abscissae, which would divide by zero. Otherwise i
    // moves on and never returns, which is why both lists must ascend.
    if (left < right && left <= target && target <= right) {
      yn(j++) = ((target - left) * y(i) + (right - target) * y(i - 1)) / (right - left);
    } else {
      ++i;
    }
  }
  return m;
}

int Reverse(Columnvector& v) {
  std::reverse(v.begin(), v.end());
  return v.Nrows();
}
