/*
 * Checks OData, which fits a scan to a reference and leaves the correction in `calibration`: in eV
 * when the d-spacing passed is 0, in degrees of Bragg angle otherwise. The tests plant a known
 * drift or angle offset and expect it back with the opposite sign. A reference must first have
 * gone through OData against itself, since the fit needs its high-pass copy. PlainFit repeats the
 * single fit by Overlap, to show where OData must agree with it and where it must do better.
 */
#include "engine/overlap.h"
#include "tests/support/records.h"

namespace {

// An edge with a white line 3 eV wide and a strong second resonance, as oxyanions have.
double SharpEdge(double energy) {
  const double x = energy - 8980;
  // The white line reaches 3 at x = 3 and falls to half of that 1.5 eV to either side, which makes
  // it 3 eV wide.
  return 0.5 + std::atan(x) / std::numbers::pi + 3 / (1 + std::pow((x - 3) / 1.5, 2)) +
         0.7 * std::exp(-std::pow((x - 19) / 4, 2)) + 2 * copper::FineStructure(energy);
}

Record SharpScan(double drift, double gain = 1) {
  const Columnvector energy = Grid(8800, 9700, 0.5);
  // The curve is sampled on the true energies and stored against the shifted ones, so the planted
  // drift is exact and no interpolation blurs it.
  return MakeRecord(energy + drift, Sampled(energy, SharpEdge) * gain, kCopperE0);
}

// Reads `filtered` of both records, so call it after OData has run on them. Mask 9 is 1 + 8, which
// frees the shift and the scale.
double PlainFit(WData& scan, WData& ref) {
  return Overlap(*ref.energy, *ref.filtered, *scan.energy, *scan.filtered, 9, nullptr,
                 scan.e0 - 200, scan.e0 + 200)(kXShift);
}

}  // namespace

TEST(Calibration, FindsEveryDriftUpTo20eVOnANarrowWhiteLine) {
  const Record ref = AsReference(SharpScan(0));
  int plain_fit_misses = 0;
  // The step is a binary fraction, so the loop hits -20, 0 and 20 exactly: 65 drifts, each with
  // three gains.
  for (double drift = -20; drift <= 20; drift += 0.625) {
    for (const double gain : {0.1, 1.0, 8.0}) {
      const Record scan = SharpScan(drift, gain);
      ASSERT_EQ(OData(scan.get(), ref.get(), 0), 1);
      EXPECT_NEAR(scan->calibration, -drift, 0.01) << "gain " << gain;
      const double plain = PlainFit(*scan, *ref);
      plain_fit_misses += std::abs(plain + drift) > 1;
      // OData may depart from the plain fit only where that is off by more than 0.005 eV. DBL_MIN
      // is allowed for because a calibration of 0 can be stored as that value.
      EXPECT_TRUE(std::abs(scan->calibration - plain) <= DBL_MIN || std::abs(plain + drift) > 0.005)
          << drift;
    }
  }
  // Guards the test itself: if the plain fit seldom went wrong on this spectrum, the loop above
  // would prove little.
  EXPECT_GT(plain_fit_misses, 10) << "this spectrum no longer shows the fault";
}

TEST(Calibration, LeavesAGoodPlainFitExactlyAsItIs) {
  const Record ref = AsReference(CopperScan());
  for (const double drift : {-2.9, -1.0, 0.3, 2.0}) {
    const Record scan = CopperScan(drift, 1.2, 0.002);
    ASSERT_EQ(OData(scan.get(), ref.get(), 0), 1);
    EXPECT_NEAR(scan->calibration, -drift, 0.05);
    // Exact equality is meant: a plain fit that is good must not be refined or rounded.
    EXPECT_EQ(scan->calibration, PlainFit(*scan, *ref));
    // The correction is reported, not applied, so the energies stay as they were.
    EXPECT_EQ((*scan->energy)(1), 8780);
  }
}

TEST(Calibration, FindsPlantedAngleOffsets) {
  const Record ref = AsReference(SharpScan(0));
  // 0.029 degrees is 20 eV here.
  for (double offset_deg = -0.029; offset_deg < 0.03; offset_deg += 0.00145) {
    for (const double e0 : {kCopperE0, 0.0}) {
      const Record scan = SharpScan(0);
      scan->e0 = e0;
      // The offset is planted in the angle, so the shift in eV varies along the scan and no single
      // energy shift would undo it.
      for (double& e : *scan->energy)
        e = copper::BraggEnergyEv(copper::BraggAngleDeg(e) + offset_deg);
      ASSERT_EQ(OData(scan.get(), ref.get(), copper::kSi111Angstrom), 1);
      EXPECT_NEAR(scan->calibration, -offset_deg, 2e-5) << "E0 " << e0;
    }
  }
}

