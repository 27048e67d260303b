// Weighted-data records for tests.
#pragma once

#include "examples/merge/owners.h"
#include "examples/samples/copper.h"
#include "tests/support/vectors.h"

inline Record MakeRecord(const Columnvector& energy, const Columnvector& absorbance,
                         double e0 = 0) {
  Record record = NewRecord(Vector(MakeVector(0)), Vector(MakeVector(0)));
  *record->energy = energy;
  *record->absorbance = absorbance;
  record->e0 = e0;
  return record;
}

constexpr double kCopperE0 = 9000;

/// A copper scan in steps of 0.5 eV whose energies read `drift` too high.
inline Record CopperScan(double drift = 0, double gain = 1, double sigma = 0, unsigned seed = 1) {
  copper::Noise noise(seed);
  const Columnvector energy = Grid(8780, 9700, 0.5);
  const auto absorbance = [&](double e) {
    return gain * copper::Absorbance(e - drift) + sigma * noise();
  };
  return MakeRecord(energy, Sampled(energy, absorbance), kCopperE0);
}

/// The record, calibrated against itself so that it can serve as a reference.
inline Record AsReference(Record record) {
  EXPECT_EQ(OData(record.get(), record.get(), 0), 1);
  return record;
}
