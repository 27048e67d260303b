// Owners for what the library hands out, so that every path releases it.
#pragma once

#include <memory>
#include <new>

#include "engine/mervox.h"

struct Releaser {
  void operator()(Columnvector* vector) const { FreeVector(vector); }

  // FData empties a record's vectors but leaves their release to the host.
  void operator()(WData* record) const {
    Columnvector* const vectors[] = {record->energy, record->absorbance, record->filtered,
                                     record->noise,  record->k,          record->signal};
    FData(record);
    for (Columnvector* vector : vectors) FreeVector(vector);
  }
};

using Vector = std::unique_ptr<Columnvector, Releaser>;
/// Owns the record and every vector attached to it.
using Record = std::unique_ptr<WData, Releaser>;

inline Record NewRecord(Vector energy = nullptr, Vector absorbance = nullptr) {
  Record record(GData());
  if (!record) throw std::bad_alloc();
  record->energy = energy.release();
  record->absorbance = absorbance.release();
  return record;
}
