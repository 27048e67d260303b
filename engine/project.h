// The record of a project file (docs/formats.md), as the host builds and receives it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/wdata.h"
#include "toolkit/cvector.h"

struct ProjectScan {
  char* file;
  double value1;  ///< saved to 6 decimals
  double value2;  ///< saved to 2 decimals
  double value3;  ///< saved in millionths, to 3 decimals
  /// May be null. Saved as "." above 0, "X" at 0, "I" below; read back as 1, 0 and 0.
  Columnvector* mask;
};

/// The library has no function that releases what ReadMervox returns. The host can: FreeVector for
/// each `mask`; the C library's free for each `file`, then `scans`, `absorber`, `edge` and the
/// record. (On Windows that is the free of msvcrt.dll.)
struct ProjectData {
  char* absorber;    ///< null or "" for none
  char* edge;        ///< null or "" for none
  WData* sample;     ///< saved as the columns EV and RAW; null after a read
  WData* reference;  ///< saved as FOIL if its energies equal the sample's; null after a read
  double e0;         ///< eV; 0 for none
  std::int32_t nscans;
  ProjectScan* scans;
  void* reserved;  ///< not used by the library
};

static_assert(offsetof(ProjectScan, file) == 0 && offsetof(ProjectScan, value1) == 8 &&
              offsetof(ProjectScan, value2) == 16 && offsetof(ProjectScan, value3) == 24 &&
              offsetof(ProjectScan, mask) == 32 && sizeof(ProjectScan) == 40);
static_assert(offsetof(ProjectData, absorber) == 0 &&
              offsetof(ProjectData, edge) == sizeof(void*) &&
              offsetof(ProjectData, sample) == 2 * sizeof(void*) &&
              offsetof(ProjectData, reference) == 3 * sizeof(void*) &&
              offsetof(ProjectData, e0) == 4 * sizeof(void*) &&
              offsetof(ProjectData, nscans) == 4 * sizeof(void*) + 8 &&
              offsetof(ProjectData, scans) == 5 * sizeof(void*) + 8 &&
              offsetof(ProjectData, reserved) == 6 * sizeof(void*) + 8 &&
              sizeof(ProjectData) == (sizeof(void*) == 8 ? 64 : 40));
