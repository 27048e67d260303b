/*
 * Checks how a scan gets its weight against a reference. UData takes both records, gives the scan
 * the reference's settings, fits a scale between them where the mode needs one and leaves the
 * weight in cweight. Reference builds a reference and passes it through UData against itself
 * first, as the scans that follow rely on that. The tests of CNoise, CSignal, RMS and Mismatch
 * cover the steps beneath, on curves whose results can be worked out by hand.
 */
#include "engine/weight.h"

#include "tests/support/records.h"

namespace {

// The settings are made before the UData call, because that call processes the record under them;
// a test that alters the reference afterwards works with a stale one.
Record Reference(int mode, double kweight = 1) {
  Record ref = CopperScan();
  ref->mode = mode;
  ref->emax = 9650;
  ref->kweight = kweight;
  EXPECT_EQ(UData(ref.get(), ref.get()), 1);
  return ref;
}

double WeightOf(const Record& scan, const Record& ref) {
  EXPECT_EQ(UData(scan.get(), ref.get()), 1);
  return scan->cweight;
}

// Wavenumber for an energy above the edge, zero below it. 100 eV give about 5.12.
double K(double ev_above_e0) { return 0.5123143 * std::sqrt(std::max(0.0, ev_above_e0)); }

}  // namespace

TEST(Noise, IsTheDistanceFromTheParabolaThroughThreeNeighbours) {
  // For x^3 that distance is the product of the three distances in x.
  const Columnvector x = Grid(1, 6, 1);
  const Record cubic = MakeRecord(x, Sampled(x, [](double t) { return t * t * t; }));
  EXPECT_EQ(cubic->CNoise(), 6);
  // The fit leaves out the point itself. At x = 3 it runs through 1, 2 and 4, which gives 2 * 1 *
  // -1 = -2; at the ends the three nearest lie on one side, as in -1 * -2 * -3 = -6.
  EXPECT_THAT(Values(*cubic->noise), Near({-6, 2, -2, -2, -2, 6}));
  const Record three = MakeRecord(Vec({1, 2, 3}), Vec({5, 0, 9}));
  three->CNoise();
  // With three points there are only two neighbours for each, too few for a parabola, so the noise
  // is zero.
  EXPECT_EQ(Values(*three->noise), Doubles(3, 0));
}

TEST(Signal, RemovesABackgroundWithKnotsAtEqualStepsOfK) {
  // Over 1000 eV the knots lie 15.240, 89.258, 224.743, 421.695, 680.114 and 1000 eV above E0.
  const auto bent_at = [](double knot, int power = 2) {
    // The added term starts at the knot with zero value and slope. Power 2 makes the second
    // derivative jump there and power 3 the third, and the background has to follow both.
    const Columnvector x = Grid(8900, 10000, 2);
    Record record =
        MakeRecord(x, Sampled(x, [=](double e) {
                     return 2 - e * 1e-4 + std::pow(std::max(0.0, e - 9000 - knot) / 100, power);
                   }));
    // From 9000 to 10000 eV in steps of 2 there are 501 points; the limit of 12000 is cut to the
    // end of the data.
    EXPECT_EQ(record->CSignal(9000, 12000, 2), 501);
    return record;
  };
  for (const double knot : {89.258, 224.743, 421.695, 680.114}) {
    EXPECT_THAT(Values(*bent_at(knot)->signal), Near(Doubles(551, 0), 1e-5)) << knot;
    EXPECT_THAT(Values(*bent_at(knot, 3)->signal), Near(Doubles(551, 0), 1e-3)) << knot;
  }
  // 320 eV lies between the knots at 224.743 and 421.695, where the background cannot bend
  // sharply, so something must be left over. This shows that the zeros above depend on the knots.
  const Record off_knot = bent_at(320);
  EXPECT_THAT(Values(*off_knot->signal), testing::Not(Near(Doubles(551, 0), 1e-3)));
  EXPECT_THAT(Values(*off_knot->k), Near(Values(Sampled(*off_knot->energy - 9000, K))));
  EXPECT_EQ(off_knot->emax, 10000);
  // A limit of 11000 is cut to the same 10000, so no setting has changed and the call answers with
  // the length of the signal it already has.
  EXPECT_EQ(off_knot->CSignal(9000, 11000, 2), 551);  // reused
}

