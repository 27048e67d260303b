/*
 * Gathers numbers row by row into one vector per heading. A line is parsed into a shared buffer,
 * where the caller may test or alter it, and enters the vectors only when kept. These grow in
 * jumps, so their lengths match the row count only after the final cut.
 */
#include "plugins/column_table.h"

#include <algorithm>
#include <limits>

#include "toolkit/stringextra.h"
#include "toolkit/text_scanner.h"

void ColumnTable::SetHeadings(std::vector<std::string> labels) {
  Clear();
  heading = std::move(labels);
  column.resize(heading.size());
  numbers.resize(heading.size());
  // Of equal headings the first wins, as emplace leaves an existing key alone.
  for (std::size_t i = 0; i < heading.size(); ++i) index_of_heading.emplace(upcase(heading[i]), i);
}

std::span<double> ColumnTable::ParseRow(std::string_view line) {
  row = std::span(numbers).first(column.size());
  row = row.first(TextScanner(line).Decimals(row));
  if (count == 0 && !row.empty()) {
    heading.resize(row.size());
    column.resize(row.size());
  }
  return row;
}

void ColumnTable::KeepRow() {
  // The test for an empty row also protects front() when there are no columns.
  if (row.empty() || row.size() != column.size()) return;
  if (count == column.front().Nrows()) Grow();
  for (std::size_t i = 0; i < row.size(); ++i) column[i].Store()[count] = row[i];
  ++count;
}

// Memory follows the rows that are there, not the count that the file announces.
void ColumnTable::Grow() {
  // Room goes 0, 1, 3, 7, 15, so regrowing stays rare; long long keeps the doubling from
  // overflowing.
  const auto rows = std::min<long long>(2LL * count + 1, std::numeric_limits<int>::max());
  for (Columnvector& values : column) values.ReFrame(static_cast<int>(rows));
}

void ColumnTable::Finish() {
  for (Columnvector& values : column) values.ReFrame(count);
}

void ColumnTable::CutTo(int rows) {
  count = std::min(count, rows);
  Finish();
}

std::optional<std::size_t> ColumnTable::Find(std::string_view label) const {
  if (label.empty()) return std::nullopt;
  if (IsDigit(label.back())) {
    const auto found = index_of_heading.find(upcase(std::string(label)));
    // ParseRow may have dropped columns whose headings are still in the map.
    if (found == index_of_heading.end() || found->second >= heading.size()) return std::nullopt;
    return found->second;
  }
  for (std::size_t i = 0; i < heading.size(); ++i) {
    if (StartsWithIgnoringCase(heading[i], label)) return i;
  }
  return std::nullopt;
}

Columnvector* ColumnTable::Column(std::string_view label) {
  const auto index = Find(label);
  return index ? &column[*index] : nullptr;
}
