/*
 * Reads numbers and words by moving the view `rest` forward over the text. Signed skips white
 * space, takes the sign and hands a copy of the view to one of the Take functions, which cut what
 * they read off its front; `rest` moves past the number only if that succeeds. Decimals tries
 * PlainDecimal first and, where that gives up, has Decimal read again from the same place.
 */
#include "toolkit/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "toolkit/stringextra.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsWordCharacter(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// from_chars reports overflow and underflow alike; the order of magnitude tells them apart.
bool Overflows(std::string_view number, std::chars_format format) {
  const bool hex = format == std::chars_format::hex;
  const std::string_view mantissa = number.substr(0, number.find_first_of(hex ? "pP" : "eE"));
  // For "1e400" point is 1, leading 0 and the exponent 400, so the sum 401 means overflow;
  // "0.001e-400" gives 1 - 4 - 400, an underflow. A hexadecimal digit counts as 4 because its
  // exponent is a power of two.
  const double point = static_cast<double>(std::min(mantissa.find('.'), mantissa.size()));
  const double leading = static_cast<double>(mantissa.find_first_not_of("0."));
  // Without an exponent the scanner starts at the end and yields 0. Integer may come back here for
  // a huge exponent, but its digits hold no further exponent, so the recursion ends.
  const int exponent = TextScanner(number, mantissa.size() + 1).Integer().value_or(0);
  return (point - leading) * (hex ? 4 : 1) + exponent > 0;
}

std::optional<double> TakeDigits(std::string_view& text, std::chars_format format) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
  if (error == std::errc::invalid_argument) return std::nullopt;
  const std::size_t length = end - text.data();
  // Out of range, from_chars leaves `value` alone but still reports where the number ends, so the
  // text moves on past it.
  if (error != std::errc()) value = Overflows(text.substr(0, length), format) ? kInfinity : 0;
  text.remove_prefix(length);
  return value;
}

std::optional<double> TakeDecimal(std::string_view& text) {
  // from_chars would itself accept a minus sign, "inf" or "nan". Checking the first character
  // keeps them out, so "--5" fails once Signed has taken one sign.
  if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return std::nullopt;
  return TakeDigits(text, std::chars_format::general);
}

std::optional<double> TakeHexadecimal(std::string_view& text) {
  if (text.size() < 3 || !StartsWithIgnoringCase(text, "0x")) return std::nullopt;
  std::string_view digits = text.substr(2);
  if (digits[0] != '.' && kHexDigits.find(digits[0]) == kHexDigits.npos) return std::nullopt;
  const auto value = TakeDigits(digits, std::chars_format::hex);
  // `text` stays put on failure, so for "0xg" TakeAnyForm goes on to TakeDecimal, which reads the
  // 0 and leaves "xg".
  if (value) text = digits;
  return value;
}

bool TakeWholeWord(std::string_view& text, std::string_view word) {
  if (!StartsWithIgnoringCase(text, word)) return false;
  if (text.size() > word.size() && IsWordCharacter(text[word.size()])) return false;
  text.remove_prefix(word.size());
  return true;
}

