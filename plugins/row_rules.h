// What the readers ask of a data row.
#pragma once

#include <optional>
#include <span>

/// The mark before the first row.
constexpr double kHighestAngleDeg = 180.0;

/// The row's value in a column, or null when there is no such column or the row stops before it.
inline double* ValueIn(std::span<double> row, std::optional<std::size_t> column) {
  return column && *column < row.size() ? &row[*column] : nullptr;
}

/// A scan's angle never rises. An angle that passes becomes the new mark.
inline bool PassesAngleTest(double angle_deg, double& minangle) {
  if (angle_deg > minangle) return false;
  minangle = angle_deg;
  return true;
}
