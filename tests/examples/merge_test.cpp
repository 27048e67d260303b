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

// Gives each test the sample files in its scratch directory and makes that the working directory,
// so file names on the host's command line, out.mvx and the captured output are all relative to
// it.
class MervoxMerge : public testing::Test {
 protected:
  void SetUp() override {
    for (const Sample& sample : kSamples) {
      // copy_file throws if the target exists, so the scratch directory must not hold the samples
      // yet.
      fs::copy_file(fs::path(SAMPLE_DIR) / sample.file, ScratchPath(sample.file));
      all_samples += std::string(" ") + sample.file;
    }
    fs::current_path(ScratchPath());
  }
  // The working directory belongs to the whole process and would otherwise carry over into the
  // next test.
  void TearDown() override { fs::current_path(BIN_DIR); }

  // Returns whether the host succeeded; a later -o or --element overrides the first.
  bool Run(const std::string& arguments) {
    const std::string host = fs::path(BIN_DIR "/mervox-merge").make_preferred().string();
    // Only the host's path is quoted. The arguments go to the shell as they are, so that it splits
    // them at spaces. Each run overwrites the captured output, and out and error hold that of the
    // last run.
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
  // NaN fails EXPECT_LT and EXPECT_GT alike, so a missing column can't pass for a good one.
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
  // An unreadable project gives an empty list, which then fails the comparison with the expected
  // values.
  for (int i = 0; project && i < project->nscans; ++i) values.push_back(project->scans[i].*value);
  return values;
}

// The calibrations that would undo the drifts planted in the samples; the factor turns them from
// eV into another unit, such as degrees.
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
    // The counts are chosen so that ln(Monitor / Detector) returns the sample's absorbance and
    // ln(Detector / Foil) the foil's. Energies are written in keV.
    text += std::to_string(ev / 1000.0) + ' ' + std::to_string(1000 * std::exp(sample(ev))) +
            " 1000 " + std::to_string(1000 * std::exp(-foil(ev))) + '\n';
  }
  return text;
}

// How a counted scan of the synthetic copper is taken.
struct Beamline {
  // The defaults describe an ordinary scan, and a test names only what differs. Designated
  // initializers must follow the order of declaration, so moving a field breaks the cases below.
  double from_ev = 8760, to_ev = 9400;
  double drift_ev = 0;
  double incident = 1e6;
  double background = 0.5, slope_per_kev = 0;  // of the sample's absorbance
  double step = 1;                             // likewise
  double white_line = 0;                       // this and the glitch in edge steps
  double glitch = 0;                           // one point, 300 eV above E0
  double foil_step = 0;
  double dark = 0;             // in the third chamber, as a share of the incident count
  double edge_counts = 10000;  // in each fluorescence channel, on a background of 1000
  int channels = 1;
  // Channels are numbered from 1, so 0 means that none is dead.
  int dead_channel = 0;
};

