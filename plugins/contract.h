// The contract between the core library and a reader plug-in.
#pragma once

#include <cstddef>
#include <cstdint>

/// One number space for array entries, vector types, value codes, node types and commands.
enum ContentsCode : std::int32_t {
  EndOfData = 0,                ///< ends a plug-in's array
  EnergyColumn = 3,             ///< eV
  TransmissionCounter = 4,      ///< per second; channel 0 incident, 1 and 2 transmitted
  FluorescenceSecondary = 5,    ///< a channel's count rate, per second; follows its signal
  FluorescenceSignal = 6,       ///< per second
  AngleColumn = 7,              ///< monochromator angle, degrees
  TimeColumn = 9,               ///< counting time, seconds
  MonochromatorSpacing = 10,    ///< d-spacing, Angstrom; one value
  DeadTime = 11,                ///< value code: detector dead time, seconds
  IgnoredEntry = 12,            ///< an entry that the core skips
  TransmissionAbsorbance = 13,  ///< vector type
  FluorescenceAbsorbance = 14,  ///< vector type
  RawScanType = 15,             ///< registry node that owns a raw scan
  CommandReadRaw = 16,          ///< command: read a raw scan file
  TransmissionPositions = 18,   ///< value code: transmission absorbances on offer (0, 1 or 2)
  FluorescenceChannels = 19,    ///< value code: number of fluorescence channels
  CommandAddModules = 26,       ///< command: set the reader-module list
};

/// One entry of the array that a plug-in returns.
struct DLLdata {
  std::int32_t contents;  ///< a ContentsCode
  std::int32_t channel;   ///< counter position or fluorescence channel, else 0
  std::int32_t count;     ///< number of values
  void* data;             ///< `count` doubles; null when there are none
};

static_assert(offsetof(DLLdata, contents) == 0 && offsetof(DLLdata, channel) == 4 &&
              offsetof(DLLdata, count) == 8 && offsetof(DLLdata, data) == 8 + sizeof(void*) &&
              sizeof(DLLdata) == 8 + 2 * sizeof(void*));

#if !defined(MERVOX_BUILDING_PLUGIN)
#define MERVOX_PLUGIN_API
#elif defined(_WIN32)
#define MERVOX_PLUGIN_API __declspec(dllexport)
#else
#define MERVOX_PLUGIN_API __attribute__((visibility("default")))
#endif

// All that a plug-in exports. Neither function may throw.
extern "C" {

/// Reads a raw scan file into a new array ended by an EndOfData entry.
/// Returns null when this reader does not take the file.
MERVOX_PLUGIN_API DLLdata* ReadD(const char* filename);

/// Releases an array that the same plug-in's ReadD returned. Null does nothing.
MERVOX_PLUGIN_API void FreeD(DLLdata* D);
}
