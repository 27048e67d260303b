// The weighted mean of a list of records.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/align.h"
#include "engine/wdata.h"
#include "engine/wdata_vectors.h"
#include "toolkit/interpolate.h"

namespace {

bool HoldsVector(const WData& record, const Columnvector* vector) {
  return vector && std::ranges::any_of(kVectorFields,
                                       [&](const auto field) { return record.*field == vector; });
}

// Whether clearing the target would empty a curve of the list.
bool IsAmongInputs(const WData& target, WData** list) {
  for (; list && *list; ++list) {
    const WData& record = **list;
    if (&record == &target) return true;
    if (HoldsVector(target, record.energy) || HoldsVector(target, record.absorbance)) return true;
  }
  return false;
}

struct Selection {
  std::vector<WData*> contributors;
  Window common_range;  // eV
  const Columnvector* grid = nullptr;
};

// A record that lacks a vector ends the list.
Selection Select(WData** list) {
  Selection selection;
  if (!list || !*list) return selection;
  selection.grid = (*list)->energy;
  for (; *list && (*list)->energy && (*list)->absorbance; ++list) {
    const WData& record = **list;
    const Columnvector& energy = *record.energy;
    if (energy.Nrows() == 0) continue;
    if (record.gridref) selection.grid = &energy;
    if (record.weight == 0 || !record.included) continue;
    selection.contributors.push_back(*list);
    auto& [lo, hi] = selection.common_range;
    lo = std::max(lo, energy(1));
    hi = std::min(hi, energy(energy.Nrows()));
  }
  return selection;
}

Columnvector PointsWithin(const Columnvector& grid, Window range) {
  int first = 1;
  int last = grid.Nrows();
  while (first <= last && !(grid(first) >= range.lo)) ++first;
  while (last >= first && !(grid(last) <= range.hi)) --last;
  Columnvector points(last - first + 1);
  points << grid.Store() + (first - 1);
  return points;
}

// Interpolate walks forward only. Where energies are NaN or the grid steps back it can stall, and
// leaves zeros from there on; a curve of ones shows that.
bool ReachesEveryPoint(Columnvector& energy, Columnvector& grid) {
  Columnvector ones(energy.Nrows());
  ones = 1.0;
  Columnvector reached;
  Interpolate(energy, ones, grid, reached);
  return std::all_of(reached.begin(), reached.end(), [](double value) { return value > 0; });
}

// Adds the weighted curves to `total` and returns the sum of their weights; NaN if a curve is
// incomplete or misses a grid point, since leaving it out would go unnoticed.
double Accumulate(const std::vector<WData*>& records, Columnvector& grid, Columnvector& total) {
  double sum = 0;
  Columnvector values;
  for (const WData* record : records) {
    if (!record->HasCurve()) return std::nan("");
    if (!Interpolate(*record->energy, *record->absorbance, grid, values)) continue;
    if (!ReachesEveryPoint(*record->energy, grid)) return std::nan("");
    for (int i = 1; i <= total.Nrows(); ++i) total(i) += record->weight * values(i);
    sum += record->weight;
  }
  return sum;
}

}  // namespace

int WData::CAverage(WData** list) {
  if (IsAmongInputs(*this, list)) return 0;
  const std::tuple settings(e0, emax, kweight, mode);
  Clear();
  std::tie(e0, emax, kweight, mode) = settings;

  const Selection selection = Select(list);
  if (!selection.grid) return 0;
  const Columnvector grid = PointsWithin(*selection.grid, selection.common_range);
  if (grid.Nrows() == 0) return 0;

  energy = new Columnvector(grid);
  Columnvector& mean = AttachZeros(absorbance, grid.Nrows());
  ismean = 1;
  const double sum = Accumulate(selection.contributors, *energy, mean);
  Stamp();
  if (sum == 0 || !std::isfinite(sum)) {
    mean = 0.0;
    return 0;
  }
  weight = sum;
  mean = mean / sum;
  return 1;
}
