// Overlap: fits one curve onto another by shifts and scales in x and y.
#pragma once

#include <cstdint>

#include "toolkit/cvector.h"
#include "toolkit/minimise.h"

/// The elements of Overlap's result. The first four are the parameters v of the transform
/// x' = v(1) + v(2) x, y' = v(3) + v(4) y.
enum OverlapElement { kXShift = 1, kXScale, kYShift, kYScale, kStartError, kEndError };

/// The bit of Overlap's mask that frees a parameter.
constexpr int FreeBit(int parameter) { return 1 << (parameter - 1); }

/// The integrated squared difference between curve 1 and the transformed curve 2.
class MERVOX_API OvlError final : public FnR_R {
 public:
  /// Refers to the four vectors. A null `init` starts from the identity.
  void SetCurves(Columnvector& x1, Columnvector& y1, Columnvector& x2, Columnvector& y2,
                 Columnvector* init, double lo, double hi);
  /// Chooses the parameter that operator()(double) sets.
  void SetCindex(int i) { cindex = i; }
  Columnvector& Getv() { return v; }

  /// The error at the present parameters. Only the first call allocates.
  double operator()();
  double operator()(double p) override;

 private:
  Columnvector v;
  Columnvector xt;
  Columnvector yt;
  Columnvector* x1 = nullptr;
  Columnvector* y1 = nullptr;
  Columnvector* x2 = nullptr;
  Columnvector* y2 = nullptr;
  double lo = 0;
  double hi = 0;
  std::int32_t cindex = kXShift;
};

/// Minimises OvlError within the window (lo, hi) over the parameters that `mask` frees, one at a
/// time, until a pass gains no more than a millionth of the starting error. It finds a local
/// minimum. Returns the six OverlapElements, all 0 when a curve has fewer than 2 points.
MERVOX_API Columnvector Overlap(Columnvector& x1, Columnvector& y1, Columnvector& x2,
                                Columnvector& y2, int mask, Columnvector* init, double lo,
                                double hi);

// The parentheses keep a host's macros of these names away.
MERVOX_API int(max)(int a, int b);
MERVOX_API int(min)(int a, int b);
