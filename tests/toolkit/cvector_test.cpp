/*
 * Pins down the storage, arithmetic and comparison rules of the vector, and upcase. Elements count
 * from 1, and a stray index reaches one element shared by all vectors, so a test that writes there
 * has to set it back to 0.
 */
#include "tests/support/vectors.h"
#include "toolkit/stringextra.h"

TEST(Columnvector, SendsEveryStrayIndexToTheSpareElement) {
  Columnvector v = Vec({1, 2});
  v(0) = 7;
  EXPECT_EQ(v(3), 7);
  EXPECT_EQ(std::as_const(v)(-5), 7);
  EXPECT_EQ(Values(v), Doubles({1, 2}));
  Columnvector::dummy = 0;
}

TEST(Columnvector, KeepsValuesOnReSizeOnlyWithinItsCapacity) {
  Columnvector v = Vec({1, 2, 3});
  const double* storage = v.Store();
  v.ReSize(1);
  v.ReSize(3);
  // Growing again within the capacity keeps the storage but clears elements 2 and 3.
  EXPECT_EQ(Values(v), Doubles({1, 0, 0}));
  EXPECT_EQ(v.Store(), storage);
  v.ReFrame(4);
  EXPECT_EQ(v.ReSize(-1) + v.ReFrame(-1), 0);
  EXPECT_EQ(Values(v), Doubles({1, 0, 0, 0}));
  v.ReSize(5);
  // Five elements exceed the capacity of 4, so even the leading 1 is gone.
  EXPECT_EQ(Values(v), Doubles(5, 0));
  EXPECT_EQ(v.ReSize(0), 1);
  EXPECT_EQ(v.Store(), nullptr);
}

TEST(Columnvector, ComputesOnCopiesOverTheCommonLength) {
  const Columnvector a = Vec({1, 2, 3});
  const Columnvector b = Vec({10, 20});
  // The result has the length of the left operand, whose unmatched 3 passes through unchanged.
  EXPECT_EQ(Values(a + b), Doubles({11, 22, 3}));
  EXPECT_EQ(Values(b - a), Doubles({9, 18}));
  EXPECT_EQ(Values(-((a + 1) * 6 - 2) / 2), Doubles({-5, -8, -11}));
  EXPECT_TRUE(a == Vec({1, 2, 3}));
  EXPECT_FALSE(a == Vec({1, 2}) || Vec({NAN}) == Vec({NAN}));
  EXPECT_TRUE(b < a && a < a && !(a < b));
}

TEST(Upcase, ChangesOnlyAsciiLetters) { EXPECT_EQ(upcase("Ge ch1\xe9z"), "GE CH1\xe9Z"); }
