#include "plugins/xk7b/xk7b.h"

#include "toolkit/number_format.h"
#include "toolkit/stringextra.h"
#include "toolkit/text_scanner.h"
#include "toolkit/trace.h"

namespace {

constexpr std::string_view kIdentifier = "9809";
constexpr std::string_view kHeadingMarker = "Angle(c)";

// Where the header lines hold their values, as 0-based character indices.
constexpr std::size_t kSpacingIndex = 27;
constexpr std::size_t kScanModeIndex = 24;
constexpr std::size_t kHeadingsIndex = 2;
constexpr std::size_t kPerColumnIndex = 11;

enum ColumnMode { kIncident = 1, kTransmission = 2, kFluorescence = 3 };

std::optional<int> AnnouncedRows(std::string_view line) {
  constexpr std::string_view kMarker = "Points=";
  const std::size_t marker = line.find(kMarker);
  if (marker == line.npos) return std::nullopt;
  // One character of padding follows the "=", unless the count has filled it.
  const std::size_t next = marker + kMarker.size();
  const bool padded = next < line.size() && !IsDigit(line[next]);
  return TextScanner(line, padded ? next + 1 : next).Integer();
}

std::string NumberedHeading(const char* kind, int number) {
  std::string heading = kind + std::to_string(number);
  std::printf("New header %s\n", heading.c_str());
  return heading;
}

}  // namespace

int XK7B::Read(const char* name) {
  Clear();
  lines.Open(name);
  std::printf("In XK7B module, opened file %s\n", Printable(name));
  if (!lines.ReadLine() || !lines.Contains(kIdentifier)) return 0;
  std::optional<double> spacing_of_table;
  while (lines.ReadLine()) {
    NoteIdentifier();
    // A second scan: whatever its header has added to the first one is taken back.
    if (spacing_of_table && lines.Contains(kHeadingMarker)) {
      monochromator_d = *spacing_of_table;
      table.CutTo(rows_before_identifier.value_or(table.Rows()));
      break;
    }
    if (lines.Contains("Mono")) ReadMonoD();
    if (lines.Contains("XK7B")) ReadType();
    if (lines.Contains(kHeadingMarker)) {
      ReadTable();
      spacing_of_table = monochromator_d;
    }
  }
  return lines.Failed() ? 0 : table.Rows();
}

// Such a line may begin a second scan, whose header can hold lines that pass for rows.
void XK7B::NoteIdentifier() {
  if (Columns() > 0 && TextScanner(lines.Line()).Word() == kIdentifier) {
    rows_before_identifier = table.Rows();
  }
}

void XK7B::ReadMonoD() {
  monochromator_d = TextScanner(lines.Line(), kSpacingIndex).Decimal().value_or(monochromator_d);
  std::printf("Reading Mono D spacing:%s\n", FormatGeneral(monochromator_d).c_str());
}

void XK7B::ReadType() {
  std::printf("Mode = %d\n", TextScanner(lines.Line(), kScanModeIndex).Integer().value_or(0));
  points = AnnouncedRows(lines.Line()).value_or(points);
  std::printf("%d points found\n\n", points);
}

void XK7B::ReadTable() {
  std::vector<std::string> heading = ReadHeader();
  lines.ReadLine();
  ReadModes(heading);
  table.SetHeadings(std::move(heading));
  lines.ReadLine();
  ReadOffsets();
  ReadObservations();
}

std::vector<std::string> XK7B::ReadHeader() {
  std::vector<std::string> heading;
  TextScanner scanner(lines.Line(), kHeadingsIndex);
  for (auto word = scanner.Word(); !word.empty(); word = scanner.Word()) {
    heading.emplace_back(word);
    std::printf("New heading : %s\n", heading.back().c_str());
  }
  return heading;
}

void XK7B::ReadModes(std::vector<std::string>& heading) {
  TextScanner scanner(lines.Line(), kPerColumnIndex);
  int transmission = 0;
  int fluorescence = 0;
  for (std::size_t i = 1; i < heading.size(); ++i) {
    const int mode = scanner.Integer().value_or(0);
    if (mode == kIncident) heading[i] = "I0";
    if (mode == kTransmission) heading[i] = NumberedHeading("Transmission", ++transmission);
    if (mode == kFluorescence) heading[i] = NumberedHeading("Fluorescence", ++fluorescence);
  }
}

void XK7B::ReadOffsets() {
  TextScanner scanner(lines.Line(), kPerColumnIndex);
  offsets.assign(Columns(), 0.0);
  for (std::size_t i = 1; i < offsets.size(); ++i) offsets[i] = scanner.Decimal().value_or(0.0);
}

void XK7B::ReadObservations() {
  if (points <= 0) return;
  const auto angle_column = table.Find("Angle(o)");
  while (lines.ReadLine() && table.Rows() < points && !lines.Contains(kHeadingMarker)) {
    NoteIdentifier();
    const std::span<double> row = table.ParseRow(lines.Line());
    // A torn row moves no mark, or it could cost the rest of the scan.
    if (std::ssize(row) != Columns()) continue;
    const double* angle = ValueIn(row, angle_column);
    if (!angle || PassesAngleTest(*angle, minangle)) table.KeepRow();
  }
  table.Finish();
  points = table.Rows();
  SubtractOffsets();
  lines.PushBack();
}

// In table order, so an offset on the time column itself holds for the columns after it.
void XK7B::SubtractOffsets() {
  const Columnvector* time = Column("time/s");
  if (!time) return;
  for (int i = 0; i < Columns(); ++i) table[i] = table[i] - *time * offsets[i];
}
