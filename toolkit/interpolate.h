// Linear interpolation of a curve: a pair of vectors, abscissae x and values y.
#pragma once

#include "toolkit/cvector.h"

/// Evaluates the ascending curve (x, y) at the ascending abscissae xn, into yn, which must be none
/// of the other three. Targets outside the curve get 0.
/// Returns xn's length; 0 when xn is empty (yn untouched), or when the curve has fewer than
/// 2 points or y is shorter than x (yn all 0).
MERVOX_API int Interpolate(Columnvector& x, Columnvector& y, Columnvector& xn, Columnvector& yn);

/// Reverses v in place and returns its length.
MERVOX_API int Reverse(Columnvector& v);
