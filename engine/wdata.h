// WData: one scan, or a mean of scans, on its way from absorbance curve to weighted mean.
#pragma once

#include <cstdint>
#include <list>
#include <utility>

#include "toolkit/cvector.h"

/// How UData weighs a scan: the `mode` of the reference. Any other value gives weight 1.
enum WeightingMode : std::int32_t {
  UnitWeight = 1,
  MismatchWeight = 2,  ///< 1 / mismatch of the scan's and the reference's EXAFS signal
  NoiseWeight = 4,     ///< 1 / (scale * noise level)^2
  ScaleWeight = 5,     ///< 1 / scale^2
};

/// Calibration and scale compare the curves this far to either side of `e0`.
constexpr double kFitHalfWindowEv = 200;

/// An `emax` closer to `e0` than this is raised.
constexpr double kShortestExafsRangeEv = 50;

/// The drift, either way, that a calibration is sure to find.
constexpr double kCalibrationRangeEv = 20;

/// The hc with which ACalibration turns energies into angles, and with which a host applies the
/// offset. Saved calibrations were made with this value; a more exact one would move them.
constexpr double kCalibrationHcEvAngstrom = 12398.42;

/// The host reads and writes the fields directly (docs/host-guide.md).
///
/// A record never releases the six vectors that it points to, whoever made them: Clear and the
/// destructor empty and detach them, and the host releases each with FreeVector.
class MERVOX_API WData {
 public:
  WData();
  WData(const WData&) = delete;
  ~WData();
  /// Copies the elements of each vector that both records hold, and nothing else.
  WData& operator=(const WData& other);

  /// Back to a new record's state, except for `excluded` and `reserved2` to `reserved4`.
  void Clear();
  /// 1 when `value` lies in one of the closed ranges of `excluded`.
  int is_excluded(double value) const;

  /// Finds, stores and returns the shift in eV that, added to this record's energies, lines it up
  /// with `ref`. Returns 0 on failure.
  double CCalibration(WData& ref);
  /// The same as an offset in degrees of the Bragg angle, for a d-spacing `d` in Angstrom.
  double ACalibration(WData& ref, double d);
  /// Fits `scale` and returns 1. Returns 0 when a curve or the reference's high-pass copy is
  /// missing, or (`scale` then unset) when the fit meets a NaN or curves and window do not meet.
  int CScale(WData& ref);

  /// Fills `noise` with each point's distance from the parabola through three neighbours.
  /// Returns the number of points.
  int CNoise();
  /// Fills `k` and `signal`, the absorbance above e0 less a spline background fitted up to emax
  /// (both in eV). Returns the number of points from e0 on, the number of all points when the
  /// stored signal is reused, or 0 (signal all 0) when the range allows no background.
  int CSignal(double e0, double emax, double kweight);
  /// Computes noise, scale and signal, then stores and returns `cweight`; 0 on failure.
  double CWeight(WData& reference);

  /// Makes this record the weighted mean of a null-terminated list. Returns 1 on success.
  int CAverage(WData** list);

  /// Whether the record has energies, and an absorbance for each of them.
  bool HasCurve() const;

  double calibration;  ///< eV or degrees; 0 means not computed. The host applies it.
  double scale;        ///< absorbance times this matches the reference; 0 or 1: not computed
  double e0;           ///< eV; centre of the +-200 eV window of the fits, 0 for no window
  double emax;         ///< eV; upper end of the EXAFS range
  double kweight;      ///< exponent of k
  double weight;       ///< in the mean; a mean holds the sum of the weights
  double cweight;      ///< as computed; the host carries it into `weight`
  Columnvector* energy = nullptr;      ///< eV, ascending
  Columnvector* absorbance = nullptr;  ///< one per energy
  Columnvector* filtered = nullptr;    ///< high-pass copy of the absorbance
  Columnvector* noise = nullptr;
  Columnvector* k = nullptr;                      ///< wave number, 1/Angstrom; 0 below e0
  Columnvector* signal = nullptr;                 ///< 0 below e0
  std::list<std::pair<double, double>> excluded;  ///< eV; only is_excluded consults it
  std::int32_t mode;                              ///< a WeightingMode
  std::int32_t ismean;
  std::int32_t gridref;   ///< non-zero: these energies are the grid of the mean
  std::int32_t included;  ///< 0 leaves the scan out of the mean
  std::int32_t reserved1;
  std::int32_t
      ctime;  ///< change stamp: a result is reused while this is newer than the reference's
  std::int32_t reserved2 = 0;
  std::int32_t reserved3 = 0;
  std::int32_t reserved4 = 0;
  double signal_e0;  ///< this and the next two: what `signal` was computed with
  double signal_emax;
  double signal_kweight;

  /// The next change stamp.
  static std::int32_t CTime;

 private:
  void Stamp() { ctime = CTime++; }
  bool IsNewerThan(const WData& ref) const { return ctime > ref.ctime; }
  bool PrepareFit(const WData& ref, double width_ev);
  template <class Fit>
  double Calibrate(WData& ref, Fit fit);
  double WeightByMode(WData& reference, double kmax);
};
