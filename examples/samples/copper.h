// A synthetic copper K spectrum, for the sample scans, the tests and the benchmark.
// It looks like copper foil but is not measured data.
#pragma once

#include <cmath>
#include <numbers>
#include <random>

namespace copper {

constexpr double kEdgeEv = 8980;
constexpr double kHcEvAngstrom = 12398.5471;
constexpr double kSi111Angstrom = 3.1356;
constexpr double kDegree = std::numbers::pi / 180;

/// Four shells of neighbours, faded in above the edge.
inline double FineStructure(double energy_ev) {
  if (energy_ev <= kEdgeEv) return 0;
  const double k = 0.5123 * std::sqrt(energy_ev - kEdgeEv);
  constexpr struct {
    double radius_angstrom, amplitude, phase;
  } kShells[] = {{2.25, 0.55, 0.4}, {3.3, 0.12, 2.1}, {4.1, 0.25, 4.0}, {4.8, 0.18, 1.2}};
  double chi = 0;
  for (const auto& shell : kShells) {
    chi += shell.amplitude * std::sin(2 * k * shell.radius_angstrom + shell.phase);
  }
  return chi * k * k * k / (30 + k * k * k * k) * std::exp(-0.014 * k * k);
}

/// A falling background, an edge step of 1, a modest white line and the fine structure.
inline double Absorbance(double energy_ev) {
  const double above = energy_ev - kEdgeEv;
  const double step = 0.5 + std::atan(above / 2.5) / std::numbers::pi;
  const double white_line = 0.15 * std::exp(-std::pow((above - 12) / 4, 2));
  return std::pow(kEdgeEv / energy_ev, 2.7) * (0.4 + step * (1 + FineStructure(energy_ev))) +
         white_line;
}

inline double BraggAngleDeg(double energy_ev, double d_angstrom = kSi111Angstrom) {
  return std::asin(kHcEvAngstrom / (2 * d_angstrom * energy_ev)) / kDegree;
}

inline double BraggEnergyEv(double angle_deg, double d_angstrom = kSi111Angstrom) {
  return kHcEvAngstrom / (2 * d_angstrom * std::sin(angle_deg * kDegree));
}

/// Normal deviates that, unlike std::normal_distribution's, are the same with every compiler.
class Noise {
 public:
  explicit Noise(unsigned seed) : bits(seed) {}
  double Uniform() { return (static_cast<double>(bits()) + 0.5) / 4294967296.0; }
  double operator()() {
    const double radius = std::sqrt(-2 * std::log(Uniform()));
    return radius * std::cos(2 * std::numbers::pi * Uniform());
  }

 private:
  std::mt19937 bits;
};

}  // namespace copper
