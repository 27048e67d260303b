// The road from raw scan files to their weighted mean.
#pragma once

#include <string>
#include <vector>

#include "examples/merge/options.h"
#include "examples/merge/scan_file.h"

struct Merge {
  std::vector<Scan> scans;  ///< calibrated; the largest weight is 1
  Record sample;
  Record foil;                     ///< null unless every scan has a foil
  std::vector<std::string> notes;  ///< what the user should know of the mean
};

/// Reads, calibrates, weights and averages. Throws Failure rather than leave a scan out.
Merge MergeScans(const Options& options);

/// Throws Failure, leaving an earlier file whole, when the project cannot be saved.
void SaveProject(const Merge& merge, const Options& options);
