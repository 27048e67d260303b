// The weighted-data record itself; its computations have files of their own.
#include "engine/wdata.h"

#include <algorithm>
#include <cstddef>

#include "engine/wdata_vectors.h"

// The layout that hosts rely on. The list keeps WData from counting as standard-layout, but
// offsetof is exact for any class without virtual bases.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
namespace {
constexpr std::size_t kVectors = 7 * sizeof(double);
constexpr std::size_t kList = kVectors + 6 * sizeof(void*);
constexpr std::size_t kFlags = kList + 3 * sizeof(void*);
// With 8-byte pointers the nine 32-bit flags end at byte 164, so the doubles behind them start at
// 168, the next multiple of 8, and end at 192. With 4-byte pointers the flags end at 128 and need
// no padding.
constexpr std::size_t kKeys = (kFlags + 9 * sizeof(std::int32_t) + 7) / 8 * 8;
static_assert(offsetof(WData, calibration) == 0 && offsetof(WData, scale) == 8 &&
              offsetof(WData, e0) == 16 && offsetof(WData, emax) == 24 &&
              offsetof(WData, kweight) == 32 && offsetof(WData, weight) == 40 &&
              offsetof(WData, cweight) == 48);
static_assert(offsetof(WData, energy) == kVectors &&
              offsetof(WData, absorbance) == kVectors + sizeof(void*) &&
              offsetof(WData, filtered) == kVectors + 2 * sizeof(void*) &&
              offsetof(WData, noise) == kVectors + 3 * sizeof(void*) &&
              offsetof(WData, k) == kVectors + 4 * sizeof(void*) &&
              offsetof(WData, signal) == kVectors + 5 * sizeof(void*) &&
              offsetof(WData, excluded) == kList);
static_assert(offsetof(WData, mode) == kFlags && offsetof(WData, ismean) == kFlags + 4 &&
              offsetof(WData, gridref) == kFlags + 8 && offsetof(WData, included) == kFlags + 12 &&
              offsetof(WData, ctime) == kFlags + 20 && offsetof(WData, reserved4) == kFlags + 32);
static_assert(offsetof(WData, signal_e0) == kKeys && offsetof(WData, signal_emax) == kKeys + 8 &&
              offsetof(WData, signal_kweight) == kKeys + 16 &&
              sizeof(WData) == (sizeof(void*) == 8 ? 192 : 152));
}  // namespace

std::int32_t WData::CTime = 0;

WData::WData() { Clear(); }

WData::~WData() { Clear(); }

WData& WData::operator=(const WData& other) {
  if (this == &other) return *this;
  // Elements go into the vectors already attached, so the record's pointers do not change. A
  // vector missing on either side is skipped, not created.
  for (const auto field : kVectorFields) {
    if (this->*field && other.*field) *(this->*field) = *(other.*field);
  }
  return *this;
}

void WData::Clear() {
  // Clearing goes through each attached pointer, and the destructor does the same, so a host may
  // release a vector only once it is detached. The field is null before its vector is emptied.
  for (const auto field : kVectorFields) {
    if (Columnvector* vector = std::exchange(this->*field, nullptr)) vector->Clear();
  }
  calibration = e0 = emax = kweight = 0;
  scale = weight = cweight = 1;
  mode = ismean = gridref = reserved1 = 0;
  included = 1;
  signal_e0 = signal_emax = signal_kweight = 0;
  // The new stamp makes this record newer than those stamped before it: after records stamped 0
  // and 1, clearing the first gives it 2.
  Stamp();
}

int WData::is_excluded(double value) const {
  return std::any_of(excluded.begin(), excluded.end(), [value](const auto& range) {
    return range.first <= value && value <= range.second;
  });
}

// Surplus absorbance points are accepted, and two empty vectors pass too.
bool WData::HasCurve() const {
  return energy && absorbance && absorbance->Nrows() >= energy->Nrows();
}
