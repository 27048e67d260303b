/*
 * Tests Raw, which lets plug-in modules read a scan file and derives energies and absorbances from
 * the columns they return. Most tests go through the exported calls: ReadPath sends the module
 * list and reads, Fetch gets a vector by type and channel. Real ZOLK and XK7B text shows that the
 * formats agree. Elsewhere Stub writes a file for a test module that turns each line into one
 * entry, so a test can set up whatever columns it needs.
 */
#include "engine/raw.h"

#include <climits>
#include <numbers>
#include <sstream>

#include "tests/support/records.h"

using testing::HasSubstr;

namespace {

constexpr const char* kModules = "stub_whole;zolk;zolk-dxp;xk7b";

void* ReadPath(const std::string& path) {
  // The core fixes its list at the first read, so sending it again does no harm, and any test can
  // be the first to run.
  Command(CommandAddModules, kModules);
  return Command(CommandReadRaw, path.c_str());
}

// A scan of just these entries: lines of "contents channel value...".
Raw& Stub(const std::string& entries) {
  return *static_cast<Raw*>(ReadPath(WriteFile("STUB\n" + entries)));
}

Doubles Fetch(void* scan, int type, int channel = 0) {
  const Vector vector(GetVector(scan, type, channel));
  // Null becomes an empty list, so a missing vector shows up as a failed comparison and not as a
  // crash.
  return vector ? Values(*vector) : Doubles();
}

}  // namespace

TEST(Raw, GivesTheSameQuantitiesFromEachFormatUnderAnyLocale) {
  const std::string files[] = {
      "#S 1 s 0 1 1\n#L Energy Monochrom Seconds Monitor Detector Foil Lytle\n"
      "4.95941884 30 0.5 400 200 50 4\n9.9 14.4775121859 0.5 400 100 20 8\n",
      "#S 1 s 0 1 1\n#L Energy Monochrom Seconds Monitor Detector C3 dxp1 icr_dxp1 ocr_dxp1 "
      "live_dxp1\n"
      "4.95941884 30 0.5 400 200 50 1 2 1 0.25\n9.9 14.4775121859 0.5 400 100 20 2 2 1 0.25\n",
      "9809\nMono\t\t\t   2.5\nXK7B\t\t\t1 Points=2\n  Angle(c) Angle(o) time/s a b c d\n"
      "\t   0 0 1 2 2 3\n\n0 30 0.5 400 200 50 4\n0 14.4775121859 0.5 400 100 20 8\n"};
  const DecimalComma locale;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    void* scan = ReadPath(WriteFile(file));
    // The ZOLK files do not state the spacing. It follows from their first row: 12398.5471 / (2 *
    // 4959.41884 * sin 30) = 2.5. In the second row the angle decides, not the 9.9 keV in the
    // column: 12398.5471 / (2 * 2.5 / 4) is 9918.8 eV.
    EXPECT_NEAR(GetValue(scan, MonochromatorSpacing), 2.5, 1e-9);
    EXPECT_EQ(GetValue(scan, TransmissionPositions), 2);
    EXPECT_EQ(GetValue(scan, FluorescenceChannels), 1);
    // The sines are 1/2 and 1/4.
    EXPECT_THAT(Fetch(scan, EnergyColumn), Near({12398.5471 / 2.5, 12398.5471 / 1.25}, 1e-6));
    EXPECT_THAT(Fetch(scan, AngleColumn), Near({30, 14.4775121859}));
    EXPECT_THAT(Fetch(scan, TimeColumn), Near({0.5, 0.5}));
    EXPECT_THAT(Fetch(scan, TransmissionCounter, 1), Near({400, 200}));
    EXPECT_THAT(Fetch(scan, TransmissionAbsorbance, 0), Near({std::log(2), std::log(4)}));
    EXPECT_THAT(Fetch(scan, TransmissionAbsorbance, 1), Near({std::log(4), std::log(5)}));
    // 4 / 400 and 8 / 400. The DXP file comes to the same: 1 * (2 / 1) / 0.25 is 8 per second,
    // against 400 / 0.5 = 800.
    EXPECT_THAT(Fetch(scan, FluorescenceAbsorbance), Near({0.01, 0.02}));
  }
}

