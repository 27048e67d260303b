/*
 * Reads the raw scans through the library's reader plug-ins and builds for each a sample record
 * and, if the third chamber shows one, a foil record. ReadScans makes two passes: the first opens
 * all files and collects the dead fluorescence channels, the second builds the records with those
 * channels left out everywhere. The handles stay in use between the passes, and settings such as
 * the dead time and the d-spacing are stored on them, so a setting must be made before the vector
 * that depends on it is fetched. The reader modules must have been added beforehand. A scan that
 * cannot be used ends the run with a Failure.
 */
#include "examples/merge/scan_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "examples/merge/checks.h"
#include "examples/merge/failure.h"

namespace {

constexpr int kSamplePosition = 0;
constexpr int kFoilPosition = 1;
constexpr int kIncidentChamber = 0;
constexpr int kThirdChamber = 2;

// What a calibration and a noise estimate need at the least.
constexpr int kFewestPoints = 20;
// With E0 at 9000 eV a scan must reach from 8975 to 9020 eV.
constexpr double kBelowE0Ev = 25;
constexpr double kAboveE0Ev = 20;

// Roughly where the edge itself lies.
constexpr double kEdgeBelowE0Ev = 20;

// Each dead fluorescence channel, with the first file in which it is dead.
using DeadChannels = std::map<int, std::string>;

std::string Rounded(double value) { return std::to_string(std::llround(value)); }

std::string ChannelText(int channel) {
  return "fluorescence channel " + std::to_string(channel + 1);
}

bool IsFinite(const Columnvector& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Checks the file first, so that a missing file or a directory gets a message of its own and the
// readers are only handed regular files.
void* Open(const std::string& file, const std::string& modules) {
  struct stat status;
  if (stat(file.c_str(), &status) != 0) throw Failure(file, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw Failure(file, "not a regular file");
  void* handle = Command(CommandReadRaw, file.c_str());
  if (!handle) throw Failure(file, "no reader of " + modules + " takes it (see --verbose)");
  return handle;
}

// Fetches the energies and makes sure that they cover the edge and its surroundings. The checks on
// first and last rely on rising energies.
Vector Energies(void* handle, const std::string& file, const Options& options) {
  Vector energy(GetVector(handle, EnergyColumn, 0));
  if (!energy || !IsFinite(*energy)) throw Failure(file, "no energies (is --d-spacing needed?)");
  const int points = energy->Nrows();
  if (points < kFewestPoints)
    throw Failure(file, "too short: points that rise in energy: " + std::to_string(points));
  const double first = (*energy)(1);
  const double last = (*energy)(points);
  const double from = options.e0 - kBelowE0Ev;
  const double to = options.e0 + kAboveE0Ev;
  // For E0 at 9000 eV the edge is taken to lie at 8980. A scan that starts at 8990 misses it and
  // is refused here; one that starts at 8978 holds it but fails the next check as too short.
  if (first > options.e0 - kEdgeBelowE0Ev || last < options.e0 - kEdgeBelowE0Ev) {
    throw Failure(file, NoEdgeText(options) + ": it covers " + RangeText(first, last));
  }
  if (first > from || last < to) {
    throw Failure(
        file, "too short: " + RangeText(first, last) + " does not cover " + RangeText(from, to));
  }
  return energy;
}

Vector Transmission(void* handle, const std::string& file) {
  Vector absorbance(GetVector(handle, TransmissionAbsorbance, kSamplePosition));
  if (!absorbance) throw Failure(file, "an ion chamber is missing or reads 0 or less");
  return absorbance;
}

int Channels(void* handle) { return static_cast<int>(GetValue(handle, FluorescenceChannels)); }

// Sets the dead time on each call because the handle keeps the value of the last one. Passing 0
// gives the uncorrected curve.
Vector Channel(void* handle, int channel, double dead_time_s) {
  SetValue(handle, DeadTime, dead_time_s);
  return Vector(GetVector(handle, FluorescenceAbsorbance, channel));
}

// A channel is dead if it yields no absorbance even without a dead-time correction. One dead
// channel is no failure, but a file without a live one is.
void AddDeadChannels(void* handle, const std::string& file, DeadChannels& dead) {
  if (Channels(handle) == 0) throw Failure(file, "no fluorescence channel");
  bool any_alive = false;
  for (int channel = 0; channel < Channels(handle); ++channel) {
    if (Channel(handle, channel, 0)) {
      any_alive = true;
    } else {
      // emplace keeps an existing entry, so the first file stays on record.
      dead.emplace(channel, file);
    }
  }
  if (!any_alive)
    throw Failure(file, "every fluorescence channel, or the incident ion chamber, is dead");
}

// Adds up the channels that are alive in all scans. AddDeadChannels must have run on every handle
// first: the dereferences below count on a channel that is not in `dead` having a curve.
Vector Fluorescence(void* handle, const std::string& file, double dead_time_s,
                    const DeadChannels& dead) {
  Vector sum;
  for (int channel = 0; channel < Channels(handle); ++channel) {
    if (dead.contains(channel)) continue;
    Vector absorbance = Channel(handle, channel, dead_time_s);
    // Without a count rate, the library passes over the dead time and does not say so.
    if (dead_time_s != 0 && *absorbance == *Channel(handle, channel, 0)) {
      throw Failure(file,
                    "--dead-time needs a count rate, and " + ChannelText(channel) + " has none");
    }
    // The new curve takes in the sum so far and then becomes the sum, so the first live channel
    // needs no zero vector to start from.
    if (sum) *absorbance = *absorbance + *sum;
    sum = std::move(absorbance);
  }
  if (!sum) throw Failure(file, "each of its fluorescence channels is dead in one scan or another");
  return sum;
}

// Each record gets energies of its own, because releasing a record empties its vectors.
Record CurveOf(void* handle, Vector absorbance, const std::string& file, const Options& options) {
  // One infinite or undefined point would spread into the fits and the mean, so it ends the run.
  if (!IsFinite(*absorbance)) throw Failure(file, "an absorbance is not finite (counting time 0?)");
  Record record = NewRecord(Energies(handle, file, options), std::move(absorbance));
  record->e0 = options.e0;
  return record;
}

// A third chamber need not have a foil before it.
void AddFoil(void* handle, const Options& options, Scan& scan) {
  Vector absorbance(GetVector(handle, TransmissionAbsorbance, kFoilPosition));
  const Vector incident(GetVector(handle, TransmissionCounter, kIncidentChamber));
  const Vector behind(GetVector(handle, TransmissionCounter, kThirdChamber));
  // A missing chamber is no error: the scan goes on without a foil, and MergeScans then calibrates
  // all scans on their samples.
  if (!absorbance || !incident || !behind) return;
  Record foil = CurveOf(handle, std::move(absorbance), scan.file, options);
  const FoilVerdict verdict = JudgeFoil(*foil, *incident, *behind);
  // A foil that is turned down keeps its owner here and is released on return.
  if (verdict != kNoFoil) scan.foil = std::move(foil);
  scan.foil_in_doubt = verdict == kLikelyFoil;
}

// The readers join a file's scans into one and drop what repeats, without telling the host.
int CountBlocks(const std::string& file) {
  int blocks = 0;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // Adds 1 at most per line, as the condition yields true or false. A file that cannot be opened
    // counts 0 and so gives no note.
    blocks += line.starts_with("#S") || line.find("Angle(c)") != line.npos;
  }
  return blocks;
}

Scan ScanOf(void* handle, const std::string& file, const Options& options,
            const DeadChannels& dead) {
  if (options.d_angstrom) {
    const Vector angle(GetVector(handle, AngleColumn, 0));
    // Without angles a new spacing cannot change the energies. With --angle it still serves, since
    // the calibration converts its shift with it.
    if (!angle && !options.in_angle) throw Failure(file, "no angles for --d-spacing to act on");
    // Must come before the curves are fetched below, so that the energies follow from the new
    // spacing.
    SetValue(handle, MonochromatorSpacing, *options.d_angstrom);
  }
  Scan scan;
  scan.file = file;
  // Read back after any override, so it holds the spacing in force. Calibrate refuses a 0 here if
  // --angle is set.
  scan.d_angstrom = GetValue(handle, MonochromatorSpacing);
  Vector absorbance = options.fluorescence ? Fluorescence(handle, file, options.dead_time_s, dead)
                                           : Transmission(handle, file);
  scan.sample = CurveOf(handle, std::move(absorbance), file, options);
  if (!RisesAboveNoise(*scan.sample)) {
    throw Failure(file, NoEdgeText(options) + " stands out from the sample's noise");
  }
  AddFoil(handle, options, scan);
  return scan;
}

}  // namespace

std::vector<Scan> ReadScans(const Options& options, std::vector<std::string>& notes) {
  std::vector<void*> handles;
  DeadChannels dead;
  for (const std::string& file : options.scans) {
    handles.push_back(Open(file, options.modules));
    if (options.fluorescence) AddDeadChannels(handles.back(), file, dead);
    if (const int blocks = CountBlocks(file); blocks > 1) {
      notes.push_back(file + " holds " + std::to_string(blocks) +
                      " scans, read as one; a scan that repeats a range is not used");
    }
  }
  // A channel that counted in some scans only would give them a higher level.
  for (const auto& [channel, file] : dead) {
    // Channels count from 0 inside and from 1 in messages: channel 0 is reported as "fluorescence
    // channel 1".
    notes.push_back(ChannelText(channel) + " is dead in " + file + " and left out of every scan");
  }
  std::vector<Scan> scans;
  scans.reserve(handles.size());
  for (std::size_t i = 0; i < handles.size(); ++i) {
    // Handles and file names share their index, as the first pass went through the files in order.
    scans.push_back(ScanOf(handles[i], options.scans[i], options, dead));
  }
  return scans;
}

std::string RangeText(double from_ev, double to_ev) {
  return Rounded(from_ev) + " to " + Rounded(to_ev) + " eV";
}

std::string NoEdgeText(const Options& options) {
  return "no " + options.element + ' ' + options.edge + " edge near E0 (" + Rounded(options.e0) +
         " eV)";
}

// A path that does not exist yet gives false, so a new output file is accepted. MergeScans calls
// this only after adding the modules, as the readers decide the answer.
bool HoldsRawScan(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         Command(CommandReadRaw, path.c_str()) != nullptr;
}
