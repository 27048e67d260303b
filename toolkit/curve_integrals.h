// Integrals over curves, read as polygons through the points that x and y have in common.
//
// A descending curve gives the same result as the same curve ascending. No vector is changed, so
// the curves may share vectors, and nothing is allocated.
#pragma once

#include "toolkit/cvector.h"

/// The integral of y dx; 0 for fewer than 2 points.
MERVOX_API double CurveI(Columnvector& x, Columnvector& y);

/// The integral of y^2 dx; 0 for fewer than 2 points.
MERVOX_API double CurveISQ(Columnvector& x, Columnvector& y);

/// The integral of (y1 - y2)^2 dx over the merged abscissae, each curve being 0 outside its range.
/// The difference counts at the points whose incoming interval reaches into (lo, hi) and is 0 at
/// the others. Curves that do not overlap give the sum of their CurveISQ, whatever the window.
MERVOX_API double CurveIDSQ(Columnvector& x1, Columnvector& y1, Columnvector& x2, Columnvector& y2,
                            double lo, double hi);
