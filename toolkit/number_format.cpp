/*
 * Formats doubles through std::to_chars, which ignores the locale.
 */
#include "toolkit/number_format.h"

#include <charconv>

namespace {

// The largest double has 309 digits before the point.
constexpr int kLongestNumber = 400;

std::string Format(double value, std::chars_format format, int precision) {
  char text[kLongestNumber];
  const auto [end, error] = std::to_chars(text, text + kLongestNumber, value, format, precision);
  // A result too long for the buffer, as many decimals can make it, gives an empty string.
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

std::string FormatGeneral(double value, int digits) {
  return Format(value, std::chars_format::general, digits);
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string text = Format(value, std::chars_format::fixed, decimals);
  // Text wider than the field is never cut; "3.14" in width 8 gets 4 spaces in front.
  const int padding = width - static_cast<int>(text.size());
  if (padding > 0) text.insert(0, padding, ' ');
  return text;
}
