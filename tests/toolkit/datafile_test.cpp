/*
 * Exercises a data file made of named text sections followed by a table of columns, both in memory
 * and through reading and writing. Lookups ignore case; keywords match by prefix, but columns need
 * the whole heading or alias. Columns may differ in length, and a failed read leaves the object
 * empty.
 */
#include "toolkit/datafile.h"

#include "tests/support/vectors.h"

namespace {

// Returns {-1} for a missing column, to tell it from one that exists but holds no values.
Doubles ColumnOf(DataFile& file, const char* name) {
  const Columnvector* column = file.column(name);
  return column ? Values(*column) : Doubles{-1};
}

}  // namespace

TEST(DataFile, FindsKeywordsByPrefixAndWalksASection) {
  DataFile file;
  file.add_data("One", "EDGE  K  ");
  file.add_data("Two", "X 1");
  file.add_data(" one ", "E0 5.00 eV");
  file.add_data("One", "  ");
  EXPECT_EQ(file.data("ONE", "e"), "K");
  EXPECT_EQ(file.data("one", "e0"), "5.00 eV");
  EXPECT_EQ(file.data("One", ""), "EDGE  K");
  // An empty section name carries on from the line found last, so the result depends on the call
  // before it.
  EXPECT_EQ(file.data("", ""), "E0 5.00 eV");
  EXPECT_EQ(file.data("", ""), "");
  // A line starting with X exists only in section Two, so the search must stop where One ends.
  EXPECT_EQ(TraceOf([&] { EXPECT_EQ(file.data("One", "X"), ""); }), "Unable to find section One\n");
  EXPECT_EQ(file.delete_data("one"), 4);
  EXPECT_EQ(file.find_section("two"), 1);
}

TEST(DataFile, FindsColumnsByAliasBeforeHeading) {
  DataFile file;
  EXPECT_EQ(file.add_column(" "), 0);
  file.add_column("a");
  file.add_column("b");
  file.add_alias("b", " Second one ");
  file.add_alias("b", "A");
  EXPECT_EQ(file.find_column("second ONE"), 2);
  EXPECT_EQ(file.find_column("second"), 0);
  // The alias A of column 2 wins over the heading of column 1; once column 2 is deleted the same
  // name finds column 1.
  EXPECT_EQ(file.find_column("a"), 2);
  file.delete_column("second one");
  EXPECT_EQ(file.find_column("a"), 1);
  EXPECT_EQ(file.column("b"), nullptr);
}

TEST(DataFile, ReadsAHandMadeFile) {
  // The first row has three numbers, so the fourth heading gets no column. A column ends at its
  // first gap: y keeps only 2 because the second row leaves it out, although the third row has 9.
  // Lines that do not start with a number add no row, and reading stops at End.
  const std::string path = WriteFile(
      "HEAD\r\n\tKEY\tsome value\r\nTAIL\r\n  data follows\r\n  x Energy\r\n\r\nfree text\r\n"
      " x y\tz unused\r\nC a comment\r\n\r\n1\t2 , 3\r\nwords between rows\r\n,\r\n"
      "4,,6 7\r\n8,9,1e1,\r\n 11 text 12\r\n End\r\n13 14 15\r\n");
  DataFile file;
  EXPECT_EQ(TraceOf([&] { EXPECT_EQ(file.read(path), 4); }),
            "Headings now  x y    z unused\n3 columns, length 4\n");
  EXPECT_EQ(file.name(), path);
  EXPECT_EQ(file.data("head", "key"), "some value");
  EXPECT_EQ(ColumnOf(file, "energy"), Doubles({1, 4, 8, 11}));
  EXPECT_EQ(ColumnOf(file, "y"), Doubles({2}));
  EXPECT_EQ(ColumnOf(file, "z"), Doubles({3, 6, 10}));
  EXPECT_EQ(file.column("unused"), nullptr);
  file.add_data("head", "MORE 1");
  EXPECT_EQ(file.data("head", "more"), "1");
  EXPECT_EQ(file.find_section("tail"), 5);
}

TEST(DataFile, TakesTheLineBeforeTheFirstRowAsHeadingsWithoutAnEmptyLine) {
  DataFile file;
  EXPECT_EQ(file.read(WriteFile("DATA\nb second\na b\n1 2 3")), 1);
  EXPECT_EQ(ColumnOf(file, "second"), Doubles({2}));
}

TEST(DataFile, ReadsBackRaggedAndNonFiniteColumns) {
  DataFile file;
  for (const char* heading : {"INFO", "EMPTY", "NANO"}) file.add_column(heading);
  *file.column("info") = Vec({-INFINITY});
  *file.column("nano") = Vec({1.0 / 3, NAN, 1e-30});
  const std::string path = ScratchPath("file");
  ASSERT_EQ(file.write(path), 1);
  // Commas hold the places of values that the shorter columns lack. The headings INFO and NANO
  // begin like inf and nan, and must not be taken for a row of numbers.
  EXPECT_EQ(ReadFile(path), "\nDATA\n\n INFO EMPTY NANO\n -inf,,0.333333333\n ,,nan\n ,,1e-30\n");
  ASSERT_EQ(file.read(path), 3);
  EXPECT_EQ(ColumnOf(file, "info"), Doubles({-INFINITY}));
  EXPECT_EQ(ColumnOf(file, "empty"), Doubles());
  EXPECT_THAT(ColumnOf(file, "nano"), testing::ElementsAre(0.333333333, testing::IsNan(), 1e-30));
}

TEST(DataFile, IsLeftEmptyByAFileThatCannotBeRead) {
  // ScratchPath without a name is the folder itself, which is there but cannot be read as a file.
  for (const std::string& path : {ScratchPath("missing"), ScratchPath()}) {
    DataFile file;
    file.add_column("a");
    EXPECT_EQ(file.read(path), 0);
    EXPECT_EQ(file.column("a"), nullptr);
    EXPECT_EQ(file.name(), "");
  }
}
