#include "plugins/zolk/zolk.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/constants.h"
#include "toolkit/stringextra.h"
#include "toolkit/text_scanner.h"
#include "toolkit/trace.h"

namespace {

constexpr std::size_t kTagLength = 2;  // "#S", "#L" and so on
constexpr double kEvPerKev = 1000.0;

// "#S 1 ascan motor 0 1 100" or "#S 1 command 0 1 100"; 0 when the line is neither.
int AnnouncedIntervals(std::string_view line) {
  TextScanner scanner(line, kTagLength);
  if (!scanner.Integer()) return 0;
  const bool names_motor = StartsWithIgnoringCase(scanner.Word(), "A");
  if (names_motor) scanner.Word();
  const bool has_start = scanner.Number().has_value();
  const bool has_end = scanner.Number().has_value();
  return has_start && has_end ? scanner.Integer().value_or(0) : 0;
}

// Labels may hold a blank: "Counter 3", "Ge ch1".
bool ContinuesLabel(std::string_view word, std::string_view label) {
  return IsDigit(word.front()) || EqualsIgnoringCase(label, "GE");
}

std::vector<std::string> Labels(std::string_view line, bool traced) {
  std::vector<std::string> labels;
  TextScanner scanner(line, kTagLength);
  for (auto word = scanner.Word(); !word.empty(); word = scanner.Word()) {
    if (!labels.empty() && ContinuesLabel(word, labels.back())) {
      labels.back() += word;
    } else {
      labels.emplace_back(word);
      if (traced) std::printf("New heading : %s\n", labels.back().c_str());
    }
  }
  return labels;
}

// As far as both go.
bool Agree(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const auto [in_a, in_b] = std::ranges::mismatch(a, b, EqualsIgnoringCase);
  return in_a == a.end() || in_b == b.end();
}

}  // namespace

int ZOLK::Read(const char* name) {
  Clear();
  lines.Open(name);
  std::printf("In %s module, opened file %s\n", kZolkTraits.name, Printable(name));
  while (lines.ReadLine()) {
    const std::string_view tag = lines.Line().substr(0, kTagLength);
    if (tag == "#S" || tag == "#N") {
      ReadHeader();
    } else if (tag == "#C" || tag == "#D") {
      ReadComment();
    } else if (tag == "#L") {
      ReadObservations();
    }
  }
  table.Finish();
  const bool taken = !lines.Failed() && HasMarker() == kZolkTraits.marker_required;
  return taken ? table.Rows() : 0;
}

std::string ZOLK::Comment(int c) const {
  return c >= 1 && c <= std::ssize(comment) ? comment[c - 1] : "";
}

// The column count of a "#N" line is not needed: the labels and the first row tell it.
void ZOLK::ReadHeader() {
  std::printf("In %s module, reading header\n", kZolkTraits.name);
  if (!lines.Line().starts_with("#S")) return;
  const long long expected = 1LL + table.Rows() + AnnouncedIntervals(lines.Line());
  points = static_cast<int>(std::min<long long>(expected, std::numeric_limits<int>::max()));
}

void ZOLK::ReadComment() {
  std::string_view text = lines.Line().substr(kTagLength);
  if (text.starts_with(' ')) text.remove_prefix(1);
  comment.push_back(std::string(text) + '\0');
}

// Returns whether the rows that follow belong under the table's headings.
bool ZOLK::ReadLabels() {
  const std::vector<std::string> labels = Labels(lines.Line(), /*traced=*/false);
  const bool agree = Agree(labels, table.Headings());
  if (table.Rows() > 0 || labels.empty() || (agree && std::ssize(labels) == Columns()))
    return agree;
  table.SetHeadings(Labels(lines.Line(), /*traced=*/true));
  angle_column = table.Find("Monochrom");
  energy_column = table.Find("Energy");
  return true;
}

void ZOLK::ReadObservations() {
  if (points < 1) return;
  if (!ReadLabels()) points = table.Rows();  // no row of this block is expected
  while (lines.ReadLine() && table.Rows() < points && !lines.Line().starts_with('#')) {
    const std::span<double> row = table.ParseRow(lines.Line());
    // A torn row moves no mark, or it could cost the rest of the scan.
    if (std::ssize(row) == Columns() && PassesRowTests(row)) table.KeepRow();
  }
  points = table.Rows();
  lines.PushBack();
}

// Turns the row's energy into eV. Each test moves its mark even when the other one fails.
bool ZOLK::PassesRowTests(std::span<double> row) {
  double* energy = ValueIn(row, energy_column);
  const double* angle = ValueIn(row, angle_column);
  if (energy) *energy *= kEvPerKev;
  const bool energy_passes = !energy || PassesEnergyTest(*energy);
  const bool angle_passes = !angle || PassesAngleTest(*angle, minangle);
  if (energy && angle) DeriveSpacing(*angle, *energy);
  return energy_passes && angle_passes;
}

bool ZOLK::PassesEnergyTest(double energy_ev) {
  if (maxenergy > energy_ev) return false;
  maxenergy = energy_ev;
  return true;
}

// Bragg's law.
void ZOLK::DeriveSpacing(double angle_deg, double energy_ev) {
  if (monochromator_d != 0 || angle_deg == 0 || energy_ev == 0) return;
  monochromator_d = kHcEvAngstrom / (std::sin(angle_deg * kZolkTraits.pi / 180) * (2 * energy_ev));
}

bool ZOLK::HasMarker() const {
  return std::ranges::any_of(table.Headings(), [](const std::string& heading) {
    return StartsWithIgnoringCase(heading, kZolkTraits.marker);
  });
}
