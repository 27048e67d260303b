// From a raw scan file to the records that the merge works on.
#pragma once

#include <string>

#include "examples/merge/options.h"
#include "examples/merge/owners.h"

struct Scan {
  std::string file;
  int blocks = 0;  ///< the scans that the file holds, all read as this one
  Record sample;
  Record foil;             ///< null when the file has no usable reference channel
  double d_angstrom = 0;   ///< 0 when unknown
  double calibration = 0;  ///< eV or degrees, once applied
};

/// Throws Failure when the file cannot be read or its spectrum cannot be used.
Scan ReadScan(const std::string& file, const Options& options);

/// Whether `path` is a file that one of the readers takes. That covers every input, by whatever
/// name or link, and also a scan that `-o *.dat` would take for the output.
bool HoldsRawScan(const std::string& path);
