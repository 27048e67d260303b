// Any file through one reader, and on through energy and absorbance.
#include <dlfcn.h>

#include "engine/raw.h"
#include "tests/fuzz/fuzz_support.h"

// The plug-in stays loaded, because the fuzzer keeps pointers to its coverage counters.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Require(dlopen(READER_PATH, RTLD_NOW) != nullptr);
  return 0;
}

// A Raw of its own, since the registry would keep every scan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Raw scan(READER_PATH);
  if (!scan.Read(AsFile(data, size).c_str())) return 0;
  scan.SetValue(DeadTime, 1e-6);
  scan.GetValue(TransmissionPositions);
  const int last_channel = static_cast<int>(scan.GetValue(FluorescenceChannels)) - 1;
  int points = 0;
  for (const int type : {EnergyColumn, AngleColumn, TimeColumn, TransmissionCounter,
                         TransmissionAbsorbance, FluorescenceAbsorbance}) {
    for (const int channel : {0, 1, last_channel}) {
      const Columnvector* vector = scan.Get(type, channel);
      if (!vector) continue;
      Require(points == 0 || points == vector->Nrows());  // all vectors of a scan line up
      points = vector->Nrows();
    }
  }
  return 0;
}
