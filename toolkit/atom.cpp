/*
 * Looks up elements and their X-ray absorption data in static tables, and computes absorbances
 * from them. Assigning an atomic number or a name selects the table rows, and the other members
 * read those rows and return 0 or null when there is none. Edges are named by text, which EdgeCode
 * turns into an index for the arrays of a row. Each table ends with a row whose number or code is
 * 0, and the searches depend on it.
 */
#include "toolkit/atom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "toolkit/constants.h"
#include "toolkit/stringextra.h"

namespace {

// Edge codes 1 to 4 divide the energy scale into regions 0 to 4: region n lies just below edge n,
// and region 0 above edge 1. Edge arrays are therefore indexed by code - 1, Victoreen arrays by
// region.
constexpr int kEdges = 4;
constexpr double kElectronRestEnergyEv = 511004.07;
constexpr double kAvogadro = 6.02219e23;
constexpr double kElectronRadiusSquaredCm2 = 7.940780207721e-26;
constexpr double kFarthestEdgeEv = 1000.0;

// Estimates for radii that are not tabulated, in Angstrom.
constexpr double kVdWBeyondThirdRadius = 0.5;
constexpr double kVdWBeyondCovalent = 0.65;
constexpr double kTypicalVdWRadius = 2.0;
constexpr double kTypicalCovalentRadius = 1.5;

// Asking for z = 0 gives null, because the end row is never returned.
template <class Row>
const Row* RowOf(const Row* table, int z) {
  for (const Row* row = table; row->z != 0; ++row) {
    if (row->z == z) return row;
  }
  return nullptr;
}

// A prefix of the name counts only from row.minimum characters on, whereas a symbol must match in
// full.
bool Names(std::string_view text, const AtomRow& row) {
  return (std::ssize(text) >= row.minimum && StartsWithIgnoringCase(row.name, text)) ||
         EqualsIgnoringCase(text, row.symbol);
}

double VictoreenForm(double energy_ev, double c, double d) {
  const double lambda = kHcEvAngstrom / energy_ev;
  return lambda * lambda * lambda * (c - d * lambda);
}

}  // namespace

// The number is kept even if neither table has it, so KleinNishinaAbsorbance still works; negative
// numbers become 0.
int Atom::operator=(int z) {
  number = std::max(z, 0);
  atom_entry = RowOf(atom, number);
  absorption_entry = RowOf(absorption, number);
  return number;
}

// The first matching row wins, so the table order matters. A null or unknown name runs to the end
// row, whose 0 clears the atom.
int Atom::operator=(const char* s) {
  const AtomRow* row = atom;
  while (row->z != 0 && !(s && Names(s, *row))) ++row;
  return *this = row->z;
}

const char* Atom::Symbol() const { return atom_entry ? atom_entry->symbol : nullptr; }

const char* Atom::Name() const { return atom_entry ? atom_entry->name : nullptr; }

double Atom::Mass() const { return absorption_entry ? absorption_entry->mass : 0; }

// A radius of 0 means not tabulated, and the next best is tried. With only a covalent radius of
// 0.75 the result is 0.75 + 0.65 = 1.4.
double Atom::VdWRadius() const {
  if (!absorption_entry) return 0;
  const float* radius = absorption_entry->radius;
  if (radius[0] != 0) return radius[0];
  if (radius[1] != 0) return radius[1];
  if (radius[2] != 0) return radius[2] + kVdWBeyondThirdRadius;
  return radius[3] != 0 ? radius[3] + kVdWBeyondCovalent : kTypicalVdWRadius;
}

double Atom::CovalentRadius() const {
  if (!absorption_entry) return 0;
  const double radius = absorption_entry->radius[3];
  return radius != 0 ? radius : kTypicalCovalentRadius;
}

int Atom::EdgeCode(const char* name) {
  const EdgeRow* row = edge;
  while (row->code != 0 && !(name && EqualsIgnoringCase(name, row->name))) ++row;
  return row->code;
}

