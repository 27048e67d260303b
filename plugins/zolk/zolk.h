// ZOLK: the reader of ZOLK raw scan files (docs/formats.md), built into zolk and zolk-dxp.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/column_table.h"
#include "plugins/line_reader.h"
#include "plugins/row_rules.h"

/// All that differs between the two builds of the class.
struct ZolkTraits {
  const char* name;      ///< in trace lines
  double pi;             ///< in the derived d-spacing; stored results rest on each build's value
  const char* marker;    ///< a file is taken by whether a heading begins with this ...
  bool marker_required;  ///< ... and whether that is required or forbidden
};
/// Defined by each plug-in.
extern const ZolkTraits kZolkTraits;

class ZOLK {
 public:
  /// Reads the scans of a file whose labels agree into one set of columns, the energy in eV.
  /// Returns the number of rows kept, 0 when the file is not taken.
  int Read(const char* name);

  /// Null when there is no such column.
  Columnvector* Column(std::string_view label) { return table.Column(label); }
  int Columns() const { return table.Columns(); }
  /// Angstrom, from the first row with an angle and an energy; 0 when there was none.
  double Monochromator_d() const { return monochromator_d; }
  /// The text of comment `c`, counted from 1, with a closing NUL; "" when there is no such comment.
  std::string Comment(int c) const;

 private:
  void Clear() { *this = ZOLK(); }
  void ReadHeader();
  void ReadComment();
  bool ReadLabels();
  void ReadObservations();
  bool PassesRowTests(std::span<double> row);
  bool PassesEnergyTest(double energy_ev);
  void DeriveSpacing(double angle_deg, double energy_ev);
  bool HasMarker() const;

  std::vector<std::string> comment;
  LineReader lines;
  ColumnTable table;
  std::optional<std::size_t> angle_column;
  std::optional<std::size_t> energy_column;
  double monochromator_d = 0;
  int points = 0;  // rows expected so far in the file
  double minangle = kHighestAngleDeg;
  double maxenergy = 0;  // eV
};