TEST(Raw, SurvivesAnyFile) {
  std::string binary;
  // A fixed formula gives the same bytes in every run, so a failure can be repeated.
  for (int i = 0; i < 100000; ++i) binary += static_cast<char>(i * 131 + i / 7);
  const std::string huge_line(5000000, '7');
  for (const std::string& bytes : {std::string(), binary, "9809\n" + binary, huge_line}) {
    EXPECT_EQ(ReadPath(WriteFile(bytes)), nullptr);
  }
  EXPECT_EQ(ReadPath(ScratchPath()), nullptr);
  EXPECT_EQ(ReadPath(ScratchPath("missing")), nullptr);
  EXPECT_NE(ReadPath(WriteFile("#S 1 s 0 1 1\n#L a\n" + huge_line)), nullptr);
}

TEST(Raw, CopesWithAHugeNumberOfChannelsAndBlocks) {
  constexpr int kChannels = 100000;
  std::string labels, row, blocks;
  for (int i = 1; i <= kChannels; ++i) {
    labels += " ch" + std::to_string(i);
    row += " 1";
    blocks += "#S 1 s 0 1 9\n#L\n1\n";
  }
  void* scan = nullptr;
  // Takes up the trace, which would otherwise flood the output of the test.
  TraceOf([&] {
    scan = ReadPath(WriteFile("#S 1 s 0 1 1\n#L" + labels + "\n" + row + "\n" + blocks));
  });
  EXPECT_EQ(GetValue(scan, FluorescenceChannels), kChannels);
}

TEST(Raw, NumbersFluorescenceChannelsFromZeroInPairs) {
  const struct {
    std::vector<int> codes, channels, renumbered;
  } cases[] = {{{6, 5, 6, 5}, {0, 0, 2, 2}, {0, 0, 1, 1}},
               {{5, 6}, {1, 1}, {0, 0}},
               {{6, 6, 5}, {0, 0, 0}, {0, 1, 0}},
               {{6, 5, 6}, {7, 7, -1}, {1, 1, 0}},
               {{5, 4}, {4, 2}, {0, 2}}};
  // New numbers follow the order of the old channels, so -1 becomes 0 and 7 becomes 1. Codes 5 and
  // 6 on one channel stay a pair; a second 6 on the same channel gets a number of its own. Code 4
  // is a counter and keeps its position.
  for (const auto& [codes, channels, renumbered] : cases) {
    std::ostringstream entries;
    // The single value of an entry is its own index, which shows below where that entry ended up.
    for (int i = 0; i < std::ssize(codes); ++i)
      entries << codes[i] << ' ' << channels[i] << ' ' << i << '\n';
    Raw& scan = Stub(entries.str());
    for (int i = 0; i < std::ssize(codes); ++i) {
      const Columnvector* column = scan.Find(codes[i], renumbered[i]);
      EXPECT_TRUE(column && (*column)(1) == i) << entries.str();
    }
  }
}

TEST(Raw, DropsTheSamePointsFromEveryVectorAndBridgesAChangeOfTime) {
  Raw& scan = Stub(
      "7 0 20 19 18.99995 18 18.5 18 17 16\n"
      "9 0  1  1     1.05  1    1  2  2  2\n"
      "4 0  1  2       50  3   60 13 14 15\n");
  // 18.99995 is too close to 19 and 18.5 steps back, so both go, along with their counts of 50 and
  // 60. The second 18 repeats the angle with the new time: its 13 against the earlier 3 gives a
  // jump of 10, which is taken off 14 and 15, leaving 4 and 5.
  EXPECT_EQ(Fetch(&scan, AngleColumn), Doubles({20, 19, 18, 17, 16}));
  EXPECT_EQ(Fetch(&scan, TimeColumn), Doubles({1, 1, 1, 2, 2}));
  EXPECT_EQ(Fetch(&scan, TransmissionCounter, -1), Doubles({1, 2, 3, 4, 5}));
  // A step of 0.04 eV is dropped, one of 0.1 eV is kept.
  EXPECT_EQ(Fetch(&Stub("3 0 7000 7000.04 7000.1\n"), EnergyColumn), Doubles({7000, 7000.1}));
}

