// The photoelectron's wave number k, in inverse Angstrom.
#pragma once

#include <cmath>

constexpr double kWaveNumberPerRootEv = 0.5123143;
constexpr double kWaveNumberSquaredPerEv = 0.26246594198449;

inline double WaveNumber(double ev_above_e0) {
  return kWaveNumberPerRootEv * std::sqrt(ev_above_e0);
}

/// Knots and noise levels in saved results rest on a root taken in single precision.
inline double SinglePrecisionRoot(double value) { return std::sqrt(static_cast<float>(value)); }
