// Scans: aligns a set of scans of one sample and guesses which edge they show.
#pragma once

#include <vector>

#include "toolkit/atom.h"
#include "toolkit/cvector.h"

class MERVOX_API Scans {
 public:
  /// Fills `shifts`, `atom` and `edge` from the three inputs, which stay unchanged. Drifts up to
  /// 20 eV are found.
  ///
  /// The element and edge are a guess, to be checked: the nearest tabulated edge of any element to
  /// the scans' mean peak. That is often a heavy element's L edge; iron K spectra peak near
  /// 7129 eV and come out as neodymium L1.
  void Calibrate();

  std::vector<Columnvector> absorbances;
  std::vector<Columnvector> energies;  ///< eV; one vector per absorbance
  double width = 0;                    ///< eV; of the Gaussian that the high-pass filter removes

  Columnvector shifts;  ///< eV; added to a scan's energies, lines it up with the first scan
  Atom atom;            ///< atomic number 0 when no edge was found
  const char* edge = nullptr;
};