TEST(Raw, BridgesAChangeOfTimeInBothAbsorbances) {
  Raw& scan = Stub("3 0 1 1 2\n9 0 1 2 2\n4 0 8 8 8\n4 1 4 2 1\n6 0 8 24 32\n");
  // The ratios 2, 4 and 8 give ln 2, ln 4 and ln 8. The first two share an energy, so their
  // difference, ln 2, comes off the last: ln 8 - ln 2 = ln 4.
  EXPECT_THAT(Fetch(&scan, TransmissionAbsorbance), Near({std::log(2), std::log(4)}));
  // Here 1, 3 and 4 have a jump of 2, which leaves 1 and 4 - 2 = 2.
  EXPECT_EQ(Fetch(&scan, FluorescenceAbsorbance), Doubles({1, 2}));
  Raw copy(kModules);
  copy = scan;
  EXPECT_EQ(copy.GetValue(TransmissionPositions), 1);
}

TEST(Raw, TakesTheSpacingAndDeadTimeThatTheHostSets) {
  Raw& scan =
      Stub("10 0 9\n10 0 0\n12 0 1\n7 0 90 30\n3 0 1 2\n4 0 2 2\n6 0 4 6\n5 0 1000\n5 1 8 10\n");
  EXPECT_EQ(scan.Find(IgnoredEntry, -1), nullptr);
  // The later spacing of 0 has replaced the 9, so the energies come from their column and not from
  // the angles.
  EXPECT_EQ(Fetch(&scan, EnergyColumn), Doubles({1, 2}));
  EXPECT_EQ(Fetch(&scan, FluorescenceAbsorbance), Doubles({2, 3}));
  SetValue(&scan, MonochromatorSpacing, -0.5);
  SetValue(&scan, DeadTime, 0.001);
  // The sign of the spacing is dropped.
  EXPECT_EQ(GetValue(&scan, MonochromatorSpacing), 0.5);
  EXPECT_EQ(GetValue(&scan, DeadTime), 0.001);
  EXPECT_THAT(Fetch(&scan, EnergyColumn), Near({12398.5471, 2 * 12398.5471}));
  // The first count rate of 1000 times the dead time of 0.001 is 1, hence the factor e. The second
  // row has no count rate and stays at 6 / 2 = 3.
  EXPECT_THAT(Fetch(&scan, FluorescenceAbsorbance, 0), Near({2 * std::numbers::e, 3}));
  // Channel 1 has no signal, so its count rate takes that place: 8 / 2 and 10 / 2, with no dead
  // time applied.
  EXPECT_EQ(Fetch(&scan, FluorescenceAbsorbance, 1), Doubles({4, 5}));
}

TEST(Raw, FallsBackToTheIncidentChamberForTheFoil) {
  Raw& scan = Stub("4 0 8\n4 2 2\n");
  // Position 1 normally compares chambers 1 and 2. Chamber 1 is missing, so chamber 0 is used: 8 /
  // 2 = 4.
  EXPECT_THAT(Fetch(&scan, TransmissionAbsorbance, 1), Near({std::log(4)}));
  EXPECT_EQ(TraceOf([&] { GetValue(&scan, TransmissionPositions); }),
            "Reporting 2 transmission channels\n");
  EXPECT_EQ(GetValue(&Stub("4 1 8\n4 2 2\n"), TransmissionPositions), 0);
}

