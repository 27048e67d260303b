// Times reading and the whole road against a bare parse of the same files. Linux only.
// Usage: mervox-bench FOLDER, in which it writes its scans.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "examples/merge/owners.h"
#include "examples/samples/copper.h"
#include "toolkit/file.h"

namespace {

using Files = std::vector<std::string>;

constexpr int kRounds = 5;
constexpr int kScans = 1000;
constexpr int kRows = 1000;
constexpr int kLongScans = 10;
constexpr int kLongRows = 100000;
constexpr int kChannels = 7;
constexpr int kColumns = 6 + 2 * kChannels;
constexpr int kDecimals = 3;  // of the detector readings
constexpr double kLargestDriftEv = 3;
constexpr double kE0 = 9000;
// Si(444): its angles leave room for 100,000 points that all advance.
constexpr double kSpacingAngstrom = 0.7839;

// In a child of Measure the failure status makes the parent's own Require fail too, so one broken
// step ends the whole run.
void Require(bool condition, const char* step) {
  if (condition) return;
  std::fprintf(stderr, "mervox-bench: %s failed\n", step);
  std::exit(EXIT_FAILURE);
}

// Needs at least two rows, because the angle step divides by rows - 1. The steps are equal in
// angle, not in energy; the angle falls from first to last, so the energies ascend.
void WriteScan(const std::string& path, int rows, int decimals, copper::Noise& noise) {
  const File file(std::fopen(path.c_str(), "w"));
  Require(file != nullptr, "writing a scan");
  std::FILE* out = file.get();
  std::fprintf(out, "#S 1 ascan mono 0 1 %d\n", rows - 1);
  std::fprintf(out, "#L Energy Monochrom Seconds Monitor Detector Foil");
  for (int c = 1; c <= kChannels; ++c) std::fprintf(out, " ch%d ICR%d", c, c);
  const double drift = kLargestDriftEv * (2 * noise.Uniform() - 1);
  const double first = copper::BraggAngleDeg(8800, kSpacingAngstrom);
  const double last = copper::BraggAngleDeg(9900, kSpacingAngstrom);
  for (int row = 0; row < rows; ++row) {
    const double angle = first + (last - first) * row / (rows - 1);
    const double energy = copper::BraggEnergyEv(angle, kSpacingAngstrom);
    // Subtracting the drift moves the edge up by that much, which calibration has to find again.
    const double mu = copper::Absorbance(energy - drift) + 0.002 * noise();
    const double incident = 1e6 * (1 + 0.01 * noise());
    // The line break comes first because the header line is still open; the one after the loop
    // closes the last row.
    std::fprintf(out, "\n%.6f %.6f 1.000", energy / 1000, angle);
    const auto reading = [=](double value) { std::fprintf(out, " %.*f", decimals, value); };
    // Each chamber gets exp(-mu) of the one before, so the logarithm of the ratio of two
    // neighbours gives mu back, for sample and foil alike.
    for (int chamber = 0; chamber < 3; ++chamber) reading(incident * std::exp(-chamber * mu));
    for (int c = 1; c <= kChannels; ++c) {
      reading(0.01 * c * incident * mu);
      reading(0.03 * c * incident * mu);
    }
  }
  Require(std::fputc('\n', out) != EOF && std::fflush(out) == 0, "writing a scan");
}

Files WriteScans(int scans, int rows, int decimals = kDecimals) {
  copper::Noise noise(rows);
  Files files(scans);
  for (int i = 0; i < scans; ++i) {
    // The decimals are in the name so that the whole-number set, from 1000-0-0.dat on, does not
    // overwrite the one from 1000-3-0.dat on.
    files[i] =
        std::to_string(rows) + '-' + std::to_string(decimals) + '-' + std::to_string(i) + ".dat";
    WriteScan(files[i], rows, decimals, noise);
  }
  return files;
}

Files Cycled(const Files& files, std::size_t count) {
  Files cycled(count);
  // A count of 100 takes the first 100 of 1000 files; 10000 goes through them ten times. `files`
  // must not be empty, as its size is the divisor.
  for (std::size_t i = 0; i < count; ++i) cycled[i] = files[i % files.size()];
  return cycled;
}

void BarePass(const Files& files) {
  double sum = 0;
  for (const std::string& path : files) {
    const File file(std::fopen(path.c_str(), "r"));
    Require(file != nullptr, "opening a scan");
    for (char line[1024]; std::fgets(line, sizeof line, file.get());) {
      char* end = line;
      // strtod leaves `end` at `start` when it finds no number, which ends the line; a header line
      // stops at its # and adds nothing.
      for (const char* start = nullptr; start != end;) {
        start = end;
        sum += std::strtod(start, &end);
      }
    }
  }
  // Using the sum also keeps the compiler from dropping the parse.
  Require(sum > 0, "the bare pass");
}

void* Read(const std::string& path) {
  void* handle = Command(CommandReadRaw, path.c_str());
  Require(handle != nullptr, "reading");
  return handle;
}

void ReadAll(const Files& files) { std::for_each(files.begin(), files.end(), Read); }

Record ReadRecord(const std::string& path) {
  void* handle = Read(path);
  Record scan = NewRecord(Vector(GetVector(handle, EnergyColumn, 0)),
                          Vector(GetVector(handle, TransmissionAbsorbance, 0)));
  // Calibration takes e0 from the scan itself, but weighting takes its settings from the
  // reference, so every record gets them all.
  scan->e0 = kE0;
  scan->emax = 9850;
  scan->kweight = 2;
  scan->mode = NoiseWeight;
  return scan;
}

void WholeRoad(const Files& files) {
  std::vector<Record> records;
  std::vector<WData*> list;
  std::vector<ProjectScan> lines;
  for (const std::string& path : files) {
    // The first scan is its own reference: its pass makes the filtered copy and the weighting that
    // later scans are compared with.
    WData* scan = list.emplace_back(records.emplace_back(ReadRecord(path)).get());
    Require(OData(scan, list.front(), 0), "calibration");
    // Two drifts of at most 3 eV differ by at most 6; the 0.1 leaves room for noise.
    Require(std::abs(scan->calibration) < 2 * kLargestDriftEv + 0.1, "finding the drift");
    *scan->energy = *scan->energy + scan->calibration;
    Require(UData(scan, list.front()), "weighting");
    // CAverage leaves out a record of weight 0, so the weight has to be set before the mean.
    scan->weight = scan->cweight;
    lines.push_back({const_cast<char*>(path.c_str()), scan->calibration, scan->weight, 0, nullptr});
  }
  list.push_back(nullptr);
  const Record mean = NewRecord();
  Require(CData(list.data(), mean.get()), "the mean");
  const int count = static_cast<int>(lines.size());
  ProjectData project = {nullptr, nullptr, mean.get(), nullptr, kE0, count, lines.data(), nullptr};
  Require(SaveMervox(&project, "bench.mvx"), "saving");
}

struct Job {
  const char* name;
  void (*run)(const Files&);
  Files files;
  int rows;
  std::array<double, kRounds> seconds = {};
  double peak_bytes = 0;

