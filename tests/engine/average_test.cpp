/*
 * Drives CData, which averages a list of records into a target record, through straight lines
 * whose mean can be worked out by hand. Average appends the null that ends the list. The tests
 * cover weights, the choice of grid, the gain in noise, and the inputs on which CData returns 0,
 * where they also check what is left in the target.
 */
#include "tests/support/records.h"

namespace {

// A straight line through 0, on which interpolation is exact.
Record Line(const Doubles& energy, double slope, double weight = 1) {
  Record record = MakeRecord(Vec(energy), Vec(energy) * slope);
  record->weight = weight;
  return record;
}

// The list is taken by value, so the null is added to a copy and the caller's list stays as it
// was.
int Average(std::vector<WData*> list, const Record& target) {
  list.push_back(nullptr);
  return CData(list.data(), target.get());
}

}  // namespace

TEST(Average, WeighsScansOverTheirCommonRangeOnTheFirstGrid) {
  const Record a = Line({1, 2, 3, 4, 5}, 1), b = Line({2, 2.5, 4}, 5, 3);
  // These two cover just 3 to 3.5 with a slope of 99, so either one would narrow the range or
  // spoil the mean if it were counted.
  const Record weightless = Line({3, 3.5}, 99, 0), excluded = Line({3, 3.5}, 99),
               empty = Line({}, 1);
  excluded->included = 0;
  const Record mean = NewRecord();
  mean->e0 = 9000;
  mean->emax = 9600;
  mean->kweight = 3;
  mean->mode = NoiseWeight;
  mean->calibration = 1;
  ASSERT_EQ(Average({a.get(), weightless.get(), empty.get(), excluded.get(), b.get()}, mean), 1);
  EXPECT_EQ(Values(*mean->energy), Doubles({2, 3, 4}));
  // The slopes 1 and 5 with weights 1 and 3 give (1 * 1 + 3 * 5) / 4 = 4, and 4 times the energies
  // 2, 3 and 4 is 8, 12 and 16.
  EXPECT_THAT(Values(*mean->absorbance), Near({8, 12, 16}));
  // The weights add up to 4. The target keeps its own E0, while its calibration goes back to 0.
  EXPECT_TRUE(mean->weight == 4 && mean->ismean && mean->e0 == 9000 && mean->calibration == 0);
  EXPECT_TRUE(mean->emax == 9600 && mean->kweight == 3 && mean->mode == NoiseWeight);
}

TEST(Average, TakesAMarkedGridAndStopsAtARecordWithoutVectors) {
  const Record a = Line({1, 5}, 2), grid = Line({0, 1.5, 4.5}, 99, 0), bare = NewRecord();
  const Record unseen = Line({1, 2}, 99), mean = NewRecord();
  // The mark makes this grid win over that of the first record, although its weight is 0. Of its
  // energies, 0 lies outside the scan, which leaves 1.5 and 4.5.
  grid->gridref = 1;
  ASSERT_EQ(Average({a.get(), grid.get(), bare.get(), unseen.get()}, mean), 1);
  EXPECT_THAT(Values(*mean->absorbance), Near({3, 9}));
}

TEST(Average, CutsTheNoiseByTheRootOfTheNumberOfScans) {
  // Owns the records to which `list` points. Growing this vector moves the owners but not the
  // records, so the earlier pointers stay valid.
  std::vector<Record> scans;
  std::vector<WData*> list;
  for (unsigned seed = 1; seed <= 16; ++seed)
    list.push_back(scans.emplace_back(CopperScan(0, 1, 0.01, seed)).get());
  const Record mean = NewRecord();
  ASSERT_EQ(Average(list, mean), 1);
  double squares = 0;
  for (const double error : *mean->absorbance - *CopperScan()->absorbance) squares += error * error;
  // Sixteen scans cut the noise by a factor of 4, from 0.01 to 0.0025.
  EXPECT_NEAR(std::sqrt(squares / mean->energy->Nrows()), 0.01 / 4, 0.0002);
}

TEST(Average, FailsWithAZeroMeanWhenTheWeightsGiveNone) {
  for (const double weight : {0.0, double{INFINITY}, double{NAN}}) {
    const Record scan = Line({1, 2}, 1, weight), mean = NewRecord();
    EXPECT_EQ(Average({scan.get()}, mean), 0);
    EXPECT_EQ(Values(*mean->absorbance), Doubles({0, 0}));
    EXPECT_EQ(mean->weight, 1);
  }
}

TEST(Average, FailsWithoutACommonRangeOrWithAnIncompleteCurve) {
  const Record a = Line({1, 2}, 1), b = Line({3, 4}, 1), mean = NewRecord();
  // The ranges 1 to 2 and 3 to 4 do not meet. The other two calls pass a list with nothing but its
  // end and no list at all.
  EXPECT_EQ(Average({a.get(), b.get()}, mean) + Average({}, mean) + CData(nullptr, mean.get()), 0);
  EXPECT_EQ(mean->energy, nullptr);
  EXPECT_EQ(Average({a.get(), MakeRecord(Vec({1, 2}), Vec({1})).get()}, mean), 0);
}

TEST(Average, FailsRatherThanAverageInZerosWhereInterpolationStalls) {
  const struct {
    const char* what;
    Doubles grid, energy;
    bool succeeds = false;
  } cases[] = {
      {"grid steps back", {1, 2, 3, 2.9, 4, 5}, {1, 2, 2.95, 4, 5}},
      {"descending grid", {4, 3, 2}, {1, 2, 3, 4, 5}},
      {"NaN in the grid", {1, 2, NAN, 4, 5}, {1, 5}},
      {"NaN in a scan", {1, 3, 5}, {1, 2, NAN, 4, 5}},
      {"repeated energies", {1, 1, 3, 3, 5, 5}, {1, 1, 3, 3, 4, 5, 5}, true},
      {"scan steps back", {1, 2.95, 4, 5}, {1, 2, 3, 2.9, 4, 5}, true},
  };
  for (const auto& c : cases) {
    // The grid record comes first and has weight 0: it sets the energies, while the values come
    // from the scan alone.
    const Record grid = Line(c.grid, 1, 0), scan = Line(c.energy, 2), mean = NewRecord();
    EXPECT_EQ(Average({grid.get(), scan.get()}, mean), c.succeeds) << c.what;
    // A success gives twice the grid energy at every point. A failure leaves zeros over the whole
    // length of the grid, not a mean that is right in part.
    const Doubles expected = c.succeeds ? Values(Vec(c.grid) * 2) : Doubles(c.grid.size(), 0);
    EXPECT_THAT(Values(*mean->absorbance), Near(expected)) << c.what;
  }
}

TEST(Average, ChangesNothingWhenTheTargetIsAmongItsInputs) {
  const Record a = Line({1, 2}, 1), b = Line({1, 2}, 3, 7), sharing = NewRecord();
  const int stamp = b->ctime;
  EXPECT_EQ(Average({a.get(), b.get()}, b), 0);
  // The target is now a record of its own but shares a vector with an input, which has to be
  // refused as well.
  sharing->energy = b->energy;
  EXPECT_EQ(Average({a.get(), b.get()}, sharing), 0);
  // Both records would otherwise hold the same vector when they are destroyed.
  sharing->energy = nullptr;
  EXPECT_TRUE(*b->energy == Vec({1, 2}) && b->weight == 7 && b->ctime == stamp);
}
