/*
 * Checks the element table and what Atom looks up, estimates or calculates from it. Some tests
 * compare with fixed numbers; others walk the table or Z from 1 to 106 and check rules that the
 * entries must obey among themselves. An Atom gets its element by assignment, from a number or a
 * text, and a failed assignment leaves it without one.
 */
#include "toolkit/atom.h"

#include "tests/support/vectors.h"

namespace {

constexpr const char* kEdges[] = {"K", "L1", "L2", "L3"};

Atom Element(int z) {
  Atom atom;
  atom = z;
  return atom;
}

}  // namespace

TEST(Atom, IsFoundBySymbolOrUnambiguousPrefix) {
  // An exact symbol beats a prefix, so "ir" is iridium, not iron. "ber" fits both beryllium and
  // berkelium and gives 0; one more letter settles it.
  const struct {
    const char* text;
    int z;
  } cases[] = {{"fe", 26},      {"IRO", 26},  {"ir", 77},    {"i", 53},
               {"ber", 0},      {"berk", 97}, {"ruthe", 44}, {"ruther", 104},
               {"sulphur", 16}, {"Uq", 104},  {"", 0},       {"ironx", 0}};
  for (const auto& [text, z] : cases) EXPECT_EQ(Atom() = text, z) << text;
  EXPECT_STREQ(Element(13).Name(), "aluminium");
  EXPECT_STREQ(Element(104).Symbol(), "Rf");
}

TEST(Atom, ForgetsItsElementAfterAFailedAssignment) {
  // All start as copper, so that anything left of it would show.
  Atom atoms[] = {Element(29), Element(29), Element(29)};
  atoms[0] = "nothing";
  atoms[1] = -1;
  atoms[2] = static_cast<const char*>(nullptr);
  for (const Atom& atom : atoms) {
    EXPECT_EQ(atom.AtomicNumber() + atom.Mass() + atom.FoilEdge("K"), 0);
    EXPECT_EQ(atom.Symbol(), nullptr);
  }
}

TEST(Atom, GivesTabulatedAndEstimatedValues) {
  // In order: mass, van der Waals radius, covalent radius, L3 foil edge, K ionisation energy. The
  // row of element 95 has just one radius, 1.82, and the expected 2.32 and 1.5 lie 0.5 above and
  // 0.32 below it.
  const struct {
    int z;
    Doubles mass_radii_l3_e0;
  } cases[] = {{1, {1.00797, 1.2, 0.37, 0, 0}},      {26, {55.847, 1.72, 1.17, 707.4, 7130}},
               {29, {63.546, 1.4, 1.17, 932, 9000}}, {51, {121.75, 2.2, 1.4, 4132.3, 30510}},
               {95, {243, 2.32, 1.5, 18504.1, 0}},   {84, {0, 0, 0, 0, 0}}};
  for (const auto& [z, expected] : cases) {
    const Atom a = Element(z);
    EXPECT_THAT(Doubles({a.Mass(), a.VdWRadius(), a.CovalentRadius(), a.FoilEdge("liii"),
                         a.IonisationEnergy("k")}),
                Near(expected, 1e-3))
        << z;
  }
  EXPECT_EQ(Element(88).VdWRadius(), 2.0);
}

TEST(Atom, KeepsTheRowsThatSavedProjectsRelyOn) {
  const AbsorptionRow fixed[] = {{1, 1.00797, {1.2, 0, 0, 0.37}, {}, {}, {0.0127}, {4.66e-6}},
                                 {26,
                                  55.847,
                                  {0, 1.72, 1.24, 1.17},
                                  {7111.2, 0, 720.8, 707.4},
                                  {7130},
                                  {126, 9.95},
                                  {27.2, 0.433}},
                                 {29,
                                  63.546,
                                  {1.4, 1.57, 1.28, 1.17},
                                  {8980.3, 1100, 952, 932},
                                  {9000},
                                  {176, 15.6},
                                  {48.3, 0.779}},
                                 {51,
                                  121.75,
                                  {2.2, 1.53, 1.45, 1.4},
                                  {30488, 4698.4, 4382, 4132.3},
                                  {30510, 4715, 4400, 4150},
                                  {1000, 107, 85.8, 35.4, 7.8},
                                  {908, 21.8, 11.9, 3.85, 0.23}},
                                 {95, 243.0, {0, 0, 1.82, 0}, {0, 0, 0, 18504.1}, {}, {}, {}}};
  for (const AbsorptionRow& row : fixed) {
    using std::ranges::equal;
    // Up to 83 a row is found at Z - 1. Further on four atomic numbers have no row, so 95 is found
    // at 90.
    const AbsorptionRow& found = Atom::absorption[row.z < 84 ? row.z - 1 : row.z - 5];
    EXPECT_TRUE(found.mass == row.mass && equal(found.radius, row.radius) &&
                equal(found.foil_edge, row.foil_edge) && equal(found.ionisation, row.ionisation) &&
                equal(found.victoreen_c, row.victoreen_c) &&
                equal(found.victoreen_d, row.victoreen_d))
        << row.z;
  }
}

