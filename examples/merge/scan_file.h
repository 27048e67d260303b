// From a raw scan file to the records that the merge works on.
#pragma once

#include <string>
#include <vector>

#include "examples/merge/options.h"
#include "examples/merge/owners.h"

struct Scan {
  std::string file;
  Record sample;
  Record foil;  ///< null when the file has no usable reference channel
  bool foil_in_doubt = false;
  double d_angstrom = 0;   ///< 0 when unknown
  double calibration = 0;  ///< eV or degrees, once applied
};

/// Reads every file and adds to `notes` what was left out. Throws Failure when a file cannot be
/// read or its spectrum cannot be used.
std::vector<Scan> ReadScans(const Options& options, std::vector<std::string>& notes);

/// "8790 to 9713 eV".
std::string RangeText(double from_ev, double to_ev);

/// "no Cu K edge near E0 (9000 eV)".
std::string NoEdgeText(const Options& options);

/// Whether `path` is a file that one of the readers takes. That covers every input, by whatever
/// name or link, and also a scan that `-o *.dat` would take for the output.
bool HoldsRawScan(const std::string& path);
