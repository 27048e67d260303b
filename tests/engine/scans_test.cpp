/*
 * Runs Calibrate on sets of scans and checks the shifts, atom and edge it leaves in the set, both
 * for drifting copper spectra and for input without a peak.
 */
#include "engine/scans.h"

#include "tests/support/records.h"

TEST(Scans, AlignsCopperScansAndNamesTheirEdge) {
  const Doubles drifts = {0, 1.3, -7.7, 12, -19.5};
  Scans scans;
  scans.width = 10;
  for (const double drift : drifts) {
    const Record scan = CopperScan(drift, 1 + drift / 50, 0.001, scans.energies.size());
    scans.absorbances.push_back(*scan->absorbance);
    scans.energies.push_back(*scan->energy);
  }
  const Columnvector input = scans.absorbances[1];
  scans.Calibrate();
  // A shift is what must be added to the energies, so it has the opposite sign of the drift.
  EXPECT_THAT(Values(-scans.shifts), Near(drifts, 0.1));
  EXPECT_STREQ(scans.atom.Symbol(), "Cu");
  EXPECT_STREQ(scans.edge, "K");
  EXPECT_TRUE(scans.absorbances[1] == input);
}

TEST(Scans, NamesNoEdgeWithoutAPeak) {
  Scans scans;
  // Stale results must go: atom is cleared even when there are no scans, while shifts is then left
  // alone.
  scans.atom = 29;
  scans.shifts = Vec({4, 5});
  scans.Calibrate();
  EXPECT_TRUE(scans.atom.AtomicNumber() == 0 && !scans.edge && scans.shifts == Vec({4, 5}));
  scans.energies = scans.absorbances = {Vec({8980})};
  scans.Calibrate();
  EXPECT_TRUE(scans.atom.AtomicNumber() == 0 && !scans.edge && scans.shifts == Vec({0}));
}