TEST(Signal, WeighsTheBackgroundFitByKAndIsMadeAnewWhenASettingChanges) {
  // A parabola through four equally spaced points leaves residuals in the ratio (-1, 3, -3, 1) / w,
  // and with k-weight 1, w goes as E - E0.
  const Record record = MakeRecord(Vec({9010, 9020, 9030, 9040, 9070}), Vec({0, 0, 0, 1, 0}));
  const auto ratios = [&](double e0, double kweight) {
    // The limit of 9050 keeps the fifth point out of the fit, which leaves four points for the
    // three coefficients.
    record->CSignal(e0, 9050, kweight);
    const Columnvector& s = *record->signal;
    return Doubles({s(2) / s(1), s(3) / s(1), s(4) / s(1)});
  };
  EXPECT_THAT(ratios(9000, 0), Near({-3, 3, -1}));
  // The weights are 10, 20, 30 and 40, so the residuals go as -1/10, 3/20, -3/30 and 1/40. Divided
  // by the first they are -1.5, 1 and -0.25.
  EXPECT_THAT(ratios(9000, 1), Near({-1.5, 1, -0.25}));
  EXPECT_THAT(ratios(8980, 1), Near({-2.25, 1.8, -0.5}));
  record->CSignal(8980, 9035, 1);  // through the first three points
  // The three fitted points are all zero, so the background is zero and the signal equals the
  // absorbance, even beyond the fit.
  EXPECT_THAT(Values(*record->signal), Near({0, 0, 0, 1, 0}));
}

TEST(Signal, PlacesItsLastKnotBySinglePrecisionRoot) {
  // That knot lies 0.000036 eV below E0 + 1000 eV, so a point right there is not fitted.
  const Record record = MakeRecord(Grid(9000, 10000, 10), Columnvector(101));
  (*record->absorbance)(101) = 1;
  record->CSignal(9000, 10000, 2);
  // If the last point were fitted, the background would rise towards it and the two would differ.
  EXPECT_TRUE(*record->signal == *record->absorbance);
}

TEST(Signal, CopesWithRangesThatAllowNoBackground) {
  const struct {
    const char* what;
    Doubles energy;
    int result;
    Doubles signal;
  } cases[] = {{"ends below E0", {8000, 8500, 8900}, 0, {0, 0, 0}},
               {"too short", {8990, 9001, 9002}, 0, {0, 0, 0}},
               {"absurdly long", {8990, 9001, 1e30}, 0, {0, 0, 0}},
               {"one segment without points", {8990, 8995, 9500}, 1, {0, 0, 3}}};
  for (const auto& c : cases) {
    const Record record = MakeRecord(Vec(c.energy), Vec({1, 2, 3}));
    // The last case needs the near limit of 9010: it has a single point above E0, at 9500, outside
    // the fit, and that point keeps its absorbance of 3 as signal.
    EXPECT_EQ(record->CSignal(9000, c.result ? 9010 : 1e30, 2), c.result) << c.what;
    EXPECT_EQ(Values(*record->signal), c.signal) << c.what;
  }
}

TEST(RMS, CountsPointsUpToKmaxInSinglePrecision) {
  Columnvector k = Vec({0, 1, 2, 5, 1}), v = Vec({9, 2, 1, 9, 9}), other = Vec({1});
  // The k-weighted values are 0, 2 and 2, with the squares 0 + 4 + 4. Counting stops at k = 5, so
  // the final point is left out although its k of 1 is below kmax.
  EXPECT_EQ(RMS(k, v, 2, 1), std::sqrt(8.0f / 3));
  // Median must agree with RMS here; the middle one of 0, 2 and 2 would be 2.
  EXPECT_EQ(Median(k, v, 2, 1), std::sqrt(8.0f / 3));
  EXPECT_EQ(RMS(k, v, -1, 1) + RMS(k, other, 2, 1), 0);
}

