/*
 * Feeds the xk7b plug-in small files and checks the entries and the trace that come back. Xk7bFile
 * holds the parts of a readable file, so a test overrides just the parts it is about; Read joins
 * them and passes the text to ReadWith. The tests cover rates, the choice of rows, the d-spacing
 * and the point where a second scan begins.
 */
#include "tests/support/plugin.h"

namespace {

// By default the one counter is a, found as contents 4, channel 0. With no time column its values
// come back undivided, so tests can number their rows with it.
struct Xk7bFile {
  std::string first = "  9809 test";
  std::string points = " 99";
  std::string headings = "Angle(c) a Angle(o)";
  std::string modes = "1";
  std::string offsets = "";
  std::string rows = "0 1 20\n";

  Reading Read() const {
    return ReadWith(
        "xk7b", first + "\nMono :\t\t       d = 3.13551 A\nXK7B\t\t\t2 Points=" + points + "\n  " +
                    headings + "\nMode:      " + modes + "\nOffset:    " + offsets + "\n" + rows);
  }
};

}  // namespace

TEST(Xk7b, HandsOverRatesLessOffsetsAndTracesEachStep) {
  const DecimalComma locale;
  const Reading scan = Xk7bFile{.headings = "Angle(c) Angle(o) time/s a b c d e",
                                .modes = "0 0 3 1 2 3 2",
                                .offsets = "0 0 0.5 10 5",
                                .rows = "0 20 2 9 220 110 6 40\n0 19 4 10 440 100 6 40\n"}
                           .Read();
  EXPECT_EQ(scan.layout, "10.0 9.0 7.0 4.0 4.1 4.2 6.3 5.3 ");
  EXPECT_THAT(scan(10), Near({3.13551}));
  EXPECT_THAT(scan(7), Near({20, 19}));
  // Modes and offsets start at the second heading, Angle(o). So b has offset 10 and gives 220 / 2
  // - 10 = 100, then 440 / 4 - 10 = 100, while a has mode 3 and offset 0.5 and gives 9 / 2 - 0.5 =
  // 4 as fluorescence.
  EXPECT_THAT(scan(4, 0), Near({100, 100}));
  EXPECT_THAT(scan(4, 1), Near({50, 20}));
  EXPECT_THAT(scan(4, 2), Near({20, 10}));
  EXPECT_THAT(scan(6, 3), Near({4, 2}));
  EXPECT_THAT(scan(5, 3), Near({3, 1.5}));
  EXPECT_EQ(scan.trace,
            "In XK7B module, passed FILE\nIn XK7B module, opened file FILE\n"
            "Reading Mono D spacing:3.13551\nMode = 2\n99 points found\n\n"
            "New heading : Angle(c)\nNew heading : Angle(o)\nNew heading : time/s\n"
            "New heading : a\nNew heading : b\nNew heading : c\nNew heading : d\nNew heading : e\n"
            "New header Fluorescence1\nNew header Transmission1\nNew header Fluorescence2\n"
            "New header Transmission2\nIn XK7B ReadD: got data for counter 0\n"
            "In XK7B ReadD: got data for counter 1\nIn XK7B ReadD: got data for counter 2\n"
            "Got fluorescence data for channel 3\n");
}

TEST(Xk7b, KeepsRowsUpToTheAnnouncedCount) {
  const std::string three = "0 1 20\n0 2 19\n0 3 18\n";
  // An angle of 181 is refused even in the first row; an equal angle passes, a rising one does
  // not. Reading the count 12 as 2 would lose the third row. An offset on the time corrects the
  // time first, 4 - 0.5 * 4 = 2, and a is then 10 / 2 - 1 = 4.
  const struct {
    const char* what;
    Xk7bFile file;
    std::vector<double> kept;
  } cases[] = {
      {"padded count", {.points = " 2", .rows = three}, {1, 2}},
      {"count right after =", {.points = "12", .rows = three}, {1, 2, 3}},
      {"huge count", {.points = " 99999999999", .rows = three}, {1, 2, 3}},
      {"rising angle", {.rows = "0 1 181\n0 2 20\n0 3 20\n0 4 21\n0 5 19\n"}, {2, 3, 5}},
      {"text and torn lines", {.rows = "0 1 20\n\nnan 2 19\n9809 eV\n0 3\n0 4 18\n"}, {1, 4}},
      {"short lines with an angle move no mark",
       {.headings = "Angle(c) a Angle(o) b c",
        .rows = "0 1 20 0 0\n0 2 1\n2024-03-12 10:15 refill\n0 3 19 0 0\n"},
       {1, 3}},
      {"second heading line",
       {.points = " 1",
        .headings = "Angle(c) a time/s",
        .offsets = "1",
        .rows = "0 5 1\n  Angle(c) a\nMode:      1\nOffset:    1\n"},
       {4}},
      {"offset on the time holds for later columns",
       {.headings = "Angle(c) time/s a", .modes = "0 1", .offsets = "0.5 1", .rows = "0 4 10\n"},
       {4}},
      {"no count", {.points = ""}, {}},
      {"no identifier", {.first = "9808"}, {}},
  };
  for (const auto& [what, file, kept] : cases) {
    const Reading scan = file.Read();
    EXPECT_EQ(scan.taken, !kept.empty()) << what;
    EXPECT_EQ(scan(4), kept) << what;
  }
}

TEST(Xk7b, TakesTheLastReadableSpacing) {
  const Xk7bFile file = {.points = " 1", .rows = "0 1 20\nMono\t\t\t   1.5\nMono\n"};
  // A Mono line after the rows still counts, and the bare one, having no number, leaves 1.5 in
  // place.
  EXPECT_THAT(file.Read()(10), Near({1.5}));
}

TEST(Xk7b, TakesNothingOfASecondScan) {
  const std::string header = "Mono\t\t\t   1.92\nXK7B\t\t\t2 Points= 9\n";
  const std::string table = "  Angle(c) a Angle(o)\nMode:      2\nOffset:\n0 2 19\n";
  // The row 1 5 18 has a falling angle and would pass, so the 9809 line before it must end the
  // scan. With 9 points announced, the count cannot do that.
  const std::string whole = "9809 next\n1 5 18 (a block of the scan)\n" + header + table;
  for (const std::string& second : {whole, header + table}) {
    for (const char* announced : {" 1", " 9"}) {
      const Reading scan = Xk7bFile{.points = announced, .rows = "0 1 20\n" + second}.Read();
      EXPECT_THAT(scan(4), Near({1})) << announced << second;
      EXPECT_THAT(scan(10), Near({3.13551})) << announced << second;
    }
    // A first scan without rows must not borrow those of the second.
    EXPECT_FALSE(Xk7bFile{.rows = second}.Read().taken) << second;
  }
}
