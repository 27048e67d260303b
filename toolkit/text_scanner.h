// TextScanner: the one number parser. It reads the same under any locale.
#pragma once

#include <optional>
#include <span>
#include <string_view>

/// A cursor on a text. Every read first skips white space; a read that fails takes nothing else.
class TextScanner {
 public:
  /// Starts at index `start`, or at the end of a shorter text.
  explicit TextScanner(std::string_view text, std::size_t start = 0);

  /// Sign, digits with an optional point, optional exponent. Overflow gives an infinity.
  std::optional<double> Decimal();
  /// Fills `values` with as many decimals as follow, and returns their number.
  std::size_t Decimals(std::span<double> values);
  /// Also the hexadecimal form, and "inf", "infinity" and "nan" in any case as whole words.
  std::optional<double> Number();
  /// Sign and digits, limited to the range of int.
  std::optional<int> Integer();
  /// The characters up to the next white space; empty at the end of the text.
  std::string_view Word();
  /// Steps over `c` if it comes next.
  bool Skip(char c);

 private:
  void SkipSpace();
  /// Reads a sign, then the magnitude that `read` takes from the front of what follows.
  template <class Read>
  std::optional<double> Signed(Read read);

  std::string_view rest;
};