TEST(Mismatch, IsRightForASharedSignalAndLeavesItExactlyAsItWas) {
  Columnvector k = Grid(0, 3, 0.5), s = Vec(Doubles(7, 0.1));
  for (const double scale : {0.0, 1.0, 3.0}) {
    // The integral of k^2 from 0 to 3 is 9. At scale 1 it vanishes, and so does the tolerance, so
    // the mismatch must then be exactly zero.
    const double integral = std::pow(0.1 * (1 - scale), 2) * 9;
    EXPECT_NEAR(Mismatch(k, s, k, s, 3, 1, scale), integral / 2.999, 1e-2 * integral);
    // Since s is passed as both signals, scaling it in place would spoil the other one, and
    // scaling back could lose the last bits of 0.1.
    EXPECT_EQ(Values(s), Doubles(7, 0.1));
  }
}

TEST(Mismatch, WeighsBothSignalsByThePowerOfK) {
  // The integral of (k^2 (0.3 - 2 * 0.1))^2 up to 3.
  Columnvector k = Grid(0, 3, 0.01), s1 = Vec(Doubles(301, 0.3)), s2 = Vec(Doubles(301, 0.1));
  EXPECT_NEAR(Mismatch(k, s1, k, s2, 3, 2, 2), 0.01 * 243 / 5 / 2.999, 1e-4);
}

TEST(Weight, TakesTheKWeightedNoiseUpToKmax) {
  // The noise of x^3 is 2 in size, and k^2 goes as E - E0 = 0, 1, 2, ... up to Emax.
  const struct {
    double emax, kweight, mean_power_of_ev;
  } cases[] = {{101.5, 1, 50}, {61.5, 1, 30}, {101.5, 2, 100.0 * 201 / 6}};
  // The larger noise at the two ends does no harm: k is zero at the first point, and the last lies
  // beyond Emax.
  const Columnvector x = Grid(1, 200, 1);
  for (const auto& [emax, kweight, mean_power_of_ev] : cases) {
    const Record record = MakeRecord(x, Sampled(x, [](double t) { return t * t * t; }), 1);
    record->mode = NoiseWeight;
    record->emax = emax;
    record->kweight = kweight;
    // For Emax 101.5, E - E0 runs from 0 to 100 with a mean of 50; for k-weight 2 the mean of its
    // square, 3350, is needed.
    const double mean_square = 4 * std::pow(K(1), 2 * kweight) * mean_power_of_ev;
    EXPECT_NEAR(WeightOf(record, record) * mean_square, 1, 1e-5) << emax << ' ' << kweight;
  }
}

TEST(Weight, FallsToAQuarterForTwiceTheNoise) {
  const Record ref = Reference(NoiseWeight);
  const double quiet = WeightOf(CopperScan(0, 1, 0.005), ref);
  EXPECT_NEAR(WeightOf(CopperScan(0, 1, 0.01), ref) / quiet, 0.25, 0.005);
  // A scan twice as high is halved to fit the reference, which halves its noise from 0.01 to
  // 0.005.
  EXPECT_NEAR(WeightOf(CopperScan(0, 2, 0.01), ref) / quiet, 1, 0.01);  // same signal to noise
}

TEST(Weight, FollowsThePlantedGainAndTakesTheReferencesSettings) {
  const Record scan = CopperScan(0, 2.5);
  scan->e0 = 8990;
  EXPECT_NEAR(WeightOf(scan, Reference(ScaleWeight)), 6.25, 0.01);
  // The scale brings the scan down to the reference, 1 / 2.5, and the weight is its inverse
  // square.
  EXPECT_NEAR(scan->scale, 0.4, 1e-4);
  EXPECT_EQ(Doubles({scan->e0, scan->emax, scan->kweight, scan->weight}),
            Doubles({9000, 9650, 1, 1}));
  EXPECT_EQ(WeightOf(CopperScan(0, 2.5), Reference(3)), 1);
}

