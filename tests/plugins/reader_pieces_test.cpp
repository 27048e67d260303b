/*
 * Tests on their own the pieces that readers are built from: how lines are cleaned and ended, how
 * columns are found by label and which comments a header leaves.
 */
#include "plugins/column_table.h"
#include "plugins/line_reader.h"
#include "plugins/zolk/zolk.h"
#include "tests/support/vectors.h"

using namespace std::string_literals;

const ZolkTraits kZolkTraits = {"test", 3, "none", false};

TEST(LineReader, CleansLinesOfAnyLength) {
  const std::string long_line(100000, 'x');
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"\ta\r\nab\tc \t\n", {"        a", "ab      c", ""}},
      {"a\0\xff\x1a\x7f\tb"s, {"a       b"}},
      {long_line + "\n\nend", {long_line, "", "end"}},
      {"", {""}},
  };
  // A tab fills up to the next multiple of eight, so "ab" and a tab take eight characters. What
  // follows the last newline is a line even when empty.
  for (const auto& [bytes, expected] : cases) {
    LineReader reader;
    reader.Open(WriteFile(bytes).c_str());
    std::vector<std::string> lines;
    while (reader.ReadLine()) lines.emplace_back(reader.Line());
    EXPECT_EQ(lines, expected);
  }
}

// Windows refuses to open a directory at all.
#ifndef _WIN32
TEST(LineReader, EndsAtAReadErrorAndSaysSo) {
  LineReader reader;
  reader.Open(ScratchPath().c_str());
  EXPECT_EQ(reader.ReadLine() + reader.ReadLine(), 0);
  EXPECT_TRUE(reader.Failed());
}
#endif

TEST(ColumnTable, FindsByPrefixUnlessTheLabelEndsInADigit) {
  ColumnTable table;
  table.SetHeadings({"ch12", "Energy2", "energy", "CH1", "ch1", "ch2"});
  // The search ignores case and takes the first label with this prefix, Energy2 at 1. Since ch1
  // ends in a digit, it passes over ch12 and needs the whole label, CH1 at 3.
  EXPECT_EQ(table.Find("ENERGY"), 1u);
  EXPECT_EQ(table.Find("ch1"), 3u);
  EXPECT_FALSE(table.Find("") || table.Find("ch3"));
  // Five values for six labels: the sixth, ch2, can no longer be found.
  table.ParseRow("1 2 3 4 5");
  EXPECT_FALSE(table.Find("ch2"));
}

TEST(Zolk, KeepsCommentsInOrder) {
  ZOLK reader;
  reader.Read(WriteFile("#C note\n#Dnote\n#C\n#c not one\n").c_str());
  // Comments count from 1 and end in a zero byte, which tells an empty one from the absent ones at
  // 0 and 4.
  const std::string expected[] = {"", "note\0"s, "note\0"s, "\0"s, ""};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(reader.Comment(c), expected[c]) << c;
}
