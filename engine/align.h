// Align: the shift that lines one spectrum up with another, behind every calibration.
#pragma once

#include <limits>

#include "toolkit/cvector.h"

/// The range of x in which two curves are compared; by default all of it.
struct Window {
  double lo = -std::numeric_limits<double>::max();
  double hi = std::numeric_limits<double>::max();
};

/// Start values for Overlap that leave x unscaled and y unshifted.
Columnvector StartValues(double x_shift, double y_scale);

/// Overlap's result for the x shift and y scale of curve 2, made safe against locking onto the
/// wrong oscillation for drifts up to kCalibrationRangeEv. `x_per_ev` is 1 eV in x's unit.
Columnvector Align(Columnvector& x1, Columnvector& y1, Columnvector& x2, Columnvector& y2,
                   Window window, double x_per_ev);
