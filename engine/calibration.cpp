// Lining a record up with a reference: energy shift, angle offset and amplitude scale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "engine/align.h"
#include "engine/overlap.h"
#include "engine/wdata.h"
#include "toolkit/gaussian.h"
#include "toolkit/number_format.h"

namespace {

constexpr double kCalibrationFilterEv = 10;
constexpr double kScaleFilterEv = 30;

// Angles are fitted in units of 1e-4 radian, which suits the fit's absolute tolerance.
constexpr double kAngleUnitsPerRadian = 10000;

constexpr double kNoFit = std::numeric_limits<double>::quiet_NaN();
// A calibration of 0 means "not computed".
constexpr double kComputedZero = std::numeric_limits<double>::min();

Window EnergyWindow(double e0) {
  return e0 != 0 ? Window{e0 - kFitHalfWindowEv, e0 + kFitHalfWindowEv} : Window{};
}

double BraggAngle(double energy_ev, double d) {
  return std::asin(kCalibrationHcEvAngstrom / (2 * d * energy_ev)) * kAngleUnitsPerRadian;
}

Columnvector BraggAngles(Columnvector energies, double d) {
  for (double& value : energies) value = BraggAngle(value, d);
  return energies;
}

Window Ordered(double a, double b) { return a < b ? Window{a, b} : Window{b, a}; }

Window AngleWindow(double e0, double d) {
  if (e0 == 0) return {};
  const Window energies = EnergyWindow(e0);
  // The angles end at a right angle; lower energies have none.
  const double right_angle = std::copysign(std::numbers::pi / 2 * kAngleUnitsPerRadian, d);
  const bool has_angle = 2 * std::abs(d) * energies.lo >= kCalibrationHcEvAngstrom;
  return Ordered(has_angle ? BraggAngle(energies.lo, d) : right_angle, BraggAngle(energies.hi, d));
}

Window Range(const Columnvector& x, double shift) {
  return Ordered(x(1) + shift, x(x.Nrows()) + shift);
}

bool Meet(Window a, Window b) { return a.lo < b.hi && b.lo < a.hi; }

// Whether the fit of the curve on `x` to that on `ref_x` had anything to go by.
bool Compared(const Columnvector& fit, const Columnvector& ref_x, const Columnvector& x,
              Window window) {
  const Window fixed = Range(ref_x, 0);
  const Window moved = Range(x, fit(kXShift));
  return Meet(fixed, moved) && Meet(fixed, window) && Meet(moved, window) &&
         std::isfinite(fit(kEndError));
}

// The shift of `x` that lines the scan up with the reference; kNoFit when nothing was compared.
double FitShift(Columnvector& ref_x, WData& ref, Columnvector& x, WData& scan, Window window,
                double x_per_ev) {
  if (ref_x.Nrows() < 2 || x.Nrows() < 2) return 0;
  const Columnvector fit = Align(ref_x, *ref.filtered, x, *scan.filtered, window, x_per_ev);
  return Compared(fit, ref_x, x, window) ? fit(kXShift) : kNoFit;
}

// The factor that matches the scan to the reference; kNoFit when nothing was compared.
double FitScale(WData& scan, WData& ref) {
  if (ref.energy->Nrows() < 2 || scan.energy->Nrows() < 2) return 0;
  Columnvector start = StartValues(0, scan.e0 != 0 ? scan.scale : 1);
  const Window window = EnergyWindow(scan.e0);
  const Columnvector fit = Overlap(*ref.energy, *ref.filtered, *scan.energy, *scan.filtered,
                                   FreeBit(kYScale), &start, window.lo, window.hi);
  return Compared(fit, *ref.energy, *scan.energy, window) ? fit(kYScale) : kNoFit;
}

double FitAngleOffsetDeg(WData& scan, WData& ref, double d) {
  Columnvector angles = BraggAngles(*scan.energy, d);
  Columnvector ref_angles = BraggAngles(*ref.energy, d);
  if (scan.e0 == 0) std::printf("Calling overlap \n");
  // Without an edge to go by, the start of the scan, where 1 eV is the largest angle.
  const double energy = scan.e0 != 0 ? scan.e0 : (*scan.energy)(1);
  const double angle_per_ev = std::abs(BraggAngle(energy + 1, d) - BraggAngle(energy, d));
  const double offset =
      FitShift(ref_angles, ref, angles, scan, AngleWindow(scan.e0, d), angle_per_ev);
  return offset * 180 / (std::numbers::pi * kAngleUnitsPerRadian);
}

}  // namespace

// Makes this record's high-pass copy if it has none. Returns whether both records can be fitted.
bool WData::PrepareFit(const WData& ref, double width_ev) {
  if (!HasCurve() || !ref.HasCurve()) return false;
  if (!filtered) {
    filtered = new Columnvector(*absorbance);
    OConvoluteGaussian(*energy, *filtered, width_ev);
  }
  return ref.filtered != nullptr;
}

template <class Fit>
double WData::Calibrate(WData& ref, Fit fit) {
  if (calibration != 0 && IsNewerThan(ref)) return calibration;
  if (!PrepareFit(ref, kCalibrationFilterEv)) return 0;
  const double found = fit();
  if (!std::isfinite(found)) return calibration = 0;
  calibration = found != 0 ? found : kComputedZero;
  Stamp();
  return calibration;
}

double WData::CCalibration(WData& ref) {
  return Calibrate(ref, [&] {
    if (absorbance == ref.absorbance) return 0.0;
    return FitShift(*ref.energy, ref, *energy, *this, EnergyWindow(e0), 1);
  });
}

double WData::ACalibration(WData& ref, double d) {
  return Calibrate(ref, [&] {
    const double offset = absorbance == ref.absorbance ? 0.0 : FitAngleOffsetDeg(*this, ref, d);
    std::printf("Calibration: %s degrees\n", FormatGeneral(offset).c_str());
    return offset;
  });
}

int WData::CScale(WData& ref) {
  if (scale != 0 && scale != 1 && IsNewerThan(ref)) return 1;
  if (!PrepareFit(ref, kScaleFilterEv)) return 0;
  scale = absorbance == ref.absorbance ? 1 : FitScale(*this, ref);
  if (!std::isfinite(scale)) {
    scale = 1;  // not computed
    return 0;
  }
  Stamp();
  return 1;
}
