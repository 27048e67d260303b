// Writes the synthetic sample scans into the working directory.
#include <cstdio>
#include <vector>

#include "examples/samples/copper.h"
#include "examples/samples/samples.h"

namespace {

constexpr double kSeconds = 2;
constexpr double kDarkRate = 150;  // per second; XK7B files record it, and the reader removes it
constexpr double kFoilThickness = 0.8;
constexpr double kFoilNoise = 0.0005;

// One step of a scan as ideal detectors would give it; the writers add what each format's
// electronics would do to the counts.
struct Point {
  double energy_ev, angle_deg;
  double incident, transmitted, behind_foil, fluorescence;  // counts
};

// Coarse before the edge, fine across it, then in equal steps of k.
std::vector<double> EnergyGrid() {
  // The three parts join without a gap or a repeat: 8790 to 8945 eV in steps of 5, 8950 to 9029.5
  // in steps of 0.5, then from 9030 to about 9713. That makes 32 + 160 + 201 = 393 points, within
  // the 400 reserved.
  std::vector<double> grid;
  grid.reserve(400);
  for (int i = 0; i < 32; ++i) grid.push_back(8790 + 5.0 * i);
  for (int i = 0; i < 160; ++i) grid.push_back(8950 + 0.5 * i);
  for (int i = 0; i <= 200; ++i) {
    grid.push_back(copper::kEdgeEv + std::pow(std::sqrt(50.0) + 0.1 * i, 2));
  }
  return grid;
}

std::vector<Point> Measure(const Sample& sample, copper::Noise& noise) {
  std::vector<Point> points;
  for (const double energy : EnergyGrid()) {
    // The drift moves the spectrum, not the energies written: with a drift of 2 eV the edge
    // appears at 8982.
    const double mu = copper::Absorbance(energy - sample.drift_ev);
    const double incident = 1e6 * (1 + 0.01 * noise());
    // Noise is added to the exponent, so the logarithm of incident over transmitted gives back mu
    // plus that noise. Each point draws four deviates in a fixed order; changing it changes all
    // samples.
    const double transmitted = incident * std::exp(-mu - sample.noise * noise());
    const double behind_foil = transmitted * std::exp(-kFoilThickness * mu - kFoilNoise * noise());
    const double fluorescence = 0.05 * incident * (mu + sample.noise * noise());
    points.push_back(
        {energy, copper::BraggAngleDeg(energy), incident, transmitted, behind_foil, fluorescence});
  }
  return points;
}

void WriteZolk(std::FILE* file, const std::vector<Point>& points, bool dxp) {
  std::fprintf(file, "#C synthetic copper scan, not measured data\n");
  // The scan line states intervals, one fewer than the points: 392 for 393.
  std::fprintf(file, "#S 1 ascan energy %.3f %.3f %d\n", points.front().energy_ev / 1000,
               points.back().energy_ev / 1000, static_cast<int>(points.size()) - 1);
  std::fprintf(file, "#L Energy  Monochrom  Seconds  Monitor  Detector  Foil  %s\n",
               dxp ? "dxp1  icr_dxp1  ocr_dxp1  live_dxp1" : "Ge ch1  Ge ICR1");
  for (const Point& p : points) {
    std::fprintf(file, "%.6f %.6f %.1f %.0f %.0f %.0f", p.energy_ev / 1000, p.angle_deg, kSeconds,
                 p.incident, p.transmitted, p.behind_foil);
    const double all_counts = 2 * p.fluorescence;
    if (dxp) {
      constexpr double kThroughput = 0.9;
      constexpr double kLiveShare = 0.95;
      // For 1000 fluorescence counts this writes 855, with rates of 2000 and 1800 and a live time
      // of 1.90 s. Dividing 855 by 0.9 and 0.95 gives the 1000 back.
      std::fprintf(file, " %.0f %.0f %.0f %.2f\n", p.fluorescence * kThroughput * kLiveShare,
                   all_counts, all_counts * kThroughput, kSeconds * kLiveShare);
    } else {
      std::fprintf(file, " %.0f %.0f\n", p.fluorescence, all_counts);
    }
  }
}

void WriteXk7b(std::FILE* file, const std::vector<Point>& points) {
  std::fprintf(file, "9809 synthetic copper scan, not measured data\n");
  std::fprintf(file, "%-27s%.4f\n", "Mono Si(111), d:", copper::kSi111Angstrom);
  std::fprintf(file, "%-24s2 Points= %d\n", "XK7B scan, mode:", static_cast<int>(points.size()));
  std::fprintf(file, "  Angle(c) Angle(o) time/s a b c d\n%-11s0 0 1 2 2 3\n", "Mode");
  std::fprintf(file, "%-11s0 0 %g %g %g 0\n", "Offset", kDarkRate, kDarkRate, kDarkRate);
  // 150 per second over 2 s adds 300 counts to each of the three chambers. The offset line above
  // states the same rates, so the two must change together; the fluorescence gets neither.
  const double dark = kDarkRate * kSeconds;
  for (const Point& p : points) {
    std::fprintf(file, "%.4f %.6f %.1f %.0f %.0f %.0f %.0f\n", p.angle_deg, p.angle_deg, kSeconds,
                 p.incident + dark, p.transmitted + dark, p.behind_foil + dark, p.fluorescence);
  }
}

bool Write(const Sample& sample, const std::vector<Point>& points) {
  std::FILE* file = std::fopen(sample.file, "w");
  if (!file) return false;
  if (sample.format == SampleFormat::kXk7b) {
    WriteXk7b(file, points);
  } else {
    WriteZolk(file, points, sample.format == SampleFormat::kZolkDxp);
  }
  // Asked before closing, as the stream is gone afterwards. fclose stands first in the return so
  // that it runs even after a write error, and it can itself fail while flushing the last data.
  const bool written = !std::ferror(file);
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main() {
  // The fixed seed makes each run write the same files. The samples share one stream of noise, so
  // adding or moving one changes those after it.
  copper::Noise noise(29);
  for (const Sample& sample : kSamples) {
    if (!Write(sample, Measure(sample, noise))) {
      std::perror(sample.file);
      return 1;
    }
  }
}
