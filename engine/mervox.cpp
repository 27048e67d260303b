// The exported functions, except those of the project file.
#include "engine/mervox.h"

#include <cmath>

#include "engine/derivative.h"
#include "engine/raw.h"
#include "toolkit/atom.h"
#include "toolkit/guard.h"
#include "toolkit/text_scanner.h"
#include "toolkit/trace.h"

namespace {

bool BothHaveCurves(const WData* scan, const WData* reference) {
  return scan && reference && scan->HasCurve() && reference->HasCurve();
}

}  // namespace

// Null means failure only for CommandReadRaw; the other codes return it in any case.
void* Command(int code, const char* text) {
  std::printf("Command received: %d %s\n", code, Printable(text));
  return ZeroOnException([&]() -> void* {
    if (code == CommandAddModules) OBase.AddModules(text);
    if (code != CommandReadRaw) return nullptr;
    auto* scan = static_cast<Raw*>(OBase.Append(RawScanType));
    return scan->Read(text) ? scan : nullptr;
  });
}

// An unknown handle gives 0, the same as a stored 0.
double GetValue(void* handle, int code) {
  Object* node = OBase.Find(handle);
  return node ? node->Get(code) : 0.0;
}

void SetValue(void* handle, int code, double value) {
  if (Object* node = OBase.Find(handle)) node->Set(code, value);
}

Columnvector* GetVector(void* handle, int type, int channel) {
  Object* node = OBase.Find(handle);
  if (!node) return nullptr;
  std::printf("Looking for channel %d, index %d\n in GetVector: ", channel, type);
  // The host gets a copy, so it can change or free it while the scan keeps its own vector.
  Columnvector* copy = ZeroOnException([&] {
    const Columnvector* vector = node->Get(type, channel);
    return vector ? new Columnvector(*vector) : nullptr;
  });
  std::printf(copy ? "Found\n" : "Failed\n");
  return copy;
}

Columnvector* MakeVector(int rows) {
  return ZeroOnException([&] { return new Columnvector(rows); });
}

void FreeVector(Columnvector* vector) { delete vector; }

WData* GData() {
  return ZeroOnException([] { return new WData; });
}

void FData(WData* record) { delete record; }

int OData(WData* scan, WData* ref, double d) {
  if (!BothHaveCurves(scan, ref)) return 0;
  return ZeroOnException([&] {
    // Calibrate stores a shift of exactly 0 as the smallest normal double, so a nonzero
    // calibration means success, even for a scan against itself.
    d == 0 ? scan->CCalibration(*ref) : scan->ACalibration(*ref, d);
    return scan->calibration != 0;
  });
}

int UData(WData* scan, WData* reference) {
  if (!BothHaveCurves(scan, reference)) return 0;
  const double weight = ZeroOnException([&] { return scan->CWeight(*reference); });
  // NaN also differs from 0, so the finite check is needed too.
  return weight != 0 && std::isfinite(weight);
}

int CData(WData** list, WData* target) {
  return target ? ZeroOnException([&] { return target->CAverage(list); }) : 0;
}

double GetE0(const char* element, const char* edge) {
  Atom atom;
  atom = element;
  return atom.IonisationEnergy(edge);
}

Columnvector* CDerivative(int order, Columnvector* x, Columnvector* y) {
  // Shared by all calls: a successful call returns the same pointer each time, and the next call
  // overwrites its values.
  static Columnvector result;
  if (!x || !y) return nullptr;
  return ZeroOnException([&]() -> Columnvector* {
    // `result` is touched last, because it may be x or y.
    const auto slope = Derivative(order, *x, *y);
    // For a second derivative the host can pass the first result back as y. A fit that returns
    // nothing still resizes, so earlier values cannot be relied on after a failure.
    result.ReSize(x->Nrows());
    return slope ? &(result = *slope) : nullptr;
  });
}

// Text that does not start with a number gives 0, as null does.
double StrToDouble(const char* s) { return s ? TextScanner(s).Number().value_or(0.0) : 0.0; }

int Success() { return 0; }
