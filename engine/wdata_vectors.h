// The vector fields of a weighted-data record, for code that treats them all alike.
#pragma once

#include "engine/wdata.h"

constexpr Columnvector* WData::*kVectorFields[] = {
    &WData::energy, &WData::absorbance, &WData::filtered, &WData::noise, &WData::k, &WData::signal};

/// The field's vector, made now if it is missing (the host will release it), as `size` zeros.
inline Columnvector& AttachZeros(Columnvector*& field, int size) {
  if (!field) field = new Columnvector;
  field->ReSize(size);
  return *field = 0.0;
}
