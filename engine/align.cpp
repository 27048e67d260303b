#include "engine/align.h"

#include <cmath>

#include "engine/overlap.h"
#include "engine/wdata.h"
#include "toolkit/curve_integrals.h"

namespace {

constexpr int kShiftAndScale = FreeBit(kXShift) | FreeBit(kYScale);

// Finer than the narrowest feature of a spectrum, so one probe lands in the right valley.
constexpr double kProbeStepEv = 2;
constexpr int kProbesEachWay = static_cast<int>(kCalibrationRangeEv / kProbeStepEv);

// A second fit must gain this share of the error, and end this far from the first, to count.
constexpr double kClearGain = 1e-3;
constexpr double kSameShiftEv = 0.01;

struct Probe {
  double shift;
  double error;
};

double Power(Columnvector& x, Columnvector& y, Window window) {
  Columnvector zero(y.Nrows());
  return CurveIDSQ(x, y, x, zero, window.lo, window.hi);
}

Probe BestProbe(OvlError& error, double step) {
  error.SetCindex(kXShift);
  Probe best = {0, std::numeric_limits<double>::infinity()};
  for (int i = -kProbesEachWay; i <= kProbesEachWay; ++i) {
    const Probe probe = {i * step, error(i * step)};
    if (probe.error < best.error) best = probe;
  }
  return best;
}

}  // namespace

Columnvector StartValues(double x_shift, double y_scale) {
  Columnvector v(4);
  v(kXShift) = x_shift;
  v(kXScale) = 1;
  v(kYScale) = y_scale;
  return v;
}

// Overlap's first step is some 10 eV, about one oscillation, so the plain fit can end in the wrong
// valley. Its result stands unless a fit from the best of a row of probes is clearly better.
Columnvector Align(Columnvector& x1, Columnvector& y1, Columnvector& x2, Columnvector& y2,
                   Window window, double x_per_ev) {
  Columnvector plain = Overlap(x1, y1, x2, y2, kShiftAndScale, nullptr, window.lo, window.hi);
  if (!(plain(kEndError) > 0)) return plain;

  // The plain fit's scale means nothing in the wrong valley; equal power holds in any.
  Columnvector start = StartValues(0, std::sqrt(Power(x1, y1, window) / Power(x2, y2, window)));
  OvlError error;
  error.SetCurves(x1, y1, x2, y2, &start, window.lo, window.hi);
  const double step = kProbeStepEv * x_per_ev;
  const Probe best = BestProbe(error, step);
  const bool confirmed =
      std::abs(best.shift - plain(kXShift)) <= step && plain(kEndError) <= best.error;
  if (confirmed) return plain;

  start(kXShift) = best.shift;
  Columnvector refit = Overlap(x1, y1, x2, y2, kShiftAndScale, &start, window.lo, window.hi);
  const bool elsewhere = std::abs(refit(kXShift) - plain(kXShift)) > kSameShiftEv * x_per_ev;
  return elsewhere && refit(kEndError) < plain(kEndError) * (1 - kClearGain) ? refit : plain;
}
