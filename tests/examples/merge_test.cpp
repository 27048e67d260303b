// Runs the example host on the sample scans, as a user would.
#include <cstdlib>
#include <filesystem>

#include "examples/samples/samples.h"
#include "tests/support/project.h"
#include "tests/support/records.h"
#include "toolkit/datafile.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

class MervoxMerge : public testing::Test {
 protected:
  void SetUp() override {
    for (const Sample& sample : kSamples) {
      fs::copy_file(fs::path(SAMPLE_DIR) / sample.file, ScratchPath(sample.file));
      all_samples += std::string(" ") + sample.file;
    }
    fs::current_path(ScratchPath());
  }
  void TearDown() override { fs::current_path(BIN_DIR); }

  // Returns whether the host succeeded; a later -o or --element overrides the first.
  bool Run(const std::string& arguments) {
    const std::string host = fs::path(BIN_DIR "/mervox-merge").make_preferred().string();
    const int status = std::system(
        ('"' + host + "\" --element Cu -o out.mvx " + arguments + " >stdout 2>stderr").c_str());
    out = ReadFile("stdout");
    error = ReadFile("stderr");
    return status == 0;
  }

  std::string all_samples, out, error;
};

// The RMS distance of a saved column from `gain` times the true spectrum at the energies + shift.
double Deviation(const char* heading, double gain = 1, double shift = 0) {
  DataFile file;
  const int rows = file.read("out.mvx");
  if (!file.column(heading)) return NAN;
  const Columnvector truth = Sampled(*file.column("EV") + shift, copper::Absorbance) * gain;
  double squares = 0;
  for (const double error : *file.column(heading) - truth) squares += error * error;
  return std::sqrt(squares / rows);
}

// Calibration, weight and dead time of each scan, as saved.
Doubles Saved(double ProjectScan::*value) {
  const OwnedProject project(ReadMervox("out.mvx"));
  Doubles values;
  for (int i = 0; project && i < project->nscans; ++i) values.push_back(project->scans[i].*value);
  return values;
}

Doubles PlantedShifts(double unit_per_ev = 1) {
  Doubles shifts;
  for (const Sample& sample : kSamples) shifts.push_back(-sample.drift_ev * unit_per_ev);
  return shifts;
}

// A ZOLK file without angles, from the absorbances of sample and foil.
template <class Sample, class Foil>
std::string EnergyScan(Sample sample, Foil foil) {
  std::string text = "#S 1 s 0 1 999\n#L Energy Monitor Detector Foil\n";
  for (int ev = 8800; ev < 9600; ++ev) {
    text += std::to_string(ev / 1000.0) + ' ' + std::to_string(1000 * std::exp(sample(ev))) +
            " 1000 " + std::to_string(1000 * std::exp(-foil(ev))) + '\n';
  }
  return text;
}

}  // namespace

TEST_F(MervoxMerge, FindsTheShiftsAndBeatsEverySingleScan) {
  ASSERT_TRUE(Run(all_samples)) << error;
  EXPECT_THAT(out, testing::AllOf(testing::StartsWith("scan "), HasSubstr("on the foil"),
                                  testing::EndsWith("Saved out.mvx\n")));
  EXPECT_THAT(Saved(&ProjectScan::value1), Near(PlantedShifts(), 0.02));
  const Doubles weights = Saved(&ProjectScan::value2);
  EXPECT_EQ(*std::max_element(weights.begin(), weights.end()), 1);
  EXPECT_LT(weights[3], 0.4 * weights[0]);  // twice the noise
  EXPECT_LT(Deviation("FOIL", 0.8), 0.001);
  const double merged = Deviation("RAW");
  for (const Sample& sample : kSamples) {
    ASSERT_TRUE(Run(sample.file)) << error;
    EXPECT_LT(merged, 0.6 * Deviation("RAW", 1, -sample.drift_ev)) << sample.file;
  }
}

TEST_F(MervoxMerge, CalibratesInAngle) {
  ASSERT_TRUE(Run("--angle --weighting equal" + all_samples)) << error;
  const double deg_per_ev = copper::BraggAngleDeg(8986) - copper::BraggAngleDeg(8985);
  EXPECT_THAT(Saved(&ProjectScan::value1), Near(PlantedShifts(deg_per_ev), 5e-5));
  EXPECT_EQ(Saved(&ProjectScan::value2), Doubles(6, 1));
  EXPECT_LT(Deviation("RAW"), 0.002);
}

