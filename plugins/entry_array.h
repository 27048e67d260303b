// EntryArray: builds the DLLdata array that a plug-in hands to the core.
#pragma once

#include <vector>

#include "plugins/contract.h"
#include "toolkit/cvector.h"

/// Fills `count` and `data` of an entry with a new copy of `cv`, divided row by row by the
/// counting time `RTC`, of the same length, when that is given. Returns the count.
int Copyvector(DLLdata* D, const Columnvector& cv, Columnvector* RTC);

class EntryArray {
 public:
  EntryArray() = default;
  EntryArray(const EntryArray&) = delete;
  EntryArray& operator=(const EntryArray&) = delete;
  ~EntryArray();

  /// Adds the d-spacing, unless it is 0.
  void AddSpacing(double d_angstrom);
  /// Adds a column, as a rate when `time` is given. A null or empty column leaves no entry and
  /// gives false.
  bool Add(ContentsCode contents, int channel, const Columnvector* column,
           Columnvector* time = nullptr);
  /// Adds the count rate that follows a fluorescence signal, with its trace line, unless it is
  /// null.
  void AddSecondary(int channel, const Columnvector* column, Columnvector* time);

  /// Hands over the entries as a terminated array, for FreeD to release.
  DLLdata* Release();

 private:
  std::vector<DLLdata> entries;
};
