/*
 * Finds columns of a read ZOLK file by label and hands the axes to an entry array; a label without
 * a column gives null.
 */
#include "plugins/zolk/zolk_entries.h"

Columnvector* FirstColumn(ZOLK& reader, std::initializer_list<std::string_view> labels) {
  for (const std::string_view label : labels) {
    if (Columnvector* column = reader.Column(label)) return column;
  }
  return nullptr;
}

Columnvector* ChannelColumn(ZOLK& reader, const char* stem, int channel) {
  // Channel 0 with the stem "ch" asks for "ch1".
  return reader.Column(stem + std::to_string(channel + 1));
}

Columnvector* CounterColumn(ZOLK& reader, int position) {
  if (position == 0) return reader.Column("Monitor");
  if (position == 1) return reader.Column("Detector");
  return FirstColumn(reader, {"Counter3", "C3", "Foil"});
}

void AddAxes(ZOLK& reader, const Columnvector* time, EntryArray& entries) {
  const Columnvector* angle = FirstColumn(reader, {"Encoder", "Monochrom"});
  entries.AddSpacing(reader.Monochromator_d());
  entries.Add(TimeColumn, 0, time);
  entries.Add(AngleColumn, 0, angle);
  // A spacing of 0 means that no row had both an angle and an energy, so the angle alone could not
  // give the energy.
  if (!angle || reader.Monochromator_d() == 0)
    entries.Add(EnergyColumn, 0, reader.Column("Energy"));
}
