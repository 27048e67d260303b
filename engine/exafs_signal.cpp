// The EXAFS signal of a record: its absorbance less a smooth background.
#include <algorithm>
#include <cmath>

#include "engine/wave_number.h"
#include "engine/wdata.h"
#include "engine/wdata_vectors.h"
#include "toolkit/guard.h"
#include "toolkit/spline.h"

namespace {

// Wave numbers, in inverse Angstrom.
constexpr double kKnotSpacing = 3;
constexpr double kLongRange = 5;
constexpr double kEndOfEdgeRegion = 2;

// Some 340 keV above the edge. More means nonsense energies, and a fit that would never end.
constexpr int kMostSegments = 100;

// Sets knots and orders for the energies `from` to `to`, in eV. False when no segment fits.
bool PlaceKnots(Spline& background, double e0, double from, double to) {
  const double kmin = kWaveNumberPerRootEv * SinglePrecisionRoot(from - e0);
  const double kmax = kWaveNumberPerRootEv * SinglePrecisionRoot(to - e0);
  const double lowest = kmax > kLongRange ? kEndOfEdgeRegion : std::trunc(kmax) - kKnotSpacing;
  const double kstart = std::max(std::trunc(kmin), lowest);
  const double count = std::trunc((kmax - kstart) / kKnotSpacing + 0.5);
  if (!(count >= 1 && count <= kMostSegments)) return false;

  const int segments = background.Segments(static_cast<int>(count));
  for (int j = 1; j <= segments + 1; ++j) {
    const double k = kstart + (kmax - kstart) / segments * (j - 1);
    background.Point(j) = e0 + k * k / kWaveNumberSquaredPerEv;
  }
  for (int j = 1; j <= segments; ++j) background.Order(j) = j == 1 ? 2 : 3;
  return true;
}

// A fit that fails leaves the background at 0.
void FitBackground(Spline& background, const WData& record, int first) {
  Columnvector weights(record.energy->Nrows());
  for (int j = first; j <= weights.Nrows(); ++j) {
    weights(j) = std::pow((*record.k)(j), 2 * record.kweight);
  }
  ZeroOnException([&] { return background.lSQ(*record.energy, *record.absorbance, weights, 1); });
}

}  // namespace

int WData::CSignal(double e0, double emax, double kweight) {
  if (!HasCurve()) return 0;
  const Columnvector& x = *energy;
  const int n = x.Nrows();
  emax = std::min(std::max(emax, e0 + kShortestExafsRangeEv), x(n));
  const bool k_stands = k && signal_e0 == e0;
  if (k_stands && signal && signal_emax == emax && signal_kweight == kweight) return n;

  int first = 1;
  while (first <= n && !(x(first) >= e0)) ++first;
  if (!k_stands) {
    AttachZeros(k, n);
    for (int j = first; j <= n; ++j) (*k)(j) = WaveNumber(x(j) - e0);
  }
  this->e0 = signal_e0 = e0;
  this->emax = signal_emax = emax;
  this->kweight = signal_kweight = kweight;
  AttachZeros(signal, n);

  Spline background;
  if (!PlaceKnots(background, e0, std::max(e0, x(1)), emax)) return 0;
  FitBackground(background, *this, first);
  for (int j = first; j <= n; ++j) (*signal)(j) = (*absorbance)(j)-background(x(j));
  return n - first + 1;
}
