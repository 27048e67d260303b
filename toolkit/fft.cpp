/*
 * Computes discrete Fourier transforms by taking one prime factor of the length at a time. FFT
 * runs fftstep once per factor, swapping two pairs of buffers between passes. RealFFT packs n real
 * samples into n/2 complex ones, calls FFT and separates the result, and RealFFTI packs the
 * spectrum back the same way before its own call. Both inverses reuse the forward transform by
 * changing signs before and after it.
 */
#include "toolkit/fft.h"

#include <cmath>
#include <numbers>

namespace {

struct Rotation {
  double c;
  double s;
};

// Cosine and sine of a/b turns, reduced to an eighth of a turn so that quarter turns are exact.
Rotation twiddle(int a, int b) {
  // The nearest whole number of quarter turns; the angle keeps only the rest. For a = -1, b = 4
  // this is floor(-0.5) = -1, so the angle is 0, and -1 & 3 picks the last entry: c = 0, s = -1
  // without rounding error.
  const auto quarters = static_cast<long long>(std::floor(4.0 * a / b + 0.5));
  const double angle = static_cast<double>(4LL * a - quarters * b) * (std::numbers::pi / 2) / b;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const Rotation by_quadrant[] = {{c, s}, {-s, c}, {-c, -s}, {s, -c}};
  return by_quadrant[quarters & 3];
}

// Sums and differences of the indices k and h - k of a complex series, from which both real
// transforms separate the even and the odd samples.
struct MirrorPair {
  MirrorPair(const Columnvector& re, const Columnvector& im, int k, int l)
      : d1(re(k + 1) - re(l + 1)),
        s1(re(k + 1) + re(l + 1)),
        d2(im(k + 1) - im(l + 1)),
        s2(im(k + 1) + im(l + 1)) {}
  double d1, s1, d2, s2;
};

}  // namespace

void fftstep(Columnvector& A, Columnvector& B, Columnvector& X, Columnvector& Y, int m, int p,
             int q) {
  // gamma separates the p input terms of one sum, and delta is the length of each finished block.
  // With length 6 and m = 1, p = 2, q = 3, elements 1 and 4 give outputs 1 and 2, elements 2 and 5
  // give 3 and 4.
  const int gamma = m * q;
  const int delta = p * m;
  for (int j = 0; j < p; ++j) {
    for (int l = 0; l < m; ++l) {
      const auto [c, s] = twiddle(-(j * m + l), delta);
      for (int t = 0; t < q; ++t) {
        // Horner's rule over the p terms, from the last one down.
        int in = 1 + l + t * m + (p - 1) * gamma;
        double re = A(in);
        double im = B(in);
        for (int k = p - 2; k >= 0; --k) {
          in -= gamma;
          // Kept apart because the next line still needs the old real part.
          const double next_re = re * c - im * s + A(in);
          im = re * s + im * c + B(in);
          re = next_re;
        }
        const int out = 1 + l + j * m + t * delta;
        X(out) = re;
        Y(out) = im;
      }
    }
  }
}

void FFT(const Columnvector& U, const Columnvector& V, Columnvector& X, Columnvector& Y) {
  const int n = U.Nrows();
  if (n == 0 || V.Nrows() != n) return;
  // The passes work on these copies and X and Y are assigned at the end, which is why the outputs
  // may be the inputs.
  Columnvector re[] = {U, Columnvector(n)};
  Columnvector im[] = {V, Columnvector(n)};
  int source = 0;
  for (int factor = 2, done = 1; done < n;) {
    // Tries 2, 3, 5, 7, 9 and so on against what is left of n. A composite never divides it, since
    // its primes are used up by then: 12 takes passes of 2, 2 and 3. A prime length takes a single
    // pass of n terms per output.
    if (n / done % factor != 0) {
      factor += factor == 2 ? 1 : 2;
      continue;
    }
    fftstep(re[source], im[source], re[1 - source], im[1 - source], done, factor,
            n / done / factor);
    done *= factor;
    source = 1 - source;
  }
  X = re[source];
  Y = im[source];
}

void FFTI(const Columnvector& U, const Columnvector& V, Columnvector& X, Columnvector& Y) {
  const int n = U.Nrows();
  if (n == 0 || V.Nrows() != n) return;
  FFT(U, -V, X, Y);
  X = X / n;
  // Dividing by -n scales and also conjugates back.
  Y = Y / -n;
}

void RealFFT(const Columnvector& U, Columnvector& X, Columnvector& Y) {
  const int n = U.Nrows();
  if (n == 0 || n % 2 != 0) return;
  const int h = n / 2;
  Columnvector a(h);
  Columnvector b(h);
  for (int k = 1; k <= h; ++k) {
    a(k) = U(2 * k - 1);
    b(k) = U(2 * k);
  }
  FFT(a, b, a, b);

  X.ReSize(h + 1);
  Y.ReSize(h + 1);
  // Index 0 has no mirror within a and b, so it is handled apart. It yields the plain and the
  // alternating sum, both real: 1, 2, 3, 4 gives a(1) = 4 and b(1) = 6, hence 10 and -2.
  X(1) = a(1) + b(1);
  X(h + 1) = a(1) - b(1);
  Y(1) = Y(h + 1) = 0;
  // For even h the last k equals l, and both pairs of assignments then write the same values.
  for (int k = 1; k <= h / 2; ++k) {
    const int l = h - k;
    const auto [c, s] = twiddle(-k, n);
    const auto [d1, s1, d2, s2] = MirrorPair(a, b, k, l);
    const double t1 = s * d1 + c * s2;
    const double t2 = s * s2 - c * d1;
    X(k + 1) = (s1 + t1) * 0.5;
    Y(k + 1) = (d2 + t2) * 0.5;
    X(l + 1) = (s1 - t1) * 0.5;
    Y(l + 1) = (t2 - d2) * 0.5;
  }
}

// The forward transform of the conjugate series, conjugated back.
void RealFFTI(const Columnvector& A, const Columnvector& B, Columnvector& U) {
  const int h = A.Nrows() - 1;
  if (h < 1 || B.Nrows() != A.Nrows()) return;
  const int n = 2 * h;
  // One half from separating the pairs times the 1/h that the forward FFT leaves out.
  const double e = 0.5 / h;
  Columnvector X(h);
  Columnvector Y(h);
  // B(1) and B(h + 1) are never read: those two frequencies count as real.
  X(1) = (A(1) + A(h + 1)) * e;
  Y(1) = -e * (A(1) - A(h + 1));
  for (int k = 1; k <= h / 2; ++k) {
    const int l = h - k;
    const auto [c, s] = twiddle(-k, n);
    const auto [d1, s1, d2, s2] = MirrorPair(A, B, k, l);
    const double t1 = s * d1 - c * s2;
    const double t2 = s * s2 + c * d1;
    X(k + 1) = (s1 + t1) * e;
    Y(k + 1) = -e * (d2 + t2);
    X(l + 1) = (s1 - t1) * e;
    Y(l + 1) = -e * (t2 - d2);
  }
  FFT(X, Y, X, Y);

  U.ReSize(n);
  for (int k = 1; k <= h; ++k) {
    U(2 * k - 1) = X(k);
    U(2 * k) = -Y(k);
  }
}
