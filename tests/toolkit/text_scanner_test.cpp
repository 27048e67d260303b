/*
 * Checks number parsing and formatting that must not vary with the locale. Decimal, Number and
 * Integer take a value from the front of the text and move on, or return an empty optional;
 * Decimals fills an array in the same way.
 */
#include "toolkit/text_scanner.h"

#include <climits>

#include "tests/support/vectors.h"
#include "toolkit/number_format.h"

TEST(TextScanner, ReadsDecimalsAndLeavesTheRest) {
  // With 400 zeros the digits alone leave the range of a double, upwards after a 1 and downwards
  // after a point.
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    std::optional<double> value;
    const char* rest;
  } cases[] = {{" +1.5e2x", 150, "x"},
               {"-.5-1", -0.5, "-1"},
               {"3.eV", 3, "eV"},
               {"0x10", 0, "x10"},
               {"1e999 a", INFINITY, "a"},
               {"-1e-999", 0, ""},
               {"1" + zeros, INFINITY, ""},
               {"." + zeros + "1e9", 0, ""},
               {"inf", {}, "inf"},
               {"+-1", {}, "+-1"},
               {".", {}, "."},
               {"", {}, ""}};
  for (const auto& [text, value, rest] : cases) {
    TextScanner scanner(text);
    EXPECT_EQ(scanner.Decimal(), value) << text;
    EXPECT_EQ(scanner.Word(), rest) << text;
  }
}

TEST(TextScanner, ReadsARowToTheLastBitAsTheCompilerDoes) {
  double row[11] = {};
  // The lone point ends the row after ten values, so the last element keeps its 0 and the 4 is not
  // reached. 9007199254740993 lies halfway between two doubles, and only the final .1 decides the
  // rounding.
  TextScanner scanner(
      "0.3 -8.800823\t+5. .000000000000007 9007199254740993.1 1.1e-3 8.8E+22 3e23 2-3 . 4");
  EXPECT_EQ(scanner.Decimals(row), 10u);
  EXPECT_THAT(row, testing::ElementsAre(0.3, -8.800823, 5, 7e-15, 9007199254740993.1, 1.1e-3,
                                        8.8e22, 3e23, 2, -3, 0));
}

TEST(TextScanner, TakesInfinityAndNanOnlyAsWholeWords) {
  EXPECT_EQ(TextScanner("-Infinity,").Number(), -INFINITY);
  EXPECT_TRUE(std::isnan(TextScanner("-nan").Number().value()));
  EXPECT_EQ(TextScanner("0x1.8p1").Number(), 3);
  EXPECT_FALSE(TextScanner("INFO").Number() || TextScanner("NANO").Number());
}

TEST(TextScanner, LimitsIntegersAndStartsSafelyPastTheEnd) {
  EXPECT_EQ(TextScanner("99999999999999999999").Integer(), INT_MAX);
  // Reading starts at index 1, after the x, and stops at the decimal point.
  EXPECT_EQ(TextScanner("x -12.7e3", 1).Integer(), -12);
  EXPECT_FALSE(TextScanner("12", 27).Integer());
}

TEST(NumberFormat, PrintsAsTheCLocaleDoesUnderAnyLocale) {
  const DecimalComma locale;
  EXPECT_EQ(FormatGeneral(1.0 / 3, 9), "0.333333333");
  EXPECT_EQ(FormatGeneral(999999999.6, 9), "1e+09");
  EXPECT_EQ(FormatGeneral(-0.00001234), "-1.234e-05");
  EXPECT_EQ(FormatFixed(17.777216, 8, 3), "  17.777");
  // The width is a minimum: a sign, 309 digits, the point and 6 decimals make 317 characters.
  EXPECT_EQ(FormatFixed(-DBL_MAX, 10, 6).size(), 317u);
}