TEST(Calibration, FindsAnAngleOffsetWhereTheWindowReachesPastTheLastBraggAngle) {
  // Si(111) reflects nothing below 1977 eV, which is less than 200 eV under the phosphorus K edge.
  const Columnvector energy = Grid(2100, 2500, 0.5);
  // Moves the edge of SharpEdge from 8980 to 2145 eV.
  const Columnvector absorbance = Sampled(energy + (8980 - 2145), SharpEdge);
  const Record ref = AsReference(MakeRecord(energy, absorbance));
  const auto turned = [](double e) {
    return copper::BraggEnergyEv(copper::BraggAngleDeg(e) + 0.1);
  };
  // A negative d-spacing turns the sign of the result: the same offset of 0.1 degrees gives -0.1
  // with +d and +0.1 with -d.
  for (const double sign : {1, -1}) {
    // With E0 at 2165 a window of 200 eV to either side starts at 1965 eV, where no Bragg angle
    // exists.
    const Record scan = MakeRecord(Sampled(energy, turned), absorbance, 2165);
    ASSERT_EQ(OData(scan.get(), ref.get(), sign * copper::kSi111Angstrom), 1);
    EXPECT_NEAR(scan->calibration, -sign * 0.1, 1e-4);
  }
}

TEST(Calibration, KeepsItsOwnValueOfHc) {
  // The first energy has a Bragg angle with hc = 12398.42 eV A, but none with 12398.5471.
  const Record ref = AsReference(CopperScan());
  // The sine at 8780 eV is hc / (2 d E). With 12398.42 it is just below 1 here and just above 1 in
  // the next line; 12398.5471 would put both above 1.
  EXPECT_EQ(OData(CopperScan().get(), ref.get(), 12398.43 / (2 * 8780)), 1);
  EXPECT_EQ(OData(CopperScan().get(), ref.get(), 12398.41 / (2 * 8780)), 0);
}

TEST(Calibration, TracesTheAngleFit) {
  const Record ref = CopperScan(), scan = CopperScan(1);
  scan->e0 = 0;
  // The trace must show a decimal point even under a locale that writes a comma.
  const DecimalComma locale;
  // A reference against itself is not fitted, so there is no "Calling overlap" line.
  EXPECT_EQ(TraceOf([&] { OData(ref.get(), ref.get(), 3); }), "Calibration: 0 degrees\n");
  EXPECT_THAT(TraceOf([&] { OData(scan.get(), ref.get(), 3); }),
              testing::StartsWith("Calling overlap \nCalibration: 0.0015"));
}

TEST(Calibration, IsReusedUntilTheReferenceIsProcessedAgain) {
  const Record ref = CopperScan(), scan = CopperScan(1);
  EXPECT_EQ(OData(scan.get(), ref.get(), 0), 0);  // the reference has no high-pass copy yet
  ASSERT_EQ(OData(ref.get(), ref.get(), 0), 1);
  // DBL_MIN marks a record that is calibrated with no shift; 0 is what a failure leaves.
  EXPECT_EQ(ref->calibration, DBL_MIN);
  OData(scan.get(), ref.get(), 0);
  *scan->energy = *scan->energy + 2;
  // The energies have moved by 2 eV, but the reference is unchanged, so the old result of -1
  // stands. Once the reference is processed again, the fit gives -(1 + 2) = -3.
  OData(scan.get(), ref.get(), 0);
  EXPECT_NEAR(scan->calibration, -1, 0.01);
  OData(ref.get(), ref.get(), 0);
  OData(scan.get(), ref.get(), 0);
  EXPECT_NEAR(scan->calibration, -3, 0.01);
}

TEST(Calibration, FailsWhenNothingCouldBeFitted) {
  const struct {
    const char* what;
    void (*spoil)(WData&);
    // No energy below hc / 2d has a Bragg angle. That limit is about 12399 eV for d = 0.5, far
    // above the edge, and 8856 eV for d = 0.7, between the first energy of 8780 eV and the edge.
    double d = 0;
  } cases[] = {
      {"NaN absorbance", [](WData& s) { (*s.absorbance)(500) = NAN; }},
      {"NaN energy", [](WData& s) { (*s.energy)(1) = NAN; }},
      {"no Bragg angle", [](WData&) {}, 0.5},
      {"no Bragg angle below the edge", [](WData&) {}, 0.7},
      {"NaN d-spacing", [](WData&) {}, NAN},
      {"window beside the curves", [](WData& s) { s.e0 = 7130; }},
      {"another edge", [](WData& s) { s.e0 = 0, *s.energy = *s.energy + 4000; }},
  };
  const Record ref = CopperScan();
  for (const auto& [what, spoil, d] : cases) {
    const Record scan = CopperScan(1);
    scan->calibration = 5;  // a stale result
    OData(ref.get(), ref.get(), 0);
    spoil(*scan);
    EXPECT_EQ(OData(scan.get(), ref.get(), d), 0) << what;
    EXPECT_EQ(scan->calibration, 0) << what;
  }
}

TEST(Calibration, RefusesRecordsWithoutACurveAsWeightingDoes) {
  const Record good = AsReference(CopperScan()), bare = NewRecord();
  const Record short_absorbance = MakeRecord(Vec({1, 2, 3}), Vec({1}));
  // Each bad record is tried both as the scan and as the reference: one without vectors, one with
  // fewer absorbances than energies, and null.
  for (WData* bad : {bare.get(), short_absorbance.get(), static_cast<WData*>(nullptr)}) {
    EXPECT_EQ(OData(bad, good.get(), 0) + OData(good.get(), bad, 3), 0);
    EXPECT_EQ(UData(bad, good.get()) + UData(good.get(), bad), 0);
  }
}
