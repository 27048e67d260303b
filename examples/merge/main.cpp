// mervox-merge: an example host that takes raw scans to a merged spectrum.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "examples/merge/merge.h"
#include "examples/merge/muted_stdout.h"

namespace {

// The optional lets the muting depend on a flag and still last until the function returns.
// MergeScans finishes first, then the destructor puts standard output back, also when a Failure is
// thrown, so the table and notes printed later do appear.
Merge MergeWithTraceAsAsked(const Options& options) {
  std::optional<MutedStdout> muted;
  if (!options.verbose) muted.emplace();
  return MergeScans(options);
}

void PrintTable(const Merge& merge, bool in_angle) {
  // Starts at 4, the length of the heading "scan", and grows to the longest file name.
  int width = 4;
  for (const Scan& scan : merge.scans) width = std::max(width, static_cast<int>(scan.file.size()));
  std::printf("%-*s  points  %9s   scale  weight\n", width, "scan",
              in_angle ? "shift/deg" : "shift/eV");
  for (const Scan& scan : merge.scans) {
    const WData& record = *scan.sample;
    std::printf("%-*s  %6d  %+9.*f  %6.3f  %5.1f%%\n", width, scan.file.c_str(),
                record.energy->Nrows(), in_angle ? 6 : 3, scan.calibration, record.scale,
                100 * record.weight / merge.sample->weight);
  }
}

void Run(const Options& options) {
  const Merge merge = MergeWithTraceAsAsked(options);
  // Saving comes before printing: a failed save throws, and no table then suggests a finished run.
  SaveProject(merge, options);
  PrintTable(merge, options.in_angle);
  for (const std::string& note : merge.notes) std::printf("Note: %s.\n", note.c_str());
  const Columnvector& energy = *merge.sample->energy;
  std::printf("Calibrated on the %s; the mean has %d points from %.1f to %.1f eV.\nSaved %s\n",
              merge.foil ? "foil" : "sample", energy.Nrows(), energy(1), energy(energy.Nrows()),
              options.output.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Skips the program name. With --help the options come back unchecked, so they may only be
    // used to print the text.
    const Options options = ParseOptions({argv + 1, argv + argc});
    if (options.help) {
      std::fputs(kUsage, stdout);
    } else {
      Run(options);
    }
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "mervox-merge: %s\n", failure.what());
    return 1;
  }
}
