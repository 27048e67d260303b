// The zolk-dxp plug-in: ZOLK files with DXP detector channels, and their corrections.
#include <numbers>

#include "plugins/zolk/zolk_entries.h"
#include "toolkit/guard.h"
#include "toolkit/number_format.h"
#include "toolkit/trace.h"

const ZolkTraits kZolkTraits = {
    .name = "ZOLK DXP", .pi = std::numbers::pi, .marker = "dxp", .marker_required = true};

namespace {

// Below this a missing channel is a gap; from here on it ends the search.
constexpr int kChannelsAlwaysTried = 36;

// The timer wraps around after 2^24 microseconds; the detector's live time gives that away.
constexpr double kTimerWrapSeconds = 16.777216;
constexpr double kLargestLagSeconds = 10.0;
constexpr int kMostWraps = 1000;

// 0 also when no credible number of wraps explains the live time.
int TimerWraps(double time, double live) {
  int wraps = 0;
  while (time - live < -kLargestLagSeconds) {
    if (++wraps > kMostWraps) return 0;
    time += kTimerWrapSeconds;
  }
  return wraps;
}

void UnwrapTime(Columnvector& time, const Columnvector& live) {
  for (int row = 1; row <= live.Nrows(); ++row) {
    for (int wraps = TimerWraps(time(row), live(row)); wraps > 0; --wraps) {
      const double before = time(row);
      time(row) += kTimerWrapSeconds;
      std::printf("Correcting %d Io time %s t0 %s\n", row, FormatFixed(before, 8, 3).c_str(),
                  FormatFixed(time(row), 8, 3).c_str());
    }
  }
}

// Restores the counts lost to pile-up and scales them from the live time to the counting time,
// by which the entry is then divided.
void CorrectCounts(Columnvector& raw, const Columnvector& icr, const Columnvector& ocr,
                   const Columnvector& live, const Columnvector* time) {
  for (int row = 1; row <= raw.Nrows(); ++row) {
    const double corrfact = ocr(row) > 0 ? icr(row) / ocr(row) : 1.0;
    raw(row) *= corrfact;
    if (live(row) > 0) raw(row) = raw(row) * (time ? (*time)(row) : 1.0) / live(row);
  }
}

// Adds a channel that has all four columns. Returns whether it has at least its raw counts.
bool AddChannel(ZOLK& reader, int channel, Columnvector* time, EntryArray& entries) {
  Columnvector* raw = ChannelColumn(reader, "dxp", channel);
  const Columnvector* icr = ChannelColumn(reader, "icr_dxp", channel);
  const Columnvector* ocr = ChannelColumn(reader, "ocr_dxp", channel);
  const Columnvector* live = ChannelColumn(reader, "live_dxp", channel);
  if (raw && icr && ocr && live) {
    CorrectCounts(*raw, *icr, *ocr, *live, time);
    if (entries.Add(FluorescenceSignal, channel, raw, time))
      entries.AddSecondary(channel, ocr, time);
  }
  return raw != nullptr;
}

DLLdata* ReadScan(const char* filename) {
  ZOLK reader;
  if (!reader.Read(filename)) return nullptr;

  Columnvector* time = reader.Column("Seconds");
  const Columnvector* live = reader.Column("live_dxp1");
  if (time && live) UnwrapTime(*time, *live);

  EntryArray entries;
  AddAxes(reader, time, entries);
  for (int position = 0; position < kCounterPositions; ++position) {
    entries.Add(TransmissionCounter, position, CounterColumn(reader, position), time);
  }
  bool found = false;
  for (int channel = 0; channel < kChannelsAlwaysTried || found; ++channel) {
    found = AddChannel(reader, channel, time, entries);
  }
  return entries.Release();
}

}  // namespace

DLLdata* ReadD(const char* filename) {
  return ZeroOnException([&] { return ReadScan(filename); });
}