TEST_F(MervoxMerge, MergesFluorescenceAndRecordsTheDeadTime) {
  ASSERT_TRUE(Run("--fluorescence" + all_samples)) << error;
  EXPECT_LT(Deviation("RAW", 0.05), 0.0001);
  ASSERT_TRUE(Run("--fluorescence --dead-time 1.5 --verbose cu1-zolk.dat")) << error;
  EXPECT_THAT(Saved(&ProjectScan::value3), Near({1.5e-6}, 1e-12));
  EXPECT_GT(Deviation("RAW", 0.05), 0.003);
  EXPECT_THAT(out, HasSubstr("Trying module zolk\n"));
}

TEST_F(MervoxMerge, CalibratesOnTheSampleWhenAScanHasNoFoil) {
  // The third chamber is there, but sees only noise.
  copper::Noise noise(1);
  WriteFile(EnergyScan([](double ev) { return copper::Absorbance(ev - kSamples[1].drift_ev); },
                       [&](double) { return 0.002 * noise(); }),
            kSamples[1].file);
  ASSERT_TRUE(Run(all_samples)) << error;
  EXPECT_THAT(out, HasSubstr("on the sample"));
  EXPECT_THAT(Saved(&ProjectScan::value1), Near(PlantedShifts(), 0.05));
  EXPECT_THAT(ReadFile("out.mvx"), HasSubstr("\n EV RAW\n"));
}

TEST_F(MervoxMerge, SaysWhenAFileHoldsSeveralScans) {
  WriteFile(ReadFile("cu1-zolk.dat") + ReadFile("cu2-zolk.dat"), "both.dat");
  ASSERT_TRUE(Run("both.dat")) << error;
  EXPECT_THAT(out, HasSubstr("both.dat holds 2 scans"));
}

TEST_F(MervoxMerge, FailsWithOneLineAndLeavesFilesWhole) {
  const std::string scan = ReadFile("cu1-zolk.dat");
  WriteFile("not a scan", "junk.dat");
  WriteFile(scan.substr(0, 700), "cut.dat");
  WriteFile(scan.substr(0, scan.find("\n9.02")), "early.dat");
  WriteFile(scan, "data");
  // The foil is there, but the sample has fallen out of the beam.
  WriteFile(EnergyScan([](double ev) { return 0.001 * std::fmod(ev, 3); }, copper::Absorbance),
            "empty.dat");
  // Another d-spacing moves this scan by 29 eV.
  std::string far = ReadFile("cu5-xk7b.dat");
  WriteFile(far.replace(far.find("3.1356"), 6, "3.1256"), "far.dat");
  WriteFile("earlier", "out.mvx");

  const struct {
    const char *arguments, *message;
  } cases[] = {
      {"junk.dat", "junk.dat: no reader"},
      {"missing.dat", "missing.dat: No such file"},
      {"cut.dat", "cut.dat: too short"},
      {"early.dat", "early.dat: too short"},
      {"far.dat", "far.dat: calibration failed"},
      {"empty.dat", "empty.dat: no weight"},
      {"empty.dat --angle", "empty.dat: --angle needs"},
      {"empty.dat --fluorescence", "empty.dat: no fluorescence"},
      {"--modules xk7b", "cu1-zolk.dat: no reader"},
      {"--d-spacing 1.92", "cu1-zolk.dat: too short"},
      {"--e0 9500", "cu1-zolk.dat: calibration failed: no edge"},
      {"--element Xx", "Xx: unknown element"},
      {"--edge L3", "no E0"},
      {"--e0 9keV", "--e0: '9keV' is not a number"},
      {"--emax 8000", "--emax: must lie at least"},
      {"--kweight", "--kweight: needs a value"},
      {"--frobnicate", "--frobnicate: unknown option"},
      {"data", "data: a project file cannot hold"},
      {"-o no/folder.mvx", "no/folder.mvx: not saved"},
      {"-o ./cu1-zolk.dat", "will not overwrite"},
  };
  for (const auto& [arguments, message] : cases) {
    EXPECT_FALSE(Run(std::string("cu1-zolk.dat ") + arguments)) << arguments;
    EXPECT_THAT(error, HasSubstr(message));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(ReadFile("out.mvx"), "earlier");
  EXPECT_EQ(ReadFile("cu1-zolk.dat"), scan);
}