TEST(Raw, SaysWhyAQuantityIsMissing) {
  const struct {
    const char* entries;
    int type, channel;
    // Transmission at position c needs chambers c and c + 1. The case with INT_MAX checks that the
    // sum does not overflow: the expected list names INT_MAX twice.
    Doubles reasons;
  } cases[] = {
      {"", 3, 0, {1, 10, 1, 7, 1, 3, 0, 2, 0}},
      {"", 13, 1, {1, 4, 1, 1, 4, 2, 2, 0}},
      {"4 0 1\n", 13, -1, {1, 4, -1, 2, 0}},
      {"", 13, INT_MAX, {1, 4, INT_MAX, 1, 4, INT_MAX, 2, 0}},
      {"4 0 1 1\n4 1 1 0\n", 13, 0, {2, 4, 1, 2, 0}},
      {"", 14, 3, {1, 4, 0, 1, 6, 3, 2, 0}},
      {"4 0 1 1\n6 0 5 5\n", 14, 0, {2, 6, 0, 2, 0}},
      {"4 0 1 1\n6 0 -1 0\n", 14, 0, {2, 6, 0, 2, 0}},
      {"4 0 1 0\n6 0 1 2\n", 14, 0, {2, 4, 0, 2, 0}},
      {"6 0 1 2\n", 6, 0, {2, 0}},
      {"9 0\n", 9, 0, {}},
  };
  // A copy, because `reasons` is lengthened below.
  for (auto [entries, type, channel, reasons] : cases) {
    Raw& scan = Stub(entries);
    EXPECT_EQ(GetVector(&scan, type, channel), nullptr);
    // Fills the expected list with zeros up to the 16 numbers that Reason() holds.
    reasons.resize(16);
    EXPECT_EQ(Values(*scan.Reason()), reasons) << entries;
  }
}

TEST(Raw, TracesFetchesExceptForUnknownHandles) {
  Raw& scan = Stub("4 0 1 1\n4 1 1 1\n4 2 1 -1\n");
  EXPECT_EQ(
      TraceOf([&] { Fetch(&scan, 13, 1); }),
      "Looking for channel 1, index 13\n in GetVector: "
      "Raw::Get : Getting Transmission data, channel 1\n"
      "Non-positive value for transmission, line 2, position 2!\nRaw::Get : Got 0x0\nFailed\n");
  // The address is taken before the traced fetch, so the check also needs a repeated Get to hand
  // out the same vector.
  std::ostringstream ending;
  ending << "Got 0x" << std::hex << reinterpret_cast<std::uintptr_t>(scan.Get(13, 0))
         << "\nFound\n";
  EXPECT_THAT(TraceOf([&] { Fetch(&scan, 13, 0); }), testing::EndsWith(ending.str()));
  EXPECT_THAT(TraceOf([] { Fetch(nullptr, 3); }), testing::EndsWith("Failed\n"));
  int stranger = 0;
  // An address that is not a scan is turned away without a trace, whereas null is traced as a
  // failure.
  EXPECT_EQ(TraceOf([&] { EXPECT_EQ(GetVector(&stranger, 3, 0), nullptr); }), "");
  EXPECT_EQ(GetValue(&stranger, 10) + GetValue(nullptr, 10), 0);
}

TEST(Raw, TriesTheModuleItHoldsFirstAndHandsArraysBack) {
  Raw scan(kModules);
  ASSERT_EQ(scan.Read(WriteFile("#S 1 s 0 1 1\n#L Monitor\n1\n").c_str()), 1);
  const std::string path = WriteFile("STUB\n");
  // zolk read the previous file, so it is tried first although stub_whole leads the list. The last
  // line shows that the stub's arrays were handed back to it through FreeD.
  EXPECT_THAT(TraceOf([&] { EXPECT_EQ(scan.Read(path.c_str()), 1); }),
              testing::AllOf(HasSubstr(path + "\nTrying module zolk\n"),
                             testing::EndsWith("Trying module stub_whole\nstub FreeD\n")));
  // Nothing of the first file may remain after the second read.
  EXPECT_EQ(scan.Find(TransmissionCounter, 0), nullptr);
}
