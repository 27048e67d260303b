/*
 * Checks which rows and columns the zolk plug-in takes from a file and how it hands them over.
 * Read puts labels and rows into a first scan that announces 99 intervals, more than these tests
 * use up. Cases that need further scans write their #S and #L lines into the rows. Results are
 * looked up by contents and channel; 4 and 0 stand for the monitor.
 */
#include <cmath>

#include "tests/support/plugin.h"

namespace {

Reading Read(const std::string& labels, const std::string& rows) {
  return ReadWith("zolk", "#S 1 ascan e 0 1 99\n#L " + labels + "\n" + rows);
}

}  // namespace

TEST(Zolk, HandsOverRatesInOrderAndTracesEachStep) {
  const Reading scan =
      ReadWith("zolk",
               "#F name\n#S 7 ascan mono 20 19 1 2.0\n#N 9\n"
               "#L Energy Monochrom Encoder Seconds Monitor Detector Counter 3 GE ch2 Ge ICR2\n"
               "9.0 20.0 20.5 2 100 50 10 8 6\n9.1 19.0 19.5 4 100 50 10 8 6 and text\n");
  // Nine values belong to nine columns: "Counter 3", "GE ch2" and "Ge ICR2" are one label each,
  // traced by the first word. Counts are divided by Seconds, so GE ch2 gives 8 / 2 = 4, as channel
  // 1.
  EXPECT_EQ(scan.layout, "10.0 9.0 7.0 4.0 4.1 4.2 6.1 5.1 ");
  // From the first row, an energy of 9000 eV at 20 degrees; 18000 is twice that energy.
  EXPECT_THAT(scan(10), Near({12398.5471 / (std::sin(20 * 3.14159265358 / 180) * 18000)}, 1e-14));
  EXPECT_THAT(scan(7), Near({20.5, 19.5}));
  EXPECT_THAT(scan(9), Near({2, 4}));
  EXPECT_THAT(scan(4, 2), Near({5, 2.5}));
  EXPECT_THAT(scan(6, 1), Near({4, 2}));
  EXPECT_THAT(scan(5, 1), Near({3, 1.5}));
  EXPECT_EQ(scan.trace,
            "In ZOLK module, passed FILE\nIn ZOLK module, opened file FILE\n"
            "In ZOLK module, reading header\nIn ZOLK module, reading header\n"
            "New heading : Energy\nNew heading : Monochrom\nNew heading : Encoder\n"
            "New heading : Seconds\nNew heading : Monitor\nNew heading : Detector\n"
            "New heading : Counter\nNew heading : GE\nNew heading : Ge\n"
            "In zolk ReadD: got data for counter 0\nIn zolk ReadD: got data for counter 1\n"
            "In zolk ReadD: got data for counter 2\nGot fluorescence data for channel 1\n");
}

