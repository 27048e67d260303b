/*
 * Compares the transforms with a directly summed Fourier series and checks that each inverse
 * restores the input. The complex pair works in place on any positive length tried here, the real
 * pair on even lengths. Input of an unsuitable length must leave the outputs untouched.
 */
#include "toolkit/fft.h"

#include <complex>
#include <numbers>

#include "tests/support/vectors.h"

namespace {

Columnvector Series(int n, double seed) {
  return Sampled(Grid(1, n, 1), [=](double j) { return std::sin(seed * j * j) + 0.3; });
}

// The forward transform has a negative exponent and no scaling, so the inverse has to divide by n.
// Only as many frequencies are checked as x holds, which lets the half spectrum of RealFFT use the
// same check.
void ExpectDirectSum(const Columnvector& u, const Columnvector& v, const Columnvector& x,
                     const Columnvector& y) {
  const int n = u.Nrows();
  for (int k = 0; k < x.Nrows(); ++k) {
    std::complex<double> sum;
    for (int j = 0; j < n; ++j) {
      sum += std::complex(u(j + 1), v(j + 1)) * std::polar(1.0, -2 * std::numbers::pi * j * k / n);
    }
    EXPECT_LT(std::abs(sum - std::complex(x(k + 1), y(k + 1))), 1e-9) << k << " of " << n;
  }
}

}  // namespace

TEST(FFT, EqualsTheDirectSumAndIsUndoneInPlace) {
  // The lengths include a prime, a squared prime, twice a prime and a power of two.
  for (const int n : {1, 2, 12, 23, 49, 58, 256}) {
    const Columnvector u = Series(n, 1.1), v = Series(n, 0.7);
    Columnvector x = u, y = v;
    FFT(x, y, x, y);
    ASSERT_EQ(x.Nrows(), n);
    ExpectDirectSum(u, v, x, y);
    FFTI(x, y, x, y);
    EXPECT_THAT(Values(x), Near(Values(u)));
    EXPECT_THAT(Values(y), Near(Values(v)));
  }
}

TEST(RealFFT, GivesTheHalfSpectrumAndIsUndone) {
  for (const int n : {2, 4, 6, 46, 512}) {
    const Columnvector u = Series(n, 1.1);
    Columnvector x, y, back;
    RealFFT(u, x, y);
    ASSERT_EQ(x.Nrows(), n / 2 + 1);
    ExpectDirectSum(u, Columnvector(n), x, y);
    // For a real series the imaginary parts at zero frequency and at n/2 are zero, so the inverse
    // can ignore what stands there.
    y(1) = y(n / 2 + 1) = 99;  // not read
    RealFFTI(x, y, back);
    EXPECT_THAT(Values(back), Near(Values(u)));
  }
}

TEST(FFT, LeavesItsOutputsAloneForBadLengths) {
  Columnvector x = Vec({7}), y = Vec({8});
  FFT(Vec({1, 2}), Vec({1}), x, y);
  FFTI({}, {}, x, y);
  RealFFT(Vec({1, 2, 3}), x, y);
  RealFFTI(Vec({1}), Vec({1}), x);
  EXPECT_TRUE(x == Vec({7}) && y == Vec({8}));
}
