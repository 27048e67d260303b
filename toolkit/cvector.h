// Columnvector: the 1-based vector of doubles that every curve is made of.
#pragma once

#include <cstdint>

#include "toolkit/export.h"

/// Copies are deep. An index outside 1..Nrows() is no error: it reaches the spare element.
class MERVOX_API Columnvector {
 public:
  Columnvector() = default;
  /// `size` zeros; empty when `size` is 0 or less.
  explicit Columnvector(int size);
  Columnvector(const Columnvector& O);
  Columnvector(Columnvector&& O) noexcept;
  ~Columnvector();

  /// Empties the vector and releases its storage.
  void Clear();
  /// Sets the length. The values stay only if the capacity suffices; otherwise all are 0.
  /// Returns 1, or 0 (nothing changed) for a negative size.
  int ReSize(int size);
  /// Sets the length, always keeping the leading values; new elements are 0. Returns as ReSize.
  int ReFrame(int size);

  double& operator()(int entry) { return entry >= 1 && entry <= Rows ? Row[entry - 1] : dummy; }
  double operator()(int entry) const {
    return entry >= 1 && entry <= Rows ? Row[entry - 1] : dummy;
  }
  int Nrows() const { return Rows; }
  /// The elements, 0-based; valid until the vector is resized, assigned to or destroyed.
  double* Store() const { return Row; }

  double* begin() { return Row; }
  double* end() { return Row + Rows; }
  const double* begin() const { return Row; }
  const double* end() const { return Row + Rows; }

  Columnvector& operator=(const Columnvector& O);
  /// Sets every element; the length stays.
  Columnvector& operator=(double O);
  /// Loads Nrows() values from `O`.
  Columnvector& operator<<(const double* O);

  Columnvector operator+(double O) const;
  Columnvector operator-(double O) const;
  Columnvector operator*(double O) const;
  Columnvector operator/(double O) const;
  Columnvector operator-() const;
  /// Element by element over the common length; the result has this vector's length.
  Columnvector operator+(const Columnvector& O) const;
  Columnvector operator-(const Columnvector& O) const;

  /// 1 when lengths and elements are equal.
  int operator==(const Columnvector& O) const;
  /// 1 when this vector is no longer than `O`, whatever the elements.
  int operator<(const Columnvector& O) const;

  /// The spare element. The core and each plug-in have their own.
  static double dummy;

 private:
  friend struct ColumnvectorLayout;

  // Hosts read these three fields directly, so the storage is a plain pointer.
  std::int32_t Rows = 0;
  double* Row = nullptr;
  std::int32_t TotalRows = 0;
};