std::string CountedScan(const Beamline& b, copper::Noise& noise) {
  // The scatter grows as the square root of the count, as in counting statistics: about 1000 on
  // 1e6, but 10 on 100.
  const auto count = [&](double mean) { return std::round(mean + std::sqrt(mean) * noise()); };
  std::string text = "#S 1 s 0 1 999\n#L Energy Monitor Detector Foil";
  for (int channel = 1; channel <= b.channels; ++channel) text += " ch" + std::to_string(channel);
  for (const double ev : Grid(b.from_ev, b.to_ev, 1)) {
    const double edge = copper::Absorbance(ev - b.drift_ev) - 0.4;
    // The white line follows the drift and falls to half its height 4 eV from its centre. The
    // glitch stays at 9300 eV on the scan's own axis; the exact comparison works because the grid
    // has whole steps of 1 eV.
    const double mu = edge + b.white_line / (1 + std::pow((ev - b.drift_ev - 8986) / 4, 2)) +
                      (ev == 9300 ? b.glitch : 0);
    const double background = b.background + b.slope_per_kev * (ev - 9000) / 1000;
    // A background of 10.5 without a step lets only about 28 of 1e6 counts through, which is the
    // opaque sample below.
    const double transmitted = b.incident * std::exp(-background - b.step * mu);
    // A dark count makes the third chamber echo the sample's edge even without a foil. With a
    // share of 0.01, ln(second / third) goes from -0.016 to -0.044 as the sample's absorbance
    // rises from 0.5 to 1.5.
    Doubles row = {ev / 1000, count(b.incident), count(transmitted),
                   count(transmitted * std::exp(-b.foil_step * edge)) + b.dark * b.incident};
    for (int channel = 1; channel <= b.channels; ++channel) {
      row.push_back(channel == b.dead_channel ? 0 : count(1000 + b.edge_counts * mu));
    }
    text += '\n';
    for (const double value : row) text += std::to_string(value) + ' ';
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
  // Weights are saved relative to the best scan.
  EXPECT_EQ(*std::max_element(weights.begin(), weights.end()), 1);
  // Twice the noise should give about a quarter of the weight; 0.4 leaves room for chance.
  EXPECT_LT(weights[3], 0.4 * weights[0]);  // twice the noise
  EXPECT_LT(Deviation("FOIL", 0.8), 0.001);
  // Must be taken before the loop, where each run replaces out.mvx.
  const double merged = Deviation("RAW");
  for (const Sample& sample : kSamples) {
    ASSERT_TRUE(Run(sample.file)) << error;
    // A scan merged alone keeps its drift, so the true curve is moved along with it and only noise
    // is compared. Six equal scans would bring that down to 1 / sqrt(6), about 0.41.
    EXPECT_LT(merged, 0.6 * Deviation("RAW", 1, -sample.drift_ev)) << sample.file;
  }
}

TEST_F(MervoxMerge, CalibratesInAngle) {
  ASSERT_TRUE(Run("--angle --weighting equal" + all_samples)) << error;
  // The Bragg angle falls as the energy rises, so this is negative and the calibrations change
  // sign against those in eV.
  const double deg_per_ev = copper::BraggAngleDeg(8986) - copper::BraggAngleDeg(8985);
  EXPECT_THAT(Saved(&ProjectScan::value1), Near(PlantedShifts(deg_per_ev), 5e-5));
  EXPECT_EQ(Saved(&ProjectScan::value2), Doubles(6, 1));
  EXPECT_LT(Deviation("RAW"), 0.002);
}

TEST_F(MervoxMerge, MergesFluorescenceAndRecordsTheDeadTime) {
  ASSERT_TRUE(Run("--fluorescence" + all_samples)) << error;
  EXPECT_LT(Deviation("RAW", 0.05), 0.0001);
  ASSERT_TRUE(Run("--fluorescence --dead-time 1.5 --verbose cu1-zolk.dat")) << error;
  // The option is given in microseconds and saved in seconds.
  EXPECT_THAT(Saved(&ProjectScan::value3), Near({1.5e-6}, 1e-12));
  // The correction has to show: RAW must leave the curve that the run without it matched to within
  // 0.0001.
  EXPECT_GT(Deviation("RAW", 0.05), 0.003);
  EXPECT_THAT(out, HasSubstr("Trying module zolk\n"));
}

TEST_F(MervoxMerge, CalibratesOnTheSampleWhenAScanHasNoFoil) {
  // The third chamber is there, but sees only noise.
  copper::Noise noise(1);
  // Overwrites the second sample but keeps its drift, so PlantedShifts still holds. One scan
  // without a foil must move the whole set to calibration on the sample.
  WriteFile(EnergyScan([](double ev) { return copper::Absorbance(ev - kSamples[1].drift_ev); },
                       [&](double) { return 0.002 * noise(); }),
            kSamples[1].file);
  ASSERT_TRUE(Run(all_samples)) << error;
  EXPECT_THAT(out, HasSubstr("on the sample"));
  EXPECT_THAT(Saved(&ProjectScan::value1), Near(PlantedShifts(), 0.05));
  EXPECT_THAT(ReadFile("out.mvx"), HasSubstr("\n EV RAW\n"));
}

TEST_F(MervoxMerge, MergesEverydayScansAndNamesTheCauseWhenItCannot) {
  const Beamline near_edge = {.from_ev = 8950, .to_ev = 9030};
  const char *const on_sample = "Calibrated on the sample", *const on_foil =
                                                                "Calibrated on the foil";
  const struct {
    const char* what;
    Beamline all;
    // Text expected in the output, whose start also sets the outcome: "merge: " means that the run
    // fails, "Note: " that it succeeds with a note, and anything else that it succeeds without
    // one.
    const char* says;
    const char* options = "";
    std::optional<Beamline> second = {};  // where the second of the three scans differs
    double tolerance_ev = 0.3;
  } cases[] = {
      {"positive dark current", {.dark = 0.01}, on_sample},
      {"negative dark current", {.dark = -0.01}, on_sample},
      {"large echo of a thick sample", {.step = 2, .dark = -0.01}, on_sample},
      {"noise at a white line", {.step = 1.5, .white_line = 4}, on_sample},
      {"echo of a white line", {.step = 1.5, .white_line = 4, .dark = 0.01}, on_sample},
      {"thin foil", {.foil_step = 0.3, .dark = 0.01}, on_foil},
      {"thin foil behind a thick sample",
       {.background = 1.5, .step = 2, .foil_step = 0.3},
       "Note: the third chamber counts little"},
      {"noise behind an opaque sample",
       {.background = 10.5, .step = 0},
       on_sample,
       "--fluorescence"},
      {"weak edge on a falling background",
       {.incident = 1e9, .slope_per_kev = -0.33, .step = 0.01},
       on_sample},
      {"dilute", {.edge_counts = 1000}, on_sample, "--fluorescence", {}, 2},
      {"glitch", {}, on_sample, "", Beamline{.glitch = 2}},
      {"near-edge", near_edge, on_sample},
      {"eight times the level", {}, on_sample, "--fluorescence", Beamline{.edge_counts = 80000}},
      {"cut off", {}, "Note: 2.dat shortens the mean", "", Beamline{.to_ev = 9200}},
      {"late start", {}, "Note: 2.dat shortens the mean", "", Beamline{.from_ev = 8900}},
      {"dead element",
       {.channels = 8},
       "Note: fluorescence channel 7 is dead in 2.dat",
       "--fluorescence",
       Beamline{.channels = 8, .dead_channel = 7}},

      {"only element dead",
       {},
       "merge: 2.dat: every fluorescence channel",
       "--fluorescence",
       Beamline{.dead_channel = 1}},
      {"no element left",
       {.channels = 2, .dead_channel = 1},
       "merge: 1.dat: each of its fluorescence",
       "--fluorescence",
       Beamline{.channels = 2, .dead_channel = 2}},
      {"no count rate",
       {},
       "merge: 1.dat: --dead-time needs a count rate",
       "--fluorescence --dead-time 1"},
      {"set of noise", {.step = 0}, "merge: 1.dat: no Cu K edge near E0 (9000 eV) stands out"},
      {"noise on a slope", {.slope_per_kev = 0.2, .step = 0}, "merge: 1.dat: no Cu K edge"},
      {"scan of noise",
       {},
       "merge: 2.dat: no Cu K edge near E0 (9000 eV) stands out",
       "",
       Beamline{.step = 0}},
      {"far drift", {}, "merge: 2.dat: calibration failed", "", Beamline{.drift_ev = 30}},
      {"drifted off the edge", near_edge, "merge: 2.dat: calibration failed", "",
       Beamline{.from_ev = 8950, .to_ev = 9030, .drift_ev = -50}},
      {"other element",
       {},
       "merge: 1.dat: no Fe K edge near E0 (7130 eV): it covers 8760 to",
       "--element Fe"},
      {"only fine structure there",
       {},
       "merge: 1.dat: no Lu L3 edge near E0",
       "--element Lu --edge liii"},
  };
  const Doubles drifts = {0, 2.6, -1.3};
  // One generator serves all cases in turn, so adding, removing or reordering a case changes the
  // noise in those after it.
  copper::Noise noise(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) {
      Beamline beamline = i == 1 ? c.second.value_or(c.all) : c.all;
      // Adds to the drift a case may have of its own: "far drift" ends at 32.6 eV, and "drifted
      // off the edge" at -47.4 eV, which takes the edge below the scan's start at 8950 eV.
      beamline.drift_ev += drifts[i];
      WriteFile(CountedScan(beamline, noise), std::to_string(i + 1) + ".dat");
    }
    // The shortened name and the small k must be accepted and come out as Cu and K in the project.
    // The case's options stand last, so they can override both.
    const bool merged = Run(std::string("--element Cop --edge k 1.dat 2.dat 3.dat ") + c.options);
    const std::string_view says = c.says;
    EXPECT_THAT(out + error, HasSubstr(c.says));
    EXPECT_EQ(merged, !says.starts_with("merge: "));
    // After a failure out.mvx is still that of an earlier case, so the checks on it must be
    // skipped.
    if (!merged) continue;
    // Also catches a note that no one expects.
    EXPECT_EQ(out.find("Note: ") != out.npos, says.starts_with("Note: ")) << out;
    EXPECT_THAT(Saved(&ProjectScan::value1), Near(Values(Vec(drifts) * -1), c.tolerance_ev));
    const std::string project = ReadFile("out.mvx");
    EXPECT_THAT(project, HasSubstr("ABSORBER   Cu\n  EDGE       K\n"));
    // The foil column is saved only where there is a real foil, not for a mere echo of the sample.
    EXPECT_THAT(project, HasSubstr(c.all.foil_step > 0 ? "\n EV RAW FOIL\n" : "\n EV RAW\n"));
  }
}