// An unknown code yields the name in the end row.
const char* Atom::EdgeName(int code) {
  const EdgeRow* row = edge;
  while (row->code != 0 && row->code != code) ++row;
  return row->name;
}

double Atom::FoilEdge(const char* edge) const {
  const int code = EdgeCode(edge);
  return code != 0 && absorption_entry ? absorption_entry->foil_edge[code - 1] : 0;
}

double Atom::IonisationEnergy(const char* edge) const {
  const int code = EdgeCode(edge);
  return code != 0 && absorption_entry ? absorption_entry->ionisation[code - 1] : 0;
}

// Above edge 1 is region 0 and below it region 1. Null outputs are skipped, and nothing is written
// when the result is 0.
int Atom::VictoreenCoefficients(const char* edge, double* c_below, double* d_below, double* c_above,
                                double* d_above) const {
  const int code = EdgeCode(edge);
  if (code == 0 || !absorption_entry) return 0;
  if (c_below) *c_below = absorption_entry->victoreen_c[code];
  if (d_below) *d_below = absorption_entry->victoreen_d[code];
  if (c_above) *c_above = absorption_entry->victoreen_c[code - 1];
  if (d_above) *d_above = absorption_entry->victoreen_d[code - 1];
  return 1;
}

double Atom::Victoreen(double E, double c_below, double d_below, double c_above, double d_above) {
  // The form is linear in c and d, so the differences give the jump at the edge in one evaluation.
  return VictoreenForm(E, c_above - c_below, d_above - d_below);
}

// A region without coefficients borrows them from the regions below it, else from those above.
double Atom::VictoreenAbsorbance(double E) const {
  if (E <= 0 || !absorption_entry) return 0;
  const AbsorptionRow& row = *absorption_entry;
  // Starts at the lowest energies and takes the first region whose edge lies above E; an energy
  // equal to the edge belongs to the region above. With edges at 9000, 1100, 1000 and 900, E =
  // 8000 passes over 4, 3 and 2 and settles on 1. An absent edge, stored as 0, is passed over as
  // well.
  for (int candidate = kEdges; candidate >= 0; --candidate) {
    if (candidate > 0 && !(E < row.foil_edge[candidate - 1])) continue;
    for (int region = candidate; region <= kEdges; ++region) {
      const double c = row.victoreen_c[region];
      const double d = row.victoreen_d[region];
      if (c != 0 || d != 0) return VictoreenForm(E, c, d);
    }
  }
  return 0;
}

double Atom::KleinNishinaAbsorbance(double E) const {
  if (E <= 0) return 0;
  const double k = E / kElectronRestEnergyEv;
  const double b = 1 + 2 * k;
  const double c = std::log1p(2 * k) / k;  // ln(b), without the rounding of b
  // For small k the first bracket is a tiny difference divided by k squared, so rounding errors
  // grow quickly. The whole shape then tends to 4/3, which gives the Thomson cross-section.
  const double shape = (1 + k) / (k * k) * (1 / b + 1 - c) + c / 2 - (b + k) / (b * b);
  // The result is in square centimetres per mole of atoms, not per gram.
  return number * kAvogadro * 2 * std::numbers::pi * kElectronRadiusSquaredCm2 * shape;
}

int Atom::FindEdge(double E, int* z, const char** edge) {
  *z = 0;
  *edge = nullptr;
  if (E == 0) return 0;
  double best = kFarthestEdgeEv;
  for (const AbsorptionRow* row = absorption; row->z != 0; ++row) {
    for (int code = 1; code <= kEdges; ++code) {
      const double energy = row->foil_edge[code - 1];
      // An energy of 0 marks an absent edge, which would otherwise match a small E. The strict
      // comparison keeps the earlier row on a tie and rejects an edge exactly 1000 eV away.
      if (energy == 0 || !(std::abs(energy - E) < best)) continue;
      best = std::abs(energy - E);
      *z = row->z;
      *edge = EdgeName(code);
    }
  }
  return *z;
}
