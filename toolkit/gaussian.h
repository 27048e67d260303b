// The Gaussian profile and broadening with it. Every width is a half-width at half-maximum.
#pragma once

#include "toolkit/cvector.h"

/// exp(-ln 2 t^2): height 1, width 1.
MERVOX_API double Gauss(double t);

/// The integral up to x of the Gaussian of area 1 and width 1; 0 up to -6, 1 from 6 on.
MERVOX_API double GaussianIntegral(double x);

/// Replaces y by the curve broadened with a Gaussian of area 1 and width w, in x's unit. The work
/// is done on 512 equal steps, whatever the number of points; x may ascend or descend.
/// Returns x's length, or 0 (y untouched) when the curve spans no finite range, y is shorter than
/// x, or w leaves the grid no positive step.
MERVOX_API int ConvoluteGaussian(Columnvector& x, Columnvector& y, double w);

/// Replaces y by its residual from that broadening, which removes the edge step and keeps the
/// fine structure. Returns y's length, or 0 (y untouched) when the broadening is refused.
MERVOX_API int OConvoluteGaussian(Columnvector& x, Columnvector& y, double w);
