/*
 * Checks a record's life from its defaults through Clear, FData and assignment, and above all that
 * the record never deletes vectors the host owns.
 */
#include "tests/support/records.h"

TEST(WData, StartsWithDefaultsAndAFreshStamp) {
  const Record first = NewRecord(), r = NewRecord();
  EXPECT_EQ(Doubles({r->calibration, r->scale, r->e0, r->emax, r->kweight, r->weight, r->cweight}),
            Doubles({0, 1, 0, 0, 0, 1, 1}));
  EXPECT_TRUE(r->included == 1 && !r->mode && !r->ismean && !r->gridref && !r->filtered);
  EXPECT_EQ(r->ctime, first->ctime + 1);
}

TEST(WData, EmptiesItsVectorsButLeavesThemToTheHost) {
  const Vector energy(MakeVector(3)), signal(MakeVector(3));
  WData* record = GData();
  record->energy = energy.get();
  record->excluded = {{10, 20}, {40, 30}};
  record->Clear();
  EXPECT_EQ(record->energy, nullptr);
  // Both limits belong to an excluded range, and the reversed range 40 to 30 excludes nothing.
  EXPECT_TRUE(record->is_excluded(10) && record->is_excluded(20) && !record->is_excluded(35));
  record->signal = signal.get();
  FData(record);
  FData(nullptr);
  // Reading the vectors here works only because they outlive the record; they have merely lost
  // their rows.
  EXPECT_EQ(energy->Nrows() + signal->Nrows(), 0);
}

TEST(WData, AssignsOnlyTheVectorsThatBothHold) {
  const Record from = MakeRecord(Vec({1, 2}), Vec({3, 4}), 9000);
  // Only energy exists on both sides, so it is resized from 5 to 2 rows, while absorbance stays
  // null.
  const Record to = NewRecord(Vector(MakeVector(5)));
  *to = *from;
  EXPECT_EQ(Values(*to->energy), Doubles({1, 2}));
  EXPECT_TRUE(to->energy != from->energy && !to->absorbance && to->e0 == 0);
}