TEST(Atom, HasEdgesThatRiseWithZAndFallFromKToL3) {
  // For each edge, the value from the last earlier row that had one; deeper does the same within a
  // row. An edge of 0 means no value and moves neither.
  double lighter[4] = {};
  int rows = 0;
  for (const AbsorptionRow* row = Atom::absorption; row->z != 0; ++row, ++rows) {
    double deeper = INFINITY;
    for (int i = 0; i < 4; ++i) {
      const double edge = row->foil_edge[i];
      if (edge == 0) continue;
      // Up to magnesium the 2p levels are valence levels: unresolved, and not monotonic.
      if (row->z > 12 || i < 2) {
        EXPECT_LT(edge, deeper) << row->z << kEdges[i];
        EXPECT_GT(edge, lighter[i]) << row->z << kEdges[i];
      }
      if (row->ionisation[i] != 0) {
        EXPECT_NEAR(row->ionisation[i], edge + 20, 3.5) << row->z << kEdges[i];
      }
      // Runs for the light elements too, so their unchecked 2p values still serve as the mark for
      // the next row.
      lighter[i] = deeper = edge;
    }
  }
  EXPECT_EQ(rows, 91);
}

TEST(Atom, AbsorbsMoreJustAboveEveryEdgeThatHasAnE0) {
  int edges = 0;
  for (int z = 1; z <= 106; ++z) {
    const Atom atom = Element(z);
    for (const char* name : kEdges) {
      if (atom.IonisationEnergy(name) == 0) continue;
      if (z == 51 && Atom::EdgeCode(name) == 2) continue;  // antimony's fixed row dips at L1
      const double edge = atom.FoilEdge(name);
      // The two energies straddle the edge, so their difference is the jump at this edge alone.
      // The four coefficients must reproduce it to a thousandth of the upper value.
      const double below = atom.VictoreenAbsorbance(edge - 0.01);
      const double above = atom.VictoreenAbsorbance(edge + 0.01);
      EXPECT_TRUE(0 < below && below < above && above < 20 * below) << z << name;
      double cb = 0, db = 0, ca = 0, da = 0;
      ASSERT_EQ(atom.VictoreenCoefficients(name, &cb, &db, &ca, &da), 1);
      EXPECT_NEAR(Atom::Victoreen(edge, cb, db, ca, da), above - below, above * 1e-3);
      ++edges;
    }
  }
  // Keeps the test from passing because nearly every edge was skipped.
  EXPECT_GT(edges, 250);
}

TEST(Atom, BorrowsCoefficientsForARegionThatHasNone) {
  const Atom copper = Element(29);
  // Lambda is 1.23985 here, and the first pair of copper's row gives lambda cubed * (176 - 48.3 *
  // lambda) = 221.3.
  EXPECT_NEAR(copper.VictoreenAbsorbance(10000), 221.3, 0.1);
  const double lambda = 12.3985471;
  // 1000 eV lies between L2 at 952 and L1 at 1100. Copper's row has no pair for that region, so
  // the pair for the next one up, 15.6 and 0.779, serves.
  EXPECT_NEAR(copper.VictoreenAbsorbance(1000), std::pow(lambda, 3) * (15.6 - 0.779 * lambda),
              0.01);
  EXPECT_EQ(copper.VictoreenAbsorbance(0), 0);
  EXPECT_EQ(copper.VictoreenCoefficients("L4", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(Atom, ScattersAsThomsonAtLowEnergy) {
  const double thomson_cm2_per_mole = 6.6525e-25 * 6.0221e23;
  const double k = 500 / 511e3;
  // At low energy the cross-section per electron falls as 1 - 2k, with k the photon energy over
  // the electron's rest energy. The next term, 5.2 * k * k, is about 5e-6 here and well within the
  // tolerance.
  EXPECT_NEAR(Element(100).KleinNishinaAbsorbance(500) / (100 * thomson_cm2_per_mole), 1 - 2 * k,
              1e-4);
}

TEST(Atom, FindsTheNearestEdgeWithin1000eV) {
  int z = -1;
  const char* edge = "";
  EXPECT_EQ(Atom::FindEdge(8980, &z, &edge), 29);
  EXPECT_STREQ(edge, "K");
  EXPECT_EQ(Atom::FindEdge(Element(51).FoilEdge("Lii"), &z, &edge), 51);
  EXPECT_STREQ(edge, "L2");
  double highest = 0;
  // Taken from the table, so that the limits below follow it: 999 eV above the highest K edge
  // still finds an element, 1000 does not.
  for (int n = 1; n <= 106; ++n) highest = std::max(highest, Element(n).FoilEdge("K"));
  EXPECT_NE(Atom::FindEdge(highest + 999, &z, &edge), 0);
  for (const double energy : {0.0, highest + 1000, double{NAN}}) {
    // On the first miss z still holds the element found before, so a sum of 0 also shows that it
    // was reset.
    EXPECT_EQ(Atom::FindEdge(energy, &z, &edge) + z, 0);
    EXPECT_EQ(edge, nullptr);
  }
}
