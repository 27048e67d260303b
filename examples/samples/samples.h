// The synthetic sample scans, and what was planted in each.
#pragma once

enum class SampleFormat { kZolk, kZolkDxp, kXk7b };

struct Sample {
  const char* file;
  SampleFormat format;
  double drift_ev;  ///< the energies read this much too high
  double noise;     ///< standard deviation of the absorbance
};

constexpr Sample kSamples[] = {
    {"cu1-zolk.dat", SampleFormat::kZolk, 0.0, 0.002},
    {"cu2-zolk.dat", SampleFormat::kZolk, 0.8, 0.002},
    {"cu3-dxp.dat", SampleFormat::kZolkDxp, -1.5, 0.002},
    {"cu4-dxp.dat", SampleFormat::kZolkDxp, 2.4, 0.004},
    {"cu5-xk7b.dat", SampleFormat::kXk7b, -0.3, 0.002},
    {"cu6-xk7b.dat", SampleFormat::kXk7b, 7.0, 0.003},
};
