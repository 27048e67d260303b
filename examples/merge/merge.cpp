#include "examples/merge/merge.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>

#include "examples/merge/checks.h"
#include "examples/merge/failure.h"

namespace {

// Beyond its range a calibration may have locked onto the wrong oscillation.
constexpr double kLargestShiftEv = kCalibrationRangeEv + 1;
// Two scans may have drifted in opposite directions.
constexpr double kLargestSpreadEv = 2 * kLargestShiftEv;

// Which of a scan's records a step works on.
using Curve = Record Scan::*;

double Calibrated(double energy_ev, const Scan& scan, bool in_angle) {
  if (!in_angle) return energy_ev + scan.calibration;
  const double at_right_angle_ev = kCalibrationHcEvAngstrom / (2 * scan.d_angstrom);
  const double angle = std::asin(at_right_angle_ev / energy_ev);
  return at_right_angle_ev / std::sin(angle + scan.calibration * std::numbers::pi / 180);
}

// The library only finds the calibration; applying it is the host's job.
void ApplyCalibration(Scan& scan, bool in_angle) {
  for (WData* record : {scan.sample.get(), scan.foil.get()}) {
    if (!record) continue;
    for (double& energy : *record->energy) energy = Calibrated(energy, scan, in_angle);
  }
}

// The first scan is the reference, and so is calibrated against itself before all others.
void Calibrate(std::vector<Scan>& scans, Curve curve, const Options& options) {
  WData* reference = (scans.front().*curve).get();
  for (Scan& scan : scans) {
    if (options.in_angle && scan.d_angstrom == 0)
      throw Failure(scan.file, "--angle needs a d-spacing");
    WData* record = (scan.*curve).get();
    if (!HasItsEdgeNearE0(*record))
      throw Failure(scan.file, NoEdgeText(options) + "; it shows another");
    if (!OData(record, reference, options.in_angle ? scan.d_angstrom : 0)) {
      throw Failure(scan.file, "calibration failed");
    }
    if (record == reference) continue;
    scan.calibration = record->calibration;
    ApplyCalibration(scan, options.in_angle);
    const double shift_ev = Calibrated(options.e0, scan, options.in_angle) - options.e0;
    if (!(std::abs(shift_ev) <= kLargestShiftEv) || !LinesUp(*record, *reference)) {
      throw Failure(scan.file, std::string("calibration failed: its ") +
                                   (curve == &Scan::foil ? "foil" : "sample") +
                                   " does not match that of " + scans.front().file +
                                   " (a drift of over 20 eV, or too much noise)");
    }
  }
}

double StartEv(const Scan& scan) { return (*scan.sample->energy)(1); }

double EndEv(const Scan& scan) { return (*scan.sample->energy)(scan.sample->energy->Nrows()); }

// The mean covers only what all scans share.
void NoteShortScans(Merge& merge) {
  const double start = StartEv(*std::ranges::min_element(merge.scans, {}, StartEv));
  const double end = EndEv(*std::ranges::max_element(merge.scans, {}, EndEv));
  for (const Scan& scan : merge.scans) {
    if (std::max(StartEv(scan) - start, end - EndEv(scan)) <= kLargestSpreadEv) continue;
    merge.notes.push_back(scan.file + " shortens the mean: it covers only " +
                          RangeText(StartEv(scan), EndEv(scan)) + " of " + RangeText(start, end));
  }
}

void Weigh(std::vector<Scan>& scans, const Options& options) {
  WData* reference = scans.front().sample.get();
  // Weights compare only if they are taken over the same range.
  const double emax =
      std::min(options.emax.value_or(HUGE_VAL), EndEv(*std::ranges::min_element(scans, {}, EndEv)));
  reference->kweight = options.kweight;
  reference->mode = options.weighting;
  double largest = 0;
  for (const Scan& scan : scans) {
    reference->emax = emax;  // weighing the reference raises an Emax that is close to E0
    if (!UData(scan.sample.get(), reference)) throw Failure(scan.file, "no weight can be formed");
    // Without a match the scale comes out near 0, which would give the scan nearly all the weight.
    if (options.weighting != UnitWeight && !Resembles(*scan.sample, *reference)) {
      throw Failure(scan.file, "no weight can be formed: its sample does not match that of " +
                                   scans.front().file);
    }
    largest = std::max(largest, scan.sample->cweight);
  }
  for (const Scan& scan : scans) {
    scan.sample->weight = scan.sample->cweight / largest;
    if (scan.foil) scan.foil->weight = scan.sample->weight;
  }
}

Record Average(const std::vector<Scan>& scans, Curve curve) {
  std::vector<WData*> list;
  list.reserve(scans.size() + 1);
  for (const Scan& scan : scans) list.push_back((scan.*curve).get());
  list.push_back(nullptr);
  Record mean = NewRecord();
  if (!CData(list.data(), mean.get())) {
    throw Failure(scans.front().file, "none of its energies lies within all other scans");
  }
  return mean;
}

// The project record has plain char pointers, but SaveMervox only reads them.
char* Text(const std::string& text) { return const_cast<char*>(text.c_str()); }

// SaveMervox does not say why it failed; a trial save of each line alone does.
[[noreturn]] void BlameSave(std::vector<ProjectScan>& lines, const std::string& output) {
  const std::string cause = errno != 0 ? std::strerror(errno) : "it cannot be written";
  for (ProjectScan& line : lines) {
    ProjectData trial = {nullptr, nullptr, nullptr, nullptr, 0, 1, &line, nullptr};
    if (!SaveMervox(&trial, NULL_DEVICE))
      throw Failure(line.file, "a project file cannot hold this name");
  }
  throw Failure(output, "not saved: " + cause);
}

}  // namespace

Merge MergeScans(const Options& options) {
  Command(CommandAddModules, options.modules.c_str());
  if (HoldsRawScan(options.output)) throw Failure(options.output, "will not overwrite a raw scan");

  Merge merge;
  merge.scans = ReadScans(options, merge.notes);
  const bool foils =
      std::ranges::all_of(merge.scans, [](const Scan& s) { return s.foil != nullptr; });
  if (foils && std::ranges::any_of(merge.scans, &Scan::foil_in_doubt)) {
    merge.notes.emplace_back(
        "the third chamber counts little; if it had no foil, a dark current made its edge");
  }
  Calibrate(merge.scans, foils ? &Scan::foil : &Scan::sample, options);
  NoteShortScans(merge);
  Weigh(merge.scans, options);
  merge.sample = Average(merge.scans, &Scan::sample);
  if (foils) merge.foil = Average(merge.scans, &Scan::foil);
  return merge;
}

void SaveProject(const Merge& merge, const Options& options) {
  std::vector<ProjectScan> lines;
  lines.reserve(merge.scans.size());
  for (const Scan& scan : merge.scans) {
    lines.push_back(
        {Text(scan.file), scan.calibration, scan.sample->weight, options.dead_time_s, nullptr});
  }
  ProjectData project = {.absorber = Text(options.element),
                         .edge = Text(options.edge),
                         .sample = merge.sample.get(),
                         .reference = merge.foil.get(),
                         .e0 = options.e0,
                         .nscans = static_cast<int>(lines.size()),
                         .scans = lines.data(),
                         .reserved = nullptr};
  errno = 0;
  if (!SaveMervox(&project, options.output.c_str())) BlameSave(lines, options.output);
}
