#include "engine/scan_line.h"

#include <algorithm>

#include "toolkit/number_format.h"
#include "toolkit/text_scanner.h"

namespace {

// The file holds the third number in millionths.
constexpr double kValue3Written = 1e6;
constexpr double kValue3Read = 1e-6;

char MaskCharacter(double value) {
  if (value < 0) return 'I';
  return value == 0 ? 'X' : '.';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsMaskCharacter(char c) { return c == '.' || c == 'X' || c == 'I'; }

// Without a mask to vouch for them, the numbers must stand apart: "2024-01-05" is three as well.
bool HasThreeWords(std::string_view text) {
  TextScanner scanner(text);
  scanner.Word();
  scanner.Word();
  return !scanner.Word().empty();
}

std::optional<ScanLine> MatchAt(std::string_view line, std::size_t offset) {
  TextScanner scanner(line, offset);
  const auto value1 = scanner.Number();
  const auto value2 = scanner.Number();
  const auto value3 = scanner.Number();
  if (!value1 || !value2 || !value3) return std::nullopt;
  const std::string_view mask = scanner.Word();
  const bool matches = mask.empty() ? HasThreeWords(line.substr(offset)) : IsMaskCharacter(mask[0]);
  if (!matches) return std::nullopt;
  return ScanLine{std::string(line.substr(0, offset)), *value1, *value2, *value3 * kValue3Read,
                  std::string(mask)};
}

}  // namespace

std::string FormatScanLine(const ProjectScan& scan) {
  std::string line = scan.file ? scan.file : "";
  line += ' ' + FormatFixed(scan.value1, 10, 6) + ' ' + FormatFixed(scan.value2, 6, 2) + ' ' +
          FormatFixed(scan.value3 * kValue3Written, 7, 3) + ' ';
  if (scan.mask) {
    for (const double value : *scan.mask) line += MaskCharacter(value);
  }
  return line;
}

std::size_t OffsetsToTry(std::string_view line) { return std::min(line.size(), kLongestWord + 1); }

std::optional<ScanLine> ParseScanLine(std::string_view line) {
  for (std::size_t offset = 1; offset < OffsetsToTry(line); ++offset) {
    // The later blanks of a run would only fail as the first one did.
    if (!IsBlank(line[offset]) || IsBlank(line[offset - 1])) continue;
    if (auto scan = MatchAt(line, offset)) return scan;
  }
  return std::nullopt;
}
