#include "examples/merge/scan_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "examples/merge/checks.h"
#include "examples/merge/failure.h"

namespace {

constexpr int kSamplePosition = 0;
constexpr int kFoilPosition = 1;

// What a calibration and a noise estimate need at the least.
constexpr int kFewestPoints = 20;
constexpr double kBelowE0Ev = 25;  // the edge itself lies some 20 eV below E0

bool IsFinite(const Columnvector& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void* Open(const std::string& file, const std::string& modules) {
  struct stat status;
  if (stat(file.c_str(), &status) != 0) throw Failure(file, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw Failure(file, "not a regular file");
  void* handle = Command(CommandReadRaw, file.c_str());
  if (!handle) throw Failure(file, "no reader of " + modules + " takes it (see --verbose)");
  return handle;
}

Vector Energies(void* handle, const std::string& file, double e0) {
  Vector energy(GetVector(handle, EnergyColumn, 0));
  if (!energy || !IsFinite(*energy)) throw Failure(file, "no energies (is --d-spacing needed?)");
  const int points = energy->Nrows();
  if (points < kFewestPoints)
    throw Failure(file, "too short: points that rise in energy: " + std::to_string(points));
  const double first = (*energy)(1);
  const double last = (*energy)(points);
  if (first > e0 - kBelowE0Ev || last < e0 + kShortestExafsRangeEv) {
    const auto ev = [](double value) { return std::to_string(std::llround(value)) + " eV"; };
    throw Failure(file, "too short: " + ev(first) + " to " + ev(last) + " does not cover " +
                            ev(e0 - kBelowE0Ev) + " to " + ev(e0 + kShortestExafsRangeEv));
  }
  return energy;
}

Vector Transmission(void* handle, const std::string& file) {
  Vector absorbance(GetVector(handle, TransmissionAbsorbance, kSamplePosition));
  if (!absorbance) throw Failure(file, "an ion chamber is missing or reads 0 or less");
  return absorbance;
}

Vector Fluorescence(void* handle, const std::string& file) {
  const int channels = static_cast<int>(GetValue(handle, FluorescenceChannels));
  if (channels == 0) throw Failure(file, "no fluorescence channel");
  Vector sum;
  for (int channel = 0; channel < channels; ++channel) {
    Vector absorbance(GetVector(handle, FluorescenceAbsorbance, channel));
    if (!absorbance) {
      throw Failure(file, "fluorescence channel " + std::to_string(channel + 1) +
                              " or the incident ion chamber is dead");
    }
    if (sum) *absorbance = *absorbance + *sum;
    sum = std::move(absorbance);
  }
  return sum;
}

// Each record gets energies of its own, because releasing a record empties its vectors.
Record CurveOf(void* handle, Vector absorbance, const std::string& file, double e0) {
  if (!IsFinite(*absorbance)) throw Failure(file, "an absorbance is not finite (counting time 0?)");
  Record record = NewRecord(Energies(handle, file, e0), std::move(absorbance));
  record->e0 = e0;
  return record;
}

// The readers join a file's scans into one and drop what repeats, without telling the host.
int CountBlocks(const std::string& file) {
  int blocks = 0;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    blocks += line.starts_with("#S") || line.find("Angle(c)") != line.npos;
  }
  return blocks;
}

}  // namespace

Scan ReadScan(const std::string& file, const Options& options) {
  void* handle = Open(file, options.modules);
  if (options.d_angstrom) {
    const Vector angle(GetVector(handle, AngleColumn, 0));
    if (!angle && !options.in_angle) throw Failure(file, "no angles for --d-spacing to act on");
    SetValue(handle, MonochromatorSpacing, *options.d_angstrom);
  }
  SetValue(handle, DeadTime, options.dead_time_s);

  Scan scan;
  scan.file = file;
  scan.blocks = CountBlocks(file);
  scan.d_angstrom = GetValue(handle, MonochromatorSpacing);
  const auto absorbance = options.fluorescence ? Fluorescence : Transmission;
  scan.sample = CurveOf(handle, absorbance(handle, file), file, options.e0);
  if (Vector foil{GetVector(handle, TransmissionAbsorbance, kFoilPosition)}) {
    scan.foil = CurveOf(handle, std::move(foil), file, options.e0);
    if (!ShowsEdge(*scan.foil)) scan.foil.reset();  // a third chamber, but no foil before it
  }
  return scan;
}

bool HoldsRawScan(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         Command(CommandReadRaw, path.c_str()) != nullptr;
}
