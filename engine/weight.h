// The k-weighted measures from which a scan's statistical weight is formed.
#pragma once

#include "toolkit/cvector.h"

/// The root mean square of k^kweight v, in single precision, over the points before the first
/// whose k exceeds kmax. 0 when there are none, or when the lengths differ.
MERVOX_API double RMS(Columnvector& k, Columnvector& v, double kmax, double kweight);

/// The noise level of NoiseWeight. In spite of its name it is RMS; saved weights rely on that.
MERVOX_API double Median(Columnvector& k, Columnvector& v, double kmax, double kweight);

/// The mean of (k^kweight (s1 - scale s2))^2 over k from 0.001 to kmax. No vector is changed.
MERVOX_API double Mismatch(Columnvector& k1, Columnvector& s1, Columnvector& k2, Columnvector& s2,
                           double kmax, double kweight, double scale);