TEST(Weight, ReusesNoiseForGoodAndScaleUntilTheReferenceIsProcessedAgain) {
  const Record ref = Reference(NoiseWeight), scan = CopperScan(0, 2, 0.001);
  const double first = WeightOf(scan, ref);
  *scan->absorbance = *scan->absorbance * 2;
  *scan->filtered = *scan->filtered * 2;
  // Nothing marks the vectors as changed, so the weight rests on the noise and scale computed
  // before.
  EXPECT_EQ(WeightOf(scan, ref), first);
  UData(ref.get(), ref.get());
  // Now the scale is fitted again and halves, but the noise is still the old one. Half the scaled
  // noise gives four times the weight.
  EXPECT_NEAR(WeightOf(scan, ref) / first, 4, 0.01);
}

TEST(Weight, IsTheInverseMismatchUpToACeiling) {
  const Record ref = Reference(MismatchWeight);
  // A record matches itself with practically no mismatch, so its inverse runs into the ceiling.
  EXPECT_DOUBLE_EQ(ref->cweight, 10000);
  EXPECT_DOUBLE_EQ(WeightOf(CopperScan(0, 2), ref), 10000);
  // A ripple of 0.05 / k^kweight has the k-weighted mean square 0.05^2 / 2, here from 2 eV on.
  for (const double kweight : {1, 2}) {
    const Record rippled = CopperScan();
    *rippled->absorbance = *rippled->absorbance + Sampled(*rippled->energy - 9000, [=](double e) {
      return e > 2 ? 0.05 * std::sin(12 * K(e)) / std::pow(K(e), kweight) : 0;
    });
    // A mean square of 0.00125 alone would give 1 / 0.00125 = 800. The ripple covers only the part
    // of the k range above K(2), which lowers the mismatch and raises the weight by that share.
    EXPECT_NEAR(WeightOf(rippled, Reference(MismatchWeight, kweight)), 800 / (1 - K(2) / K(650)),
                25);
  }
}

TEST(Weight, FailsInTheModesThatNeedAScaleWhenNoneCanBeFitted) {
  const struct {
    const char* what;
    // Runs after the reference has been processed and just before the scan is weighed.
    void (*spoil)(WData& scan, WData& ref);
  } cases[] = {
      {"NaN", [](WData& scan, WData&) { (*scan.absorbance)(300) = NAN; }},
      {"window beside the curves", [](WData& scan, WData&) { scan.e0 = 7130; }},
      {"stale scale", [](WData& scan, WData&) { scan.e0 = 7130, scan.scale = 5; }},
      {"no high-pass copy",
       [](WData&, WData& ref) { FreeVector(std::exchange(ref.filtered, {})); }},
  };
  for (const auto& [what, spoil] : cases) {
    for (const int mode : {UnitWeight, MismatchWeight, NoiseWeight, ScaleWeight}) {
      const Record scan = CopperScan(0, 3), ref = Reference(mode);
      spoil(*scan, *ref);
      const int stamp = scan->ctime;
      EXPECT_EQ(UData(scan.get(), ref.get()), mode == UnitWeight) << what << mode;
      EXPECT_EQ(scan->cweight, mode == UnitWeight) << what << mode;
      // A failure must leave neither a stale scale, such as the 5 planted above, nor a new stamp.
      EXPECT_TRUE(scan->scale == 1 && scan->ctime == stamp) << what << mode;
    }
  }
  const Record one_point = MakeRecord(Vec({9000}), Vec({1}));
  EXPECT_EQ(UData(one_point.get(), Reference(MismatchWeight).get()), 0);
}

TEST(Weight, FailsWhenItIsNotFiniteOrTheReferenceWasNeverWeighted) {
  const Record ref = Reference(NoiseWeight);
  const Record flat = CopperScan(0, 0), spoiled = AsReference(CopperScan());
  (*spoiled->absorbance)(900) = NAN;  // the high-pass copy, and so the scale, is sound
  EXPECT_EQ(UData(flat.get(), ref.get()) + UData(spoiled.get(), ref.get()), 0);
  // No noise at all gives an infinite weight and a NaN spreads into it. Both stay visible in
  // cweight, so a caller has to heed the return value.
  EXPECT_TRUE(std::isinf(flat->cweight) && std::isnan(spoiled->cweight));

  const Record unweighted = AsReference(CopperScan());
  unweighted->mode = MismatchWeight;
  // This reference has not been through UData against itself, as Reference would have done.
  EXPECT_EQ(UData(CopperScan().get(), unweighted.get()), 0);
}
