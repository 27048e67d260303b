// The derivative of a curve by local least-squares polynomials.
#pragma once

#include <optional>

#include "toolkit/cvector.h"

/// dy/dx at every point, from polynomials of `order` (limited to 1..4) through 2 order + 1 points.
/// Nothing when the curve is too short, y is shorter than x, or a window cannot be fitted.
std::optional<Columnvector> Derivative(int order, const Columnvector& x, const Columnvector& y);
