/*
 * Manages the storage of a vector of doubles and the arithmetic on it. Copying and resizing go
 * through ReFrame, the only place that allocates. Rows counts the elements in use and TotalRows
 * the capacity, so a vector cut to a shorter, nonzero length can grow back without a new block.
 * The operators that return a vector work on a by-value copy and leave their operands unchanged.
 */
#include "toolkit/cvector.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

// Hosts that read the fields directly rely on these offsets: 0, 8 and 16 in a total of 24 bytes
// with 64-bit pointers.
struct ColumnvectorLayout {
  static_assert(offsetof(Columnvector, Rows) == 0);
  static_assert(offsetof(Columnvector, Row) == sizeof(void*));
  static_assert(offsetof(Columnvector, TotalRows) == 2 * sizeof(void*));
  static_assert(sizeof(Columnvector) == 3 * sizeof(void*));
};

namespace {

template <class Operation>
Columnvector Mapped(Columnvector v, Operation operation) {
  std::transform(v.begin(), v.end(), v.begin(), operation);
  return v;
}

template <class Operation>
Columnvector Combined(Columnvector v, const Columnvector& other, Operation operation) {
  // Beyond the common length v keeps its own values: (1, 2, 3) + (10, 20) gives (11, 22, 3).
  const int common = std::min(v.Nrows(), other.Nrows());
  std::transform(v.begin(), v.begin() + common, other.begin(), v.begin(), operation);
  return v;
}

}  // namespace

double Columnvector::dummy = 0.0;

Columnvector::Columnvector(int size) { ReSize(size); }

Columnvector::Columnvector(const Columnvector& O) { *this = O; }

Columnvector::Columnvector(Columnvector&& O) noexcept
    : Rows(std::exchange(O.Rows, 0)),
      Row(std::exchange(O.Row, nullptr)),
      TotalRows(std::exchange(O.TotalRows, 0)) {}

Columnvector::~Columnvector() { Clear(); }

void Columnvector::Clear() {
  delete[] Row;
  Row = nullptr;
  Rows = TotalRows = 0;
}

int Columnvector::ReSize(int size) {
  if (Rows < 0 || Rows > TotalRows) return 0;
  // Clearing sets Rows to 0, so ReFrame copies nothing and zeroes the whole new block.
  if (size > TotalRows) Clear();
  return ReFrame(size);
}

int Columnvector::ReFrame(int size) {
  if (size < 0) return 0;
  if (size == 0) {
    Clear();
    return 1;
  }
  if (size > TotalRows) {
    // Allocated before the old block is released, so that a throwing new leaves the vector as it
    // was.
    double* larger = new double[size];
    std::copy_n(Row, Rows, larger);
    delete[] std::exchange(Row, larger);
    TotalRows = size;
  }
  // Needed within the old capacity too: 5 elements cut to 3 still hold the old fourth and fifth,
  // which must read 0 when the length returns to 5.
  if (size > Rows) std::fill(Row + Rows, Row + size, 0.0);
  Rows = size;
  return 1;
}

Columnvector& Columnvector::operator=(const Columnvector& O) {
  if (this == &O) return *this;
  if (ReSize(O.Rows)) *this << O.Row;
  return *this;
}

Columnvector& Columnvector::operator=(double O) {
  std::fill(begin(), end(), O);
  return *this;
}

Columnvector& Columnvector::operator<<(const double* O) {
  std::copy_n(O, Rows, Row);
  return *this;
}

Columnvector Columnvector::operator+(double O) const {
  return Mapped(*this, [O](double value) { return value + O; });
}

Columnvector Columnvector::operator-(double O) const { return *this + -O; }

Columnvector Columnvector::operator*(double O) const {
  return Mapped(*this, [O](double value) { return value * O; });
}

Columnvector Columnvector::operator/(double O) const {
  return Mapped(*this, [O](double value) { return value / O; });
}

Columnvector Columnvector::operator-() const { return Mapped(*this, std::negate()); }

Columnvector Columnvector::operator+(const Columnvector& O) const {
  return Combined(*this, O, std::plus());
}

Columnvector Columnvector::operator-(const Columnvector& O) const {
  return Combined(*this, O, std::minus());
}

int Columnvector::operator==(const Columnvector& O) const {
  return std::equal(begin(), end(), O.begin(), O.end());
}

int Columnvector::operator<(const Columnvector& O) const { return Rows <= O.Rows; }
