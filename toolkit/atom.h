// Atom: a chemical element and its X-ray absorption edges.
#pragma once

#include <cstdint>

#include "toolkit/export.h"

struct EdgeRow {
  std::int16_t code;  ///< 1 to 4 for K, L1, L2, L3
  const char* name;
};

struct AtomRow {
  std::int16_t z;
  char symbol[4];
  std::int16_t minimum;  ///< the fewest leading letters that count as the name
  const char* name;
};

/// A value of 0 is not tabulated.
struct AbsorptionRow {
  std::int16_t z;
  double mass;          ///< g/mol
  float radius[4];      ///< Angstrom: van der Waals, two stand-ins for it, covalent
  float foil_edge[4];   ///< eV: K, L1, L2, L3
  float ionisation[4];  ///< eV: the E0 of each edge, some 20 eV above it
  /// C lambda^3 - D lambda^4 is the mass absorption in cm^2/g, with lambda in Angstrom, in the
  /// regions above K, below K, below L1, below L2 and below L3.
  float victoreen_c[5];
  float victoreen_d[5];
};

/// Texts are compared ignoring case; those returned live as long as the library. Edges are named
/// K, L1 (or Li), L2 (Lii) and L3 (Liii). Whatever is unknown or not tabulated gives 0 or null.
class MERVOX_API Atom {
 public:
  /// Sets the element and returns its atomic number; a negative one gives 0.
  int operator=(int z);
  /// The same by symbol, or by the first 3 (for some elements 4) or more letters of the name.
  int operator=(const char* s);

  int AtomicNumber() const { return number; }
  const char* Symbol() const;
  const char* Name() const;
  double Mass() const;            ///< g/mol
  double VdWRadius() const;       ///< Angstrom; estimated where it is not tabulated
  double CovalentRadius() const;  ///< Angstrom; likewise

  static int EdgeCode(const char* name);
  static const char* EdgeName(int code);
  double FoilEdge(const char* edge) const;          ///< eV
  double IonisationEnergy(const char* edge) const;  ///< eV

  /// C and D just below and just above an edge, into the pointers that are not null.
  /// Returns 1, or 0 (nothing written) for an unknown edge or an element without data.
  int VictoreenCoefficients(const char* edge, double* c_below, double* d_below, double* c_above,
                            double* d_above) const;
  /// The rise in mass absorption across an edge with those coefficients, in cm^2/g at E in eV.
  static double Victoreen(double E, double c_below, double d_below, double c_above, double d_above);
  /// The mass absorption in cm^2/g at E in eV, to about 20 % from 3 to 40 keV only. It means
  /// nothing below 1 keV or below the element's M1 edge (up to 6 keV), where it can even be
  /// negative.
  double VictoreenAbsorbance(double E) const;
  /// The Compton scattering cross-section in cm^2 per mole of atoms at E in eV; 0 unless E > 0.
  double KleinNishinaAbsorbance(double E) const;

  /// The edge of any element that lies nearest to E, and less than 1000 eV away. Stores the
  /// atomic number, which it also returns, and the edge's name.
  static int FindEdge(double E, int* z, const char** edge);

  // Each table ends with a row whose first field is 0.
  static const EdgeRow edge[];
  static const AtomRow atom[];
  static const AbsorptionRow absorption[];

 private:
  std::int32_t number = 0;
  const AtomRow* atom_entry = nullptr;
  const AbsorptionRow* absorption_entry = nullptr;
};
