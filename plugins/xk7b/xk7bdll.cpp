// The xk7b plug-in: which columns of an XK7B file go to the core.
#include "plugins/entry_array.h"
#include "plugins/xk7b/xk7b.h"
#include "toolkit/guard.h"
#include "toolkit/trace.h"

namespace {

// The index is the channel sent, so a missing counter leaves a gap and shifts no other.
constexpr const char* kCounterLabels[] = {"I0", "Transmission1", "Transmission2"};
constexpr int kFluorescenceChannel = 3;  // any number would do: the core renumbers from 0

DLLdata* ReadScan(const char* filename) {
  XK7B reader;
  std::printf("In XK7B module, passed %s\n", Printable(filename));
  if (!reader.Read(filename)) return nullptr;

  // Null when the file has no such column; the counters then go out as undivided counts.
  Columnvector* time = reader.Column("time/s");
  EntryArray entries;
  entries.AddSpacing(reader.Monochromator_d());
  entries.Add(TimeColumn, 0, time);
  entries.Add(AngleColumn, 0, reader.Column("Angle(o)"));
  for (int position = 0; position < std::ssize(kCounterLabels); ++position) {
    const Columnvector* counter = reader.Column(kCounterLabels[position]);
    if (counter) std::printf("In XK7B ReadD: got data for counter %d\n", position);
    entries.Add(TransmissionCounter, position, counter, time);
  }
  // The second fluorescence column goes out as the secondary of the first, under the same channel,
  // so without the first neither is sent.
  if (entries.Add(FluorescenceSignal, kFluorescenceChannel, reader.Column("Fluorescence1"), time)) {
    entries.AddSecondary(kFluorescenceChannel, reader.Column("Fluorescence2"), time);
  }
  return entries.Release();
}

}  // namespace

// ReadScan may throw, for example when memory runs out, but the contract lets no exception leave.
DLLdata* ReadD(const char* filename) {
  return ZeroOnException([&] { return ReadScan(filename); });
}
