/*
 * Saves projects with SaveMervox and reads them back with ReadMervox, by way of a file called
 * "project" in the scratch folder. The text itself is pinned down once, character by character;
 * the other tests compare what survives the round trip. SaveMervox must refuse whatever would not
 * read back as the same project, and a refusal must leave the earlier file alone. ReadMervox is
 * also given text written by hand, including text with no scans in it.
 */
#include "tests/support/project.h"

#include "tests/support/records.h"

using testing::HasSubstr;

namespace {

char* Text(const char* text) { return const_cast<char*>(text); }

// Saves a project of one scan to "project" in the scratch folder.
int SaveOne(const std::string& name, int mask_length = 0, const std::string& absorber = "") {
  Columnvector mask(mask_length);
  // The scan points into `name` and `mask` and copies neither, so both must outlive the call to
  // SaveMervox.
  ProjectScan scan = {Text(name.c_str()), 1, 2, 3e-6, &mask};
  ProjectData project = {Text(absorber.c_str()), nullptr, nullptr, nullptr, 0, 1, &scan, nullptr};
  return SaveMervox(&project, ScratchPath("project").c_str());
}

OwnedProject ReadText(const std::string& text) {
  return OwnedProject(ReadMervox(WriteFile(text, "project").c_str()));
}

}  // namespace

TEST(Project, IsSavedAsThisTextAndReadBackUnderAnyLocale) {
  const DecimalComma locale;
  const Record sample = MakeRecord(Vec({8979.5, 9000, 12398.5471}), Vec({1.0 / 3, -2e-5, 1e9}));
  const Record foil = MakeRecord(*sample->energy, Vec({0.25, 3}));
  // In the text 1 becomes ".", 0 becomes "X", -1 becomes "I" and NaN becomes ".", hence .XI.
  // below.
  Columnvector mask = Vec({1, 0, -1, NAN});
  ProjectScan scans[] = {{Text("a.dat"), -1.2345678, 0.5, 1.5e-6, &mask},
                         {nullptr, 0, 0, 0, &mask},
                         {Text("b 2.dat"), 1000, 1, 0, nullptr}};
  ProjectData project = {Text("Cu foil"), Text("K"), sample.get(), foil.get(),
                         9000.126,        3,         scans,        nullptr};
  const std::string path = ScratchPath("project");
  ASSERT_EQ(SaveMervox(&project, path.c_str()), 1);
  EXPECT_EQ(ReadFile(path), R"(MERVOX
  ABSORBER   Cu foil
  EDGE       K
  E0         9000.13 eV
  a.dat  -1.234568   0.50   1.500 .XI.
     0.000000   0.00   0.000 .XI.
  b 2.dat 1000.000000   1.00   0.000

DATA
  EV ENERGY
  EV X-ray energy in eV
  RAW ABSORBANCE
  RAW Sample absorbance
  FOIL Foil absorbance

 EV RAW FOIL
 8979.5,0.333333333,0.25
 9000,-2e-05,3
 12398.5471,1e+09,
)");

  const OwnedProject read(ReadMervox(path.c_str()));
  // Three scans were saved, but the one without a file name does not come back.
  ASSERT_TRUE(read && read->nscans == 2);
  // Of "Cu foil" just the first word is read.
  EXPECT_STREQ(read->absorber, "Cu");
  EXPECT_STREQ(read->edge, "K");
  // E0 is written with two decimals, so 9000.126 returns as 9000.13. The curves are in the file
  // but are not read into the project.
  EXPECT_TRUE(read->e0 == 9000.13 && !read->sample && !read->reference);
  const ProjectScan& first = read->scans[0];
  EXPECT_THAT(Doubles({first.value1, first.value2, first.value3}),
              Near({-1.234568, 0.5, 1.5e-6}, 1e-15));
  // The text cannot tell -1 from 0 or NaN from 1 on the way back: "I" reads as 0 and "." as 1.
  EXPECT_EQ(Values(*first.mask), Doubles({1, 0, 0, 1}));
  EXPECT_STREQ(read->scans[1].file, "b 2.dat");
  // A scan without a mask comes back with an empty one, not with null.
  EXPECT_EQ(read->scans[1].mask->Nrows(), 0);
}

TEST(Project, HasNoFoilColumnOnAnotherGridAndNoSectionWithoutLines) {
  const Record sample = MakeRecord(Vec({1, 2}), Vec({3, 4}));
  const std::string path = ScratchPath("project");
  // The first grid differs in one energy and the second is too short. In both cases the foil
  // values would stand beside the wrong energies, so the column is left out.
  for (const Doubles& energy : {Doubles{1, 2.1}, Doubles{1}}) {
    const Record foil = MakeRecord(Vec(energy), Vec({5, 6}));
    // With no absorber, edge, E0 or scan there is nothing to write under MERVOX, and the file
    // starts at DATA.
    ProjectData project = {nullptr, Text(""), sample.get(), foil.get(), 0, 0, nullptr, nullptr};
    ASSERT_EQ(SaveMervox(&project, path.c_str()), 1);
    EXPECT_THAT(ReadFile(path), testing::AllOf(testing::StartsWith("\nDATA\n"),
                                               testing::EndsWith("\n EV RAW\n 1,3\n 2,4\n")));
    EXPECT_EQ(SaveMervox(&project, nullptr) + SaveMervox(nullptr, path.c_str()), 0);
    EXPECT_EQ(SaveMervox(&project, ScratchPath("no/folder").c_str()), 0);
  }
}

