// XK7B: the reader of XK7B raw scan files (docs/formats.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/column_table.h"
#include "plugins/line_reader.h"
#include "plugins/row_rules.h"

class XK7B {
 public:
  /// Returns the number of data rows kept, 0 when the file is not taken.
  int Read(const char* name);

  /// Counters go by the names that their modes give them: "I0", "Transmission1",
  /// "Fluorescence1" and so on. Null when there is no such column.
  Columnvector* Column(std::string_view label) { return table.Column(label); }
  int Columns() const { return table.Columns(); }
  /// Angstrom; 0 when the file gives none.
  double Monochromator_d() const { return monochromator_d; }

 private:
  void Clear() { *this = XK7B(); }
  void NoteIdentifier();
  void ReadMonoD();
  void ReadType();
  void ReadTable();
  std::vector<std::string> ReadHeader();
  void ReadModes(std::vector<std::string>& heading);
  void ReadOffsets();
  void ReadObservations();
  void SubtractOffsets();

  LineReader lines;
  ColumnTable table;
  std::vector<double> offsets;  // dark counts per second, one per column
  double monochromator_d = 0;
  int points = 0;  // rows announced
  std::optional<int> rows_before_identifier;
  double minangle = kHighestAngleDeg;
};