TEST(Zolk, KeepsOnlyCompleteRowsThatGoForward) {
  // Equal angles or energies pass. A refused row can still move a mark: energy 6 fails after 7,
  // but its angle 18 stands, so the 19 in the next row counts as rising. A short first row cuts
  // the table to its width, so 999 is no longer taken for an angle.
  const struct {
    const char *what, *labels, *rows;
    std::vector<double> kept;
  } cases[] = {
      {"rising angle", "Monitor Monochrom", "1 20\n2 19.9\n3 19.95\n4 19.9\n", {1, 2, 4}},
      {"falling energy", "Monitor Energy", "1 7\n2 7.1\n3 7.05\n4 7.1\n", {1, 2, 4}},
      {"failed row moves the other mark",
       "Monitor Energy Monochrom",
       "1 7 20\n2 6 18\n3 8 19\n4 8 17\n",
       {1, 4}},
      {"torn rows", "Monitor Monochrom Energy", "1 20 7\n2\n3 1\n4 19 8\n5 18", {1, 4}},
      {"text", "Monitor Energy", "1 7\ninf 8\nnan 8\n\n2 9\n", {1, 2}},
      {"first row trims", "Monitor a Monochrom", "1 0\n2 0 999\n", {1, 2}},
      {"# ends the block", "Monitor", "1\n#X\n2\n", {1}},
      {"later scan goes on",
       "Monitor Monochrom",
       "1 20\n#S 2 scan 0 1 1\n#L MONITOR Monochrom more\n2 21\n3 19\n4 18\n5 17\n",
       {1, 3, 4}},
      {"later scan with other labels",
       "Monitor Detector",
       "1 9\n#S 2 scan 0 1 1\n#L Detector Monitor\n9 2\n#S 3 scan 0 1 1\n#L Monitor\n3 9\n",
       {1, 3}},
      {"aborted scan with other labels",
       "Detector Monitor Energy",
       "#S 2 scan 0 1 9\n#L Energy Monitor Detector\n7 1 9\n6 2 9\n8 3 8\n",
       {1, 3}},
      {"aborted scan with fewer labels",
       "Energy",
       "#S 2 scan 0 1 1\n#L Energy Monitor\n7 1\n",
       {1}},
      {"later scan announces less than nothing",
       "Monitor",
       "1\n2\n#S 2 scan 0 1 -2\n#L\n3\n",
       {1, 2}},
      {"count would overflow", "Monitor", "1\n#S 2 scan 0 1 2147483647\n#L\n2\n", {1, 2}},
      {"count unreadable", "Monitor", "1\n#S 2 ascan 0 1 5\n#L\n2\n3\n", {1, 2}},
  };
  // Once a row is kept, a later scan adds rows only if its labels agree with the first ones;
  // before that, its labels replace them. A scan of 1 interval adds two rows, not counting refused
  // ones: 2 fails, 3 and 4 stay, 5 is too many.
  for (const auto& c : cases) EXPECT_EQ(Read(c.labels, c.rows)(4), c.kept) << c.what;
}

TEST(Zolk, TracesOnlyLabelsThatAreNew) {
  // A and a are the same label, so the second scan traces no heading.
  const std::string trace = Read("a", "#S 2 scan 0 1 1\n#L A\n#S 3 scan 0 1 1\n#L b\n1\n").trace;
  EXPECT_THAT(trace, testing::EndsWith("New heading : a\nIn ZOLK module, reading header\n"
                                       "In ZOLK module, reading header\nNew heading : b\n"));
}

TEST(Zolk, ChoosesItsEntriesByLabel) {
  // Label chN gives channel N - 1. ICR1 goes out beside Lytle, while ICR2 has no detector column
  // to go with and is dropped.
  const struct {
    const char *labels, *rows, *layout;
  } cases[] = {
      {"Energy Encoder Foil", "7 20 1", "7.0 3.0 4.2 "},
      {"Lytle ICR1 ICR2 C3", "1 1 1 1", "4.2 6.0 5.0 "},
      {"ch1 ch14 ch15 ch17", "1 1 1 1", "6.0 6.13 6.14 "},
      {"ch13 ch15", "1 1", "6.12 "},
      {"unknown", "1", ""},
      // A rejected row gives the d-spacing, then the energy is trimmed away: more entries than
      // columns.
      {"Monochrom Energy", "200 9\n20", "10.0 7.0 "},
  };
  for (const auto& c : cases) {
    const Reading scan = Read(c.labels, c.rows);
    EXPECT_TRUE(scan.taken);
    EXPECT_EQ(scan.layout, c.layout) << c.labels;
  }
  EXPECT_THAT(Read("Energy", "7\n7.1")(3), Near({7000, 7100}));
  // Each of the three labels could fill channel 0; Gech1 wins.
  EXPECT_THAT(Read("Lytle ch1 Gech1", "1 2 3")(6), Near({3}));
}

TEST(Zolk, LeavesOtherFilesAlone) {
  // One ICR_DXP label is enough to refuse the file, even beside a Monitor. The last file below is
  // refused for want of an #S line.
  EXPECT_FALSE(Read("Monitor ICR_DXP1", "1 2").taken);
  EXPECT_FALSE(Read("", "1 2").taken);
  EXPECT_FALSE(Read("Monitor", "").taken);
  EXPECT_FALSE(ReadWith("zolk", "#L Monitor\n1\n").taken);
}
