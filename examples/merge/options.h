// The command line of mervox-merge.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/wdata.h"

struct Options {
  std::vector<std::string> scans;
  std::string output;
  std::string element;  ///< its symbol
  std::string edge = "K";
  double e0 = 0;  ///< eV
  std::optional<double> emax;
  double kweight = 2;
  WeightingMode weighting = NoiseWeight;
  bool fluorescence = false;
  double dead_time_s = 0;
  std::optional<double> d_angstrom;
  bool in_angle = false;
  std::string modules = "zolk;zolk-dxp;xk7b";
  bool verbose = false;
  bool help = false;
};

extern const char* const kUsage;

/// Throws Failure unless the options are complete and make sense, or ask for help.
Options ParseOptions(const std::vector<std::string>& arguments);
