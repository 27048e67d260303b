// ColumnTable: the labelled columns of a raw scan file, filled row by row.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/cvector.h"

/// Use: SetHeadings; for each line ParseRow and, if the row is good, KeepRow; Finish; Column.
class ColumnTable {
 public:
  void Clear() { *this = ColumnTable(); }
  /// Starts afresh with one empty column per label.
  void SetHeadings(std::vector<std::string> labels);
  const std::vector<std::string>& Headings() const { return heading; }

  /// The leading decimal numbers of a line, at most one per column; the caller may change them.
  /// While no row has been kept, a line with numbers also drops the columns it does not reach.
  std::span<double> ParseRow(std::string_view line);
  /// Appends the row parsed last, if it has a number for every column.
  void KeepRow();
  /// Cuts the columns to the rows kept.
  void Finish();
  /// Keeps only the first `rows` of them.
  void CutTo(int rows);

  /// The index of the first heading that begins with `label`, ignoring case. A label that ends in
  /// a digit must equal the heading, so that channel 1 never finds channel 12.
  std::optional<std::size_t> Find(std::string_view label) const;
  /// The column that Find names, or null.
  Columnvector* Column(std::string_view label);
  Columnvector& operator[](std::size_t index) { return column[index]; }

  int Columns() const { return static_cast<int>(column.size()); }
  int Rows() const { return count; }

 private:
  void Grow();

  std::vector<std::string> heading;
  std::vector<Columnvector> column;  // longer than `count` until Finish
  std::unordered_map<std::string, std::size_t> index_of_heading;  // by upper-case text
  std::vector<double> numbers;
  std::span<double> row;  // the part of `numbers` that the last line filled
  int count = 0;
};
