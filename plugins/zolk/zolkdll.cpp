// The zolk plug-in: which columns of a ZOLK file without DXP channels go to the core.
#include "plugins/zolk/zolk_entries.h"
#include "toolkit/guard.h"
#include "toolkit/trace.h"

// A file with a heading that begins with icr_dxp is refused here. Pi stops after 11 decimals, and
// a more exact constant would shift the d-spacing worked out from it.
const ZolkTraits kZolkTraits = {
    .name = "ZOLK", .pi = 3.14159265358, .marker = "icr_dxp", .marker_required = false};

namespace {

// Below this a missing channel is a gap; from here on it ends the search.
constexpr int kChannelsAlwaysTried = 14;

// The first label that exists wins, so Gech1 hides ch1. Lytle can stand in for channel 0 and for
// no other.
Columnvector* SignalColumn(ZOLK& reader, int channel) {
  if (Columnvector* column = ChannelColumn(reader, "Gech", channel)) return column;
  if (Columnvector* column = ChannelColumn(reader, "ch", channel)) return column;
  return channel == 0 ? reader.Column("Lytle") : nullptr;
}

Columnvector* CountRateColumn(ZOLK& reader, int channel) {
  if (Columnvector* column = ChannelColumn(reader, "GeICR", channel)) return column;
  return ChannelColumn(reader, "ICR", channel);
}

DLLdata* ReadScan(const char* filename) {
  std::printf("In ZOLK module, passed %s\n", Printable(filename));
  ZOLK reader;
  // No rows kept means that the file was not taken, and null says so to the caller.
  if (!reader.Read(filename)) return nullptr;

  Columnvector* time = reader.Column("Seconds");
  EntryArray entries;
  AddAxes(reader, time, entries);
  for (int position = 0; position < kCounterPositions; ++position) {
    const Columnvector* counter = CounterColumn(reader, position);
    if (counter) std::printf("In zolk ReadD: got data for counter %d\n", position);
    entries.Add(TransmissionCounter, position, counter, time);
  }
  // Holds the result of the channel before. With ch1 to ch16 present the search runs on to channel
  // 16, finds nothing and stops; with ch14 missing, channel 13 fails and ch15 is not looked for.
  bool found = false;
  for (int channel = 0; channel < kChannelsAlwaysTried || found; ++channel) {
    found = entries.Add(FluorescenceSignal, channel, SignalColumn(reader, channel), time);
    if (found) entries.AddSecondary(channel, CountRateColumn(reader, channel), time);
  }
  return entries.Release();
}

}  // namespace

DLLdata* ReadD(const char* filename) {
  return ZeroOnException([&] { return ReadScan(filename); });
}