TEST_F(MervoxMerge, LeavesADeadChannelOutOfTheOtherScansToo) {
  copper::Noise noise(1);
  WriteFile(CountedScan({.channels = 3}, noise), "1.dat");
  WriteFile(CountedScan({.channels = 3, .dead_channel = 2}, noise), "2.dat");
  ASSERT_TRUE(Run("--fluorescence 1.dat 2.dat")) << error;
  DataFile file;
  file.read("out.mvx");
  // The mean count of one live channel at the energy of row 500, built like the one in CountedScan
  // with its default counts.
  const double per_channel = 1000 + 10000 * (copper::Absorbance((*file.column("EV"))(500)) - 0.4);
  // Multiplying by 1e6 undoes the division by the incident count. The result must be two channels;
  // if the first scan kept its third, it would come out near 2.5.
  EXPECT_NEAR((*file.column("RAW"))(500) * 1e6 / per_channel, 2, 0.05);
}

TEST_F(MervoxMerge, WeighsTheReferenceOverTheSameShortRangeAsTheOthers) {
  copper::Noise noise(1);
  WriteFile(CountedScan({}, noise), "long.dat");
  WriteFile(CountedScan({.to_ev = 9030}, noise), "short.dat");
  // The same file comes first as the reference and again as an ordinary scan. Its two weights can
  // be exactly equal only if both are taken over the same range, which short.dat ends at 9030 eV.
  ASSERT_TRUE(Run("long.dat long.dat short.dat")) << error;
  const Doubles weights = Saved(&ProjectScan::value2);
  EXPECT_EQ(weights.at(0), weights.at(1));
}

