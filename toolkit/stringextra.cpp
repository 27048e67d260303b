/*
 * Folds letter case and handles blanks byte by byte; both comparisons pass each side through
 * Upper, so bytes other than letters must match exactly.
 */
#include "toolkit/stringextra.h"

#include <algorithm>

namespace {

constexpr std::size_t kTabWidth = 8;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string upcase(std::string lcasestr) {
  for (char& c : lcasestr) c = Upper(c);
  return lcasestr;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Upper(x) == Upper(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

void AppendTab(std::string& line) { line.append(kTabWidth - line.size() % kTabWidth, ' '); }

// For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which erases
// everything.
void RemoveTrailingBlanks(std::string& line) { line.erase(line.find_last_not_of(' ') + 1); }
