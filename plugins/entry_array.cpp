/*
 * Builds the array of columns that a plug-in returns, and frees it. Each entry owns a copy of its
 * column, turned into a rate if a counting time is given. The collection frees these copies itself
 * until Release passes them on; then FreeD must.
 */
#include "plugins/entry_array.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void ReleaseValues(const DLLdata& entry) { delete[] static_cast<double*>(entry.data); }

}  // namespace

int Copyvector(DLLdata* D, const Columnvector& cv, Columnvector* RTC) {
  const int rows = cv.Nrows();
  double* values = rows > 0 ? new double[rows] : nullptr;
  if (RTC) {
    // 500 counts in 2 s become 250 per second.
    std::transform(cv.begin(), cv.end(), RTC->begin(), values, std::divides());
  } else {
    std::copy(cv.begin(), cv.end(), values);
  }
  D->data = values;
  D->count = rows;
  return rows;
}

void FreeD(DLLdata* D) {
  if (!D) return;
  for (const DLLdata* entry = D; entry->contents != EndOfData; ++entry) ReleaseValues(*entry);
  delete[] D;
}

EntryArray::~EntryArray() { std::for_each(entries.begin(), entries.end(), ReleaseValues); }

void EntryArray::AddSpacing(double d_angstrom) {
  if (d_angstrom == 0) return;
  Columnvector value(1);
  value(1) = d_angstrom;
  Add(MonochromatorSpacing, 0, &value);
}

bool EntryArray::Add(ContentsCode contents, int channel, const Columnvector* column,
                     Columnvector* time) {
  if (!column || column->Nrows() == 0) return false;
  // The entry goes in with null data first: should the copy fail to get memory, the destructor has
  // only a null to delete.
  entries.push_back({contents, channel, 0, nullptr});
  Copyvector(&entries.back(), *column, time);
  return true;
}

void EntryArray::AddSecondary(int channel, const Columnvector* column, Columnvector* time) {
  if (!column) return;
  std::printf("Got fluorescence data for channel %d\n", channel);
  Add(FluorescenceSecondary, channel, column, time);
}

DLLdata* EntryArray::Release() {
  auto* array = new DLLdata[entries.size() + 1];
  *std::copy(entries.begin(), entries.end(), array) = {EndOfData, 0, 0, nullptr};
  // Without this the destructor would delete values that the returned array now holds.
  entries.clear();
  return array;
}
