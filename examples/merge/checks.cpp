#include "examples/merge/checks.h"

#include <algorithm>
#include <cmath>

#include "engine/overlap.h"
#include "engine/weight.h"
#include "toolkit/gaussian.h"

namespace {

constexpr double kHighPassEv = 10;
// Noise alone peaks at under 3 times the library's noise level.
constexpr double kLeastPeakOverNoise = 4;
// Leaves room for a stronger edge or a glitch elsewhere in the scan.
constexpr double kLeastShareOfHighestPeak = 0.2;

// A scan on the wrong oscillation leaves over 0.95 unexplained.
constexpr double kLargestUnexplainedShare = 0.8;

}  // namespace

bool ShowsEdge(WData& record) {
  Columnvector& energy = *record.energy;
  Columnvector structure = *record.absorbance;
  OConvoluteGaussian(energy, structure, kHighPassEv);
  double near_e0 = 0;
  double anywhere = 0;
  for (int i = 1; i <= energy.Nrows(); ++i) {
    const double height = std::abs(structure(i));
    anywhere = std::max(anywhere, height);
    if (std::abs(energy(i) - record.e0) < kFitHalfWindowEv) near_e0 = std::max(near_e0, height);
  }
  record.CNoise();
  const double noise = RMS(energy, *record.noise, HUGE_VAL, 0);
  return near_e0 > kLeastPeakOverNoise * noise && near_e0 > kLeastShareOfHighestPeak * anywhere;
}

bool Resembles(WData& record, WData& reference) {
  Columnvector nothing_explained(kYScale);
  nothing_explained(kXScale) = 1;
  const Columnvector fit = Overlap(*reference.energy, *reference.filtered, *record.energy,
                                   *record.filtered, FreeBit(kYScale), &nothing_explained,
                                   record.e0 - kFitHalfWindowEv, record.e0 + kFitHalfWindowEv);
  return fit(kYScale) > 0 && fit(kEndError) < kLargestUnexplainedShare * fit(kStartError);
}
