/*
 * Broadens curves by damping their spectrum, and integrates the Gaussian from a table.
 * ConvoluteGaussian checks its input and turns the curve ascending; BroadenAscending then
 * resamples it onto an even grid, pads the end, filters it through RealFFT and RealFFTI and
 * interpolates back to the caller's abscissae. OConvoluteGaussian subtracts that result from the
 * curve.
 */
#include "toolkit/gaussian.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "toolkit/fft.h"
#include "toolkit/interpolate.h"

namespace {

using std::numbers::ln2;
using std::numbers::pi;

constexpr double kUnitAreaHeight = 0.46971863934982566;  // sqrt(ln 2 / pi)
constexpr double kTailEnd = 6;                           // widths
constexpr int kStrips = 192;
constexpr double kStripWidth = kTailEnd / kStrips;

constexpr int kGridPoints = 512;
constexpr double kPaddingWidths = 8;

// Six times the mean of Gauss over a strip, by Simpson's rule.
double SimpsonSum(double from, double width) {
  return Gauss(from) + 4 * Gauss(from + width / 2) + Gauss(from + width);
}

// The area between the start of each strip and kTailEnd.
std::array<double, kStrips> TailAreas() {
  std::array<double, kStrips> areas;
  double sum = 0;
  // Runs from the outer end inwards, so that each entry holds its own strip and those beyond it,
  // and the smallest terms are added first.
  for (int i = kStrips - 1; i >= 0; --i) {
    sum += SimpsonSum(i * kStripWidth, kStripWidth) / 6;
    areas[i] = kStripWidth * sum * kUnitAreaHeight;
  }
  return areas;
}

// The transform takes the grid as periodic. Half of the padding continues the last value and half
// leads back to the first, which keeps the step between them away from the data.
void FillPadding(Columnvector& values, double span, double step, double first, double last) {
  const double data_end = std::trunc(std::trunc(span) / step + 1);
  // Capped before the cast, as a huge double does not fit an int. With w = 0 and a span of 100,
  // data_end is 513 and the cap leaves no padding.
  const int last_data = static_cast<int>(std::min<double>(data_end, kGridPoints));
  // A span of 100 with w = 3.5 has step 0.25 and last_data 401, so half_way is 456: points 402 to
  // 455 repeat the last value, 456 to 512 the first.
  const int half_way = (last_data + kGridPoints) / 2;
  for (int i = last_data + 1; i <= kGridPoints; ++i) values(i) = i < half_way ? last : first;
}

void BroadenOnGrid(Columnvector& values, double step, double w) {
  Columnvector re;
  Columnvector im;
  RealFFT(values, re, im);
  for (int k = 1; k <= re.Nrows(); ++k) {
    // The Fourier transform of a Gaussian of area 1 is again a Gaussian. It is 1 at frequency 0 (k
    // = 1), so the grid's mean is kept.
    const double damping = Gauss((k - 1) * w * pi / (step * ln2 * kGridPoints));
    re(k) *= damping;
    im(k) *= damping;
  }
  RealFFTI(re, im, values);
}

void BroadenAscending(Columnvector& x, Columnvector& y, double step, double w) {
  const int n = x.Nrows();
  Columnvector grid(kGridPoints);
  for (int i = 1; i <= kGridPoints; ++i) grid(i) = x(1) + (i - 1) * step;
  Columnvector values;
  Interpolate(x, y, grid, values);
  FillPadding(values, x(n) - x(1), step, y(1), y(n));
  BroadenOnGrid(values, step, w);
  Interpolate(grid, values, x, y);
}

}  // namespace

double Gauss(double t) { return std::exp(-ln2 * t * t); }

double GaussianIntegral(double x) {
  static const std::array<double, kStrips> tail_areas = TailAreas();
  // Must come first: a NaN passes both range checks below, and converting it to int is undefined.
  if (std::isnan(x)) return x;
  if (x <= -kTailEnd) return 0;
  if (x >= kTailEnd) return 1;
  const double distance = std::abs(x);
  // At most 191, since distance is below 6. For x = -1.02 the strip is 32, starting at 1, and the
  // rest is 0.02: the tail is the area beyond 1 less that from 1 to 1.02.
  const int strip = static_cast<int>(distance / kStripWidth);
  const double rest = distance - strip * kStripWidth;
  const double tail =
      tail_areas[strip] - SimpsonSum(distance - rest, rest) * rest * kUnitAreaHeight / 6;
  return x < 0 ? tail : 1 - tail;
}

int ConvoluteGaussian(Columnvector& x, Columnvector& y, double w) {
  const int n = x.Nrows();
  if (n <= 1) return n;
  const double step = (std::abs(x(n) - x(1)) + kPaddingWidths * w) / kGridPoints;
  // The finiteness test also catches a NaN in w or in either end of x. All refusals come before y
  // is changed.
  if (x(1) == x(n) || y.Nrows() < n || !std::isfinite(step) || step <= 0) return 0;

  const bool descending = x(1) > x(n);
  // A copy, so that the caller's x keeps its order; only y has to be turned back at the end.
  Columnvector ascending = x;
  y.ReFrame(n);
  if (descending) {
    Reverse(ascending);
    Reverse(y);
  }
  BroadenAscending(ascending, y, step, w);
  if (descending) Reverse(y);
  return n;
}

int OConvoluteGaussian(Columnvector& x, Columnvector& y, double w) {
  Columnvector broadened = y;
  if (!ConvoluteGaussian(x, broadened, w)) return 0;
  y = y - broadened;
  return y.Nrows();
}
