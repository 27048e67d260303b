/*
 * Turns a scan's noise, scale or disagreement with a reference into its weight in a mean. CWeight
 * fills this record's noise, scale and signal; WeightByMode then picks the formula by the
 * reference's mode and reads those stored results. RMS and Mismatch are limited by the kmax that
 * CWeight derives from the reference's energy range.
 */
#include "engine/weight.h"

#include <algorithm>
#include <cmath>

#include "engine/wave_number.h"
#include "engine/wdata.h"
#include "toolkit/curve_integrals.h"

namespace {

// Wave numbers, in inverse Angstrom.
constexpr double kMismatchStart = 0.001;
constexpr double kEarliestMismatchEnd = 0.002;

// Keeps the weight of a perfect match, such as the reference's own, finite.
constexpr double kLeastMismatch = 0.0001;

Columnvector KWeighted(const Columnvector& k, Columnvector signal, double kweight, double scale) {
  const int n = std::min(k.Nrows(), signal.Nrows());
  // Leading points with k up to 0.001 stay unweighted: k is 0 below e0, where a negative exponent
  // would give infinity. The negated test skips a leading NaN as well.
  int i = 1;
  while (i <= n && !(k(i) > kMismatchStart)) ++i;
  for (; i <= n; ++i) signal(i) *= std::pow(k(i), kweight) * scale;
  return signal;
}

bool UsesScale(int mode) {
  return mode == MismatchWeight || mode == NoiseWeight || mode == ScaleWeight;
}

}  // namespace

double RMS(Columnvector& k, Columnvector& v, double kmax, double kweight) {
  if (v.Nrows() != k.Nrows()) return 0;
  double sum = 0;
  int points = 0;
  for (int i = 1; i <= k.Nrows() && k(i) <= kmax; ++i, ++points) {
    sum += std::pow(k(i), 2 * kweight) * (v(i) * v(i));
  }
  return points > 0 ? SinglePrecisionRoot(sum / points) : 0;
}

double Median(Columnvector& k, Columnvector& v, double kmax, double kweight) {
  return RMS(k, v, kmax, kweight);
}

double Mismatch(Columnvector& k1, Columnvector& s1, Columnvector& k2, Columnvector& s2, double kmax,
                double kweight, double scale) {
  // A kmax of 0 becomes 0.002, so the integral is divided by a width of 0.001 and not by a
  // negative one.
  kmax = std::max(kmax, kEarliestMismatchEnd);
  Columnvector weighted1 = KWeighted(k1, s1, kweight, 1);
  Columnvector weighted2 = KWeighted(k2, s2, kweight, scale);
  return CurveIDSQ(k1, weighted1, k2, weighted2, kMismatchStart, kmax) / (kmax - kMismatchStart);
}

double WData::CWeight(WData& reference) {
  if (!HasCurve() || !reference.HasCurve()) return cweight = 0;
  // Taken first: the reference may be this record, whose emax CSignal changes.
  const double range_ev = reference.emax - reference.e0;
  const double kmax = range_ev > 0 ? WaveNumber(range_ev) : 0;
  CNoise();
  const bool scaled = CScale(reference) && scale != 0;
  CSignal(reference.e0, reference.emax, reference.kweight);
  // A failed fit matters only to the modes that use the scale; the others still get weight 1.
  if (!scaled && UsesScale(reference.mode)) return cweight = 0;
  return cweight = WeightByMode(reference, kmax);
}

double WData::WeightByMode(WData& reference, double kmax) {
  switch (reference.mode) {
    case MismatchWeight: {
      // CWeight computes only this record's signal, so a separate reference must already have its
      // own.
      if (!reference.k || !reference.signal) return 0;
      const double mismatch =
          Mismatch(*reference.k, *reference.signal, *k, *signal, kmax, reference.kweight, scale);
      return 1 / std::max(mismatch, kLeastMismatch);
    }
    case NoiseWeight: {
      const double level = Median(*k, *noise, kmax, reference.kweight);
      // A scale of 2 and a level of 0.05 give 1 / (4 * 0.0025) = 100.
      return 1 / (scale * scale * level * level);
    }
    case ScaleWeight:
      return 1 / (scale * scale);
    default:
      return 1;
  }
}
