// Succeeds when two project files with scans and spectra agree to within the fits' tolerance.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/support/project.h"
#include "toolkit/datafile.h"

namespace {

constexpr double kFitTolerance = 1e-4;

// The limit itself still counts as close. A NaN compares false, so it makes the files differ even
// when both hold it.
bool Close(double a, double b) { return std::abs(a - b) <= kFitTolerance; }

bool SameScan(const ProjectScan& a, const ProjectScan& b) {
  // Only value1 gets the tolerance; the other two values and the file name must match exactly.
  return std::strcmp(a.file, b.file) == 0 && Close(a.value1, b.value1) && a.value2 == b.value2 &&
         a.value3 == b.value3;
}

bool SameSection(const char* first, const char* second) {
  const OwnedProject a(ReadMervox(first));
  const OwnedProject b(ReadMervox(second));
  // A project that cannot be read, or one without an edge, counts as a difference. With both ends
  // given, equal also rejects lists of different length.
  return a && b && a->e0 == b->e0 && a->edge && b->edge && std::strcmp(a->edge, b->edge) == 0 &&
         std::equal(a->scans, a->scans + a->nscans, b->scans, b->scans + b->nscans, SameScan);
}

bool SameSpectra(const char* first, const char* second) {
  DataFile a;
  DataFile b;
  // No rows read means failure, so two unreadable files never pass as equal.
  if (!a.read(first) || !b.read(second)) return false;
  for (const char* heading : {"EV", "RAW", "FOIL"}) {
    const Columnvector* x = a.column(heading);
    const Columnvector* y = b.column(heading);
    if (!x || !y || !std::equal(x->begin(), x->end(), y->begin(), y->end(), Close)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong number of arguments also exits with 1, before argv[1] is touched.
  return argc == 3 && SameSection(argv[1], argv[2]) && SameSpectra(argv[1], argv[2]) ? 0 : 1;
}
