/*
 * High-pass filters copies of the absorbances, aligns them with the first and averages their
 * shifted peak positions; that mean energy then selects the element and edge.
 */
#include "engine/scans.h"

#include <algorithm>

#include "engine/align.h"
#include "engine/overlap.h"
#include "toolkit/gaussian.h"

namespace {

// Where the high-pass copy first has its largest value; 0 when it is nowhere positive.
double PeakEnergy(const Columnvector& energy, const Columnvector& filtered, double shift) {
  double best = 0;
  double position = 0;
  for (int j = 1; j <= std::min(energy.Nrows(), filtered.Nrows()); ++j) {
    if (filtered(j) > best) {
      best = filtered(j);
      position = energy(j) + shift;
    }
  }
  return position;
}

}  // namespace

void Scans::Calibrate() {
  const int n = static_cast<int>(std::min(absorbances.size(), energies.size()));
  std::vector<Columnvector> filtered = absorbances;
  for (int i = 0; i < n; ++i) OConvoluteGaussian(energies[i], filtered[i], width);

  // With no scans, `shifts` keeps its old content.
  if (n > 0) shifts.ReFrame(n);
  double sum = 0;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double shift = Align(energies[0], filtered[0], energies[i], filtered[i], {}, 1)(kXShift);
    shifts(i + 1) = shift;
    const double peak = PeakEnergy(energies[i], filtered[i], shift);
    sum += peak;
    // A scan without a positive peak adds 0 to the sum and is not counted: peaks at 7110, 0 and
    // 7130 average to 7120, not 4746.67.
    if (peak != 0) ++count;
  }

  int z = 0;
  atom = Atom::FindEdge(count > 0 ? sum / count : 0, &z, &edge);
}