TEST(Project, ReadsBackAwkwardNamesWithoutTakingThemForKeywords) {
  for (const std::string& name : std::vector<std::string>{
           "my  scan.dat", "run 1 2 3", "7", "E0 12.dat", "edge_scan b", "ABSORBER x", "data.1",
           "END", "MERVOX", "caf\xc3\xa9\x1a", std::string(255, 'n')}) {
    // 255 is the longest mask that is saved, as it is for a name; the next test has 256 refused
    // for both.
    for (const int mask_length : {0, 255}) {
      ASSERT_EQ(SaveOne(name, mask_length), 1) << name;
      OwnedProject read;
      TraceOf([&] { read.reset(ReadMervox(ScratchPath("project").c_str())); });
      ASSERT_TRUE(read && read->nscans == 1) << name;
      EXPECT_EQ(read->scans[0].file, name);
      EXPECT_EQ(read->scans[0].mask->Nrows(), mask_length);
      EXPECT_TRUE(!read->absorber && !read->edge && read->e0 == 0) << name;
    }
  }
}

TEST(Project, IsNotSavedOverTheOldOneIfItWouldNotReadBack) {
  // 244 characters is the longest absorber that is accepted; 245 is refused below.
  ASSERT_EQ(SaveOne("good", 0, std::string(244, 'a')), 1);
  const std::string earlier = ReadFile(ScratchPath("project"));
  // Names with DATA as their first word, in capitals or not, are refused, although "data.1" is
  // fine. "a 1 2 3 X.dat" would read as a scan called "a" with three values.
  for (const std::string& name :
       std::vector<std::string>{"data 1.dat", "Data", "a\nb", "a\rb", "a\tb", " a", "a ", " ",
                                "a 1 2 3 X.dat", std::string(256, 'n')}) {
    EXPECT_EQ(SaveOne(name), 0) << name;
  }
  EXPECT_EQ(SaveOne("good", 256), 0);
  // "Cu 1 2 3" would turn the absorber line into something that reads as a scan.
  for (const std::string& absorber :
       std::vector<std::string>{"Cu\nDATA", "Cu 1 2 3", std::string(245, 'a')}) {
    EXPECT_EQ(SaveOne("good", 0, absorber), 0) << absorber;
  }
  // Every refusal above must have left the file from the first save untouched.
  EXPECT_EQ(ReadFile(ScratchPath("project")), earlier);
}

TEST(Project, ReadsAHandMadeSectionUpToItsFirstEmptyLine) {
  const OwnedProject read = ReadText(
      "OTHER\r\n  x 1 2 3 .\r\nmervox\r\n\tE0.dat\t1 2 3 X. remark\r\n  not a scan 1 2 3 z\r\n"
      "  DATE 2024-01-05\r\n  e0 7130\r\n\r\n  edge2 4 5 6 .\r\n  Edge L3\r\n");
  // One scan counts. The line under OTHER is in another section, "z" is not a mask, and edge2
  // comes after the empty line.
  ASSERT_TRUE(read && read->nscans == 1);
  EXPECT_STREQ(read->scans[0].file, "E0.dat");
  // The mask is "X."; the remark after it is ignored.
  EXPECT_EQ(Values(*read->scans[0].mask), Doubles({0, 1}));
  EXPECT_EQ(read->e0, 7130);
  // The empty line ends the scans, but the edge is found even though it stands after it.
  EXPECT_STREQ(read->edge, "L3");
}

TEST(Project, TracesEachOffsetItTries) {
  EXPECT_EQ(TraceOf([] { ReadText("MERVOX\n  E0\n  a 1 2 3\n"); }),
            "Reading in file " + ScratchPath("project") +
                "\nHeadings now \n0 columns, length 0\nMERVOX returned E0\n"
                "next.data is E0\nnext.data is E0\nnext.data is a 1 2 3\nnext.data is a 1 2 3\n"
                "Unable to find section MERVOX\nUnable to find section MERVOX\n");
}

TEST(Project, ReadsAsNullWithoutScansAndWithoutAFloodOfTrace) {
  // A name of two million characters, far beyond the 255 that can be saved.
  const std::string huge = "MERVOX\n  " + std::string(2000000, 'n') + " 1 2 3 .\n";
  for (const std::string& text : {std::string(), std::string("MERVOX\n\n  a 1 2 3 .\n"), huge}) {
    const std::string trace = TraceOf([&] { EXPECT_EQ(ReadText(text), nullptr); });
    EXPECT_TRUE(trace.ends_with("Count is zero\n"));
    // Leaves room for the long line once, but not for a copy of it at every offset tried.
    EXPECT_LT(trace.size(), 2 * huge.size());
  }
  EXPECT_THAT(TraceOf([] { EXPECT_EQ(ReadMervox("no such file"), nullptr); }),
              HasSubstr("Failed to open no such file\n"));
  // The path of a folder, not of a file.
  EXPECT_EQ(ReadMervox(ScratchPath().c_str()), nullptr);
  EXPECT_EQ(ReadMervox(nullptr), nullptr);
}