TEST_F(MervoxMerge, SaysWhenAFileHoldsSeveralScans) {
  // Two complete scans in one file must give a note and not an error.
  WriteFile(ReadFile("cu1-zolk.dat") + ReadFile("cu2-zolk.dat"), "both.dat");
  ASSERT_TRUE(Run("both.dat")) << error;
  EXPECT_THAT(out, HasSubstr("both.dat holds 2 scans"));
}

TEST_F(MervoxMerge, FailsWithOneLineAndLeavesFilesWhole) {
  const std::string scan = ReadFile("cu1-zolk.dat");
  WriteFile("not a scan", "junk.dat");
  WriteFile(scan.substr(0, 700), "cut.dat");
  // Ends before the first row at 9.02 keV, so the edge is there but little beyond it.
  WriteFile(scan.substr(0, scan.find("\n9.02")), "early.dat");
  WriteFile(scan, "data");
  // The foil is there, but the sample has fallen out of the beam.
  WriteFile(EnergyScan([](double ev) { return 0.001 * std::fmod(ev, 3); }, copper::Absorbance),
            "empty.dat");
  // The foil is right, but the sample has its edge elsewhere.
  WriteFile(EnergyScan([](double ev) { return copper::Absorbance(ev - 90); }, copper::Absorbance),
            "other.dat");
  // Another d-spacing moves this scan by 29 eV.
  std::string far = ReadFile("cu5-xk7b.dat");
  WriteFile(far.replace(far.find("3.1356"), 6, "3.1256"), "far.dat");
  // Stands for the result of an earlier merge, which must survive all the failing runs below.
  WriteFile("earlier", "out.mvx");

  const struct {
    const char *arguments, *message;
  } cases[] = {
      {"junk.dat", "junk.dat: no reader"},
      {"missing.dat", "missing.dat: No such file"},
      {"cut.dat", "cut.dat: too short"},
      {"early.dat", "early.dat: too short"},
      {"far.dat", "far.dat: calibration failed"},
      {"empty.dat", "empty.dat: no Cu K edge near E0 (9000 eV) stands out from the sample's noise"},
      {"other.dat", "other.dat: no weight"},
      {"other.dat --angle", "other.dat: --angle needs"},
      {"empty.dat --fluorescence", "empty.dat: no fluorescence"},
      {"--modules xk7b", "cu1-zolk.dat: no reader"},
      {"--d-spacing 1.92", "cu1-zolk.dat: no Cu K edge near E0 (9000 eV): it covers"},
      {"--e0 9500", "cu1-zolk.dat: no Cu K edge near E0 (9500 eV)"},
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
    // A sound scan comes first each time, so the failure must stem from what the case adds.
    EXPECT_FALSE(Run(std::string("cu1-zolk.dat ") + arguments)) << arguments;
    EXPECT_THAT(error, HasSubstr(message));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    // Nothing may be reported as done before the failure is known.
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(ReadFile("out.mvx"), "earlier");
  // The case that names its own input as the output file must not have touched it.
  EXPECT_EQ(ReadFile("cu1-zolk.dat"), scan);
}