std::optional<double> TakeAnyForm(std::string_view& text) {
  // "inf" does not match the front of "infinity", since a word character follows it; the second
  // test then takes the whole word.
  if (TakeWholeWord(text, "inf") || TakeWholeWord(text, "infinity")) return kInfinity;
  if (TakeWholeWord(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
  if (const auto value = TakeHexadecimal(text)) return value;
  return TakeDecimal(text);
}

std::optional<double> TakeWholeNumber(std::string_view& text) {
  // Cutting the view at the first non-digit hides any point or exponent from TakeDecimal: "12e3"
  // gives 12 and leaves "e3".
  std::string_view digits = text.substr(0, text.find_first_not_of(kDigits));
  text.remove_prefix(digits.size());
  return TakeDecimal(digits);
}

// The short cut for what data rows are made of: up to 15 digits, and a power of ten up to 22. Both
// are exact as doubles, so one multiplication or division rounds correctly.
class PlainDecimal {
 public:
  explicit PlainDecimal(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

  // False for anything but such a number between blanks.
  bool Read(double& value) {
    while (Take(' ')) continue;
    const bool negative = Take('-');
    std::uint64_t mantissa = 0;
    const std::ptrdiff_t whole = TakeDigits(mantissa);
    const std::ptrdiff_t decimals = Take('.') ? TakeDigits(mantissa) : 0;
    // Leading zeros count too. A longer run of digits may have wrapped `mantissa`, but it is
    // rejected here before the value is used.
    if (whole + decimals == 0 || whole + decimals > kExactDigits) return false;
    std::ptrdiff_t power = -decimals;
    if (!AtWordEnd() && !(TakeExponent(power) && AtWordEnd())) return false;
    const auto digits = static_cast<double>(static_cast<std::int64_t>(mantissa));
    // "1.25e3" has mantissa 125 and power -2 + 3 = 1, giving 125 * 10. The index stays inside the
    // table: -power is at most 15 without an exponent, and TakeExponent checks the sum otherwise.
    value = power < 0 ? digits / kPowersOfTen[-power] : digits * kPowersOfTen[power];
    if (negative) value = -value;
    return true;
  }

  std::string_view Rest() const { return {at, end}; }

 private:
  static constexpr int kExactDigits = 15;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

  bool AtWordEnd() const { return at == end || *at == ' '; }

  bool Take(char c) {
    if (at == end || *at != c) return false;
    ++at;
    return true;
  }

  // Appends the digits to `number` and returns how many there were.
  std::ptrdiff_t TakeDigits(std::uint64_t& number) {
    const char* start = at;
    for (; at != end && IsDigit(*at); ++at) number = number * 10 + (*at - '0');
    return at - start;
  }

  bool TakeExponent(std::ptrdiff_t& power) {
    if (!Take('e') && !Take('E')) return false;
    const int sign = !Take('+') && Take('-') ? -1 : 1;
    std::uint64_t exponent = 0;
    const std::ptrdiff_t length = TakeDigits(exponent);
    // Three digits at most keep the exponent small enough for the cast and the sum.
    if (length == 0 || length > 3) return false;
    power += sign * static_cast<std::ptrdiff_t>(exponent);
    // The limit applies after the decimals are counted in, so "1.5e23" passes with power 22 while
    // "1e23" does not.
    return std::abs(power) < std::ssize(kPowersOfTen);
  }

  const char* at;
  const char* end;
};

}  // namespace

// substr throws when the start lies beyond the end, hence the min.
TextScanner::TextScanner(std::string_view text, std::size_t start)
    : rest(text.substr(std::min(start, text.size()))) {}

void TextScanner::SkipSpace() {
  std::size_t length = 0;
  while (length < rest.size() && IsSpace(rest[length])) ++length;
  rest.remove_prefix(length);
}

template <class Read>
std::optional<double> TextScanner::Signed(Read read) {
  SkipSpace();
  std::string_view text = rest;
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::optional<double> magnitude = read(text);
  if (!magnitude) return std::nullopt;
  rest = text;
  return negative ? -*magnitude : *magnitude;
}

std::optional<double> TextScanner::Decimal() { return Signed(TakeDecimal); }

std::size_t TextScanner::Decimals(std::span<double> values) {
  std::size_t count = 0;
  for (; count < values.size(); ++count) {
    // A failed Read writes nothing to its argument and `rest` has not moved, so entries from
    // `count` on keep their old values.
    if (PlainDecimal plain(rest); plain.Read(values[count])) {
      rest = plain.Rest();
    } else if (const auto value = Decimal()) {
      values[count] = *value;
    } else {
      break;
    }
  }
  return count;
}

std::optional<double> TextScanner::Number() { return Signed(TakeAnyForm); }

std::optional<int> TextScanner::Integer() {
  using Limits = std::numeric_limits<int>;
  const auto value = Signed(TakeWholeNumber);
  if (!value) return std::nullopt;
  // Clamping while still a double makes the cast valid even for an infinity from a very long run
  // of digits.
  return static_cast<int>(std::clamp<double>(*value, Limits::min(), Limits::max()));
}

// The result is a view into the scanned text, so it is usable only as long as that text lives.
std::string_view TextScanner::Word() {
  SkipSpace();
  const auto word = rest.substr(0, std::find_if(rest.begin(), rest.end(), IsSpace) - rest.begin());
  rest.remove_prefix(word.size());
  return word;
}

// White space stays skipped even when `c` does not follow. A white space `c` never matches, as it
// has just been passed over.
bool TextScanner::Skip(char c) {
  SkipSpace();
  if (!rest.starts_with(c)) return false;
  rest.remove_prefix(1);
  return true;
}
