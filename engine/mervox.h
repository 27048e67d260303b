// The functions that libmervox14 exports to a host (docs/host-guide.md).
//
// Call them one at a time. None throws; failure is 0 or null. Progress is traced on stdout.
#pragma once

#include "engine/project.h"
#include "engine/registry.h"
#include "engine/wdata.h"
#include "plugins/contract.h"
#include "toolkit/cvector.h"

extern "C" {

// Raw scans. A handle stays valid until the library is unloaded.

/// CommandAddModules: `text` is the list of reader modules, separated by ";". Returns null.
/// CommandReadRaw: reads the file `text` and returns its handle, or null when no module takes it.
/// The first read fixes the list for good; if it names no module, the process ends with status 1.
MERVOX_API void* Command(int code, const char* text);

/// MonochromatorSpacing, DeadTime, TransmissionPositions or FluorescenceChannels.
MERVOX_API double GetValue(void* handle, int code);

/// MonochromatorSpacing in Angstrom, or DeadTime in seconds.
MERVOX_API void SetValue(void* handle, int code, double value);

/// A new vector, for FreeVector: EnergyColumn, AngleColumn, TimeColumn, TransmissionCounter
/// (channel 0 to 2), TransmissionAbsorbance (0 sample, 1 foil) or FluorescenceAbsorbance (by
/// channel). All vectors of a scan line up point for point.
MERVOX_API Columnvector* GetVector(void* handle, int type, int channel);

/// A new vector of `rows` zeros, for FreeVector.
MERVOX_API Columnvector* MakeVector(int rows);

MERVOX_API void FreeVector(Columnvector* vector);

// Weighted data. OData, UData and CData return 1 on success.

/// A new record, for FData.
MERVOX_API WData* GData();

/// Releases the record. Its vectors are emptied, not released.
MERVOX_API void FData(WData* record);

/// Sets the scan's `calibration`: an energy shift in eV if `d` is 0, else an angle offset in
/// degrees for the d-spacing `d`. The reference must have been calibrated against itself.
MERVOX_API int OData(WData* scan, WData* ref, double d);

/// Sets the scan's `cweight` by the reference's `mode`, `e0`, `emax` and `kweight`. The reference
/// must have been weighted against itself. Fails for a weight that is 0 or not finite, and in
/// modes 2, 4 and 5 when no scale can be fitted.
MERVOX_API int UData(WData* scan, WData* reference);

/// Makes `target`, which must not be in the null-terminated list, the mean of the list by each
/// record's `weight`, over the energies that all cover. Fails when energies that are NaN or do not
/// ascend leave a point of the mean without a value from every record.
MERVOX_API int CData(WData** list, WData* target);

// The project file.

/// Returns 1 when the whole file is written and every named scan will read back under its name.
/// Otherwise 0, and an earlier file is still whole. But a file that must be rewritten in place
/// (hard-linked, another user's, or in a read-only folder) can be left mixed by a kill or by two
/// savers at once, and a killed save can leave a hidden draft beside the file.
MERVOX_API int SaveMervox(ProjectData* project, const char* path);

/// The keywords and scans of a project file, without its spectra; null when it lists no scan.
/// See ProjectData for how to release the record.
MERVOX_API ProjectData* ReadMervox(const char* path);

// Services.

/// The tabulated E0 in eV, some 20 eV above the edge, for example of ("Cu", "K").
MERVOX_API double GetE0(const char* element, const char* edge);

/// dy/dx at every point, from polynomials of `order` (1 to 4) through 2 order + 1 points of
/// ascending x. The vector is the library's: do not release it; the next call overwrites it.
MERVOX_API Columnvector* CDerivative(int order, Columnvector* x, Columnvector* y);

/// The number at the start of `s`, with "." as the decimal point under any locale.
MERVOX_API double StrToDouble(const char* s);

/// Returns 0.
MERVOX_API int Success();
}
