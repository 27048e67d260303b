/*
 * Checks how the zolk-dxp plug-in turns detector columns into rates. Channel writes the four
 * labels of one detector, and Read puts labels and rows into a file with one scan, so row values
 * must follow the order dxp, icr, ocr, live. Label n comes back as channel n - 1.
 */
#include <cmath>
#include <numbers>

#include "tests/support/plugin.h"

namespace {

Reading Read(const std::string& labels, const std::string& rows) {
  return ReadWith("zolk-dxp", "#S 1 ascan e 0 1 99\n#L " + labels + "\n" + rows);
}

std::string Channel(int label) {
  const std::string n = std::to_string(label);
  return " dxp" + n + " icr_dxp" + n + " ocr_dxp" + n + " live_dxp" + n;
}

}  // namespace

TEST(ZolkDxp, CorrectsForPileUpAndLiveTime) {
  const Reading scan = Read("Seconds" + Channel(1),
                            "2 1000 50000 40000 0.8\n2 1000 50000 40000 0\n2 1000 50000 0 0.8\n");
  // 1000 * 50000 / 40000 / 0.8 = 1562.5. With a live time of 0 the 2 seconds divide instead, 1250
  // / 2 = 625. With an ocr of 0 the pile-up factor is left out, 1000 / 0.8 = 1250.
  EXPECT_THAT(scan(6), Near({1562.5, 625, 1250}));
  EXPECT_THAT(scan(5), Near({20000, 20000, 0}));
  EXPECT_THAT(Read(Channel(1), "1000 50000 40000 0.8")(6), Near({1562.5}));
}

TEST(ZolkDxp, UnwrapsTheTimerUnlessTheLiveTimeIsAbsurd) {
  const DecimalComma locale;
  const Reading scan = Read("Seconds live_dxp1 Monitor dxp1",
                            "5 15 5 0\n1 40 34.554432 0\n1 1e300 1 0\n1 1e999 1 0\n1 16790 1 0\n");
  // In the second row the live time is 40, so 1 second grows by 16.777216 twice, to 34.554432. In
  // the last, 16790 is out of reach of a thousand such steps, and the time stays 1.
  EXPECT_THAT(scan(9), Near({5, 34.554432, 1, 1, 1}));
  EXPECT_THAT(scan(4), Near({1, 1, 1, 1, 1}));
  EXPECT_EQ(scan.trace,
            "In ZOLK DXP module, opened file FILE\nIn ZOLK DXP module, reading header\n"
            "New heading : Seconds\nNew heading : live_dxp1\nNew heading : Monitor\n"
            "New heading : dxp1\nCorrecting 2 Io time    1.000 t0   17.777\n"
            "Correcting 2 Io time   17.777 t0   34.554\n");
}

TEST(ZolkDxp, TakesUpToAThousandSteps) {
  EXPECT_THAT(Read("Seconds live_dxp1 dxp1", "1 16780 0")(9), Near({1 + 16777.216}, 1e-6));
}

TEST(ZolkDxp, HandsOverCompleteChannelsOnly) {
  std::string ones;
  for (int i = 0; i < 20; ++i) ones += "1 ";
  // Labels 3 and 36 lack their other three columns; 39 is left out although complete.
  EXPECT_EQ(Read(Channel(2) + " dxp3 dxp36" + Channel(37) + Channel(39), ones).layout,
            "6.1 5.1 6.36 5.36 ");
  EXPECT_FALSE(Read("Monitor icr_dxp1", ones).taken);
}

TEST(ZolkDxp, KeepsItsOwnRulesWhileZolkIsLoaded) {
  // Lives to the end of the test, so that both plug-ins are loaded while zolk-dxp reads.
  Module zolk;
  ASSERT_TRUE(zolk.Load("zolk"));
  EXPECT_THAT(Read("Energy Monochrom" + Channel(1), "9 20 1 1 1 1")(10),
              Near({12398.5471 / (std::sin(20 * std::numbers::pi / 180) * 18000)}, 1e-14));
}