  double MsPerScan() const {
    auto sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    // Five rounds give index 2, a true median because the count is odd. A median of 0.5 s over
    // 1000 files is 0.5 ms a scan.
    return 1000 * sorted[kRounds / 2] / static_cast<double>(files.size());
  }
};

// In a process of its own, because the registry keeps every scan until the library is unloaded.
void Measure(Job& job, int round) {
  // The time includes the fork, loading the modules and the exit, for the bare job too.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    Require(std::freopen("/dev/null", "w", stdout) != nullptr, "hiding the trace");
    // This must precede the first read, which fixes the module list.
    Command(CommandAddModules, "zolk;zolk-dxp;xk7b");
    job.run(job.files);
    // _exit skips static destructors and exit handlers, so tearing the registry down is not timed.
    _exit(EXIT_SUCCESS);
  }
  int status = 0;
  rusage usage = {};
  Require(child > 0 && wait4(child, &status, 0, &usage) == child && status == 0, job.name);
  job.seconds[round] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Linux gives ru_maxrss in KiB. Each round overwrites the last, so the report shows the final
  // round's peak.
  job.peak_bytes = 1024.0 * static_cast<double>(usage.ru_maxrss);
}

// A scan holds every column but the energy and one fetched vector; its record holds six more.
double BytesHeld(const Job& job) {
  // 1000 scans of 1000 rows come to 26 * 8 MB = 208 MB for the whole road and 19 * 8 MB = 152 MB
  // for reading.
  const int vectors = job.run == WholeRoad ? kColumns + 6 : kColumns - 1;
  return static_cast<double>(job.files.size()) * job.rows * vectors * sizeof(double);
}

void Report(const Job& job) {
  std::printf("%-5s %6zu %7d %10.3f %8.3f", job.name, job.files.size(), job.rows, job.MsPerScan(),
              1000 * job.MsPerScan() / job.rows);
  if (job.run != BarePass)
    std::printf(" %8.0f %10.2f", job.peak_bytes / 1e6, job.peak_bytes / BytesHeld(job));
  std::printf("\n");
}

void ReportRatios(const Job& bare, const Job& read, const Job& road) {
  std::printf("read %.2f road %.2f\n", read.MsPerScan() / bare.MsPerScan(),
              road.MsPerScan() / bare.MsPerScan());
}

}  // namespace

int main(int argc, char** argv) {
  Require(argc == 2 && chdir(argv[1]) == 0, "entering the folder named as argument");
  const Files files = WriteScans(kScans, kRows);
  // strtod is about twice as fast on whole numbers, which makes them the harder comparison.
  const Files whole = WriteScans(kScans, kRows, 0);
  // The ratios at the end pick jobs by index: 0 to 2 and 6 to 8 must stay bare, read, road.
  Job jobs[] = {{"bare", BarePass, files, kRows},
                {"read", ReadAll, files, kRows},
                {"road", WholeRoad, files, kRows},
                {"road", WholeRoad, Cycled(files, kScans / 10), kRows},
                {"road", WholeRoad, Cycled(files, kScans * 10), kRows},
                {"road", WholeRoad, WriteScans(kLongScans, kLongRows), kLongRows},
                {"bare*", BarePass, whole, kRows},
                {"read*", ReadAll, whole, kRows},
                {"road*", WholeRoad, whole, kRows}};
  // Rounds are outermost so that a slow spell of the machine is spread over the jobs rather than
  // falling on every round of one.
  for (int round = 0; round < kRounds; ++round) {
    for (Job& job : jobs) Measure(job, round);
  }
  std::printf("median of %d interleaved rounds, %d columns\n", kRounds, kColumns);
  std::printf("       scans    rows    ms/scan   us/row  peak MB  peak/held\n");
  std::for_each(std::begin(jobs), std::end(jobs), Report);
  std::printf("* with whole-number counts: ");
  ReportRatios(jobs[6], jobs[7], jobs[8]);
  ReportRatios(jobs[0], jobs[1], jobs[2]);
}
