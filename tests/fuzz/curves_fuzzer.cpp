// Arbitrary curves and settings through OData, UData, CData and CDerivative.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>

#include "examples/merge/owners.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Upper limit for both vectors of a record, which keeps a single run short.
constexpr int kMostPoints = 48;

// Mostly a value near `typical`, so that the fits get going; now and then any bit pattern.
double Value(FuzzedDataProvider& input, double typical, double step) {
  // -128 is set aside for the raw bit pattern, which may be NaN or infinite. That leaves -127 to
  // 127 steps, so e0 is within 508 of 9000. Once the input runs out, the provider returns the low
  // end of a range: -128 here, then 0.0.
  const int choice = input.ConsumeIntegral<std::int8_t>();
  if (choice == -128) return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
  return typical + choice * step;
}

Record ArbitraryRecord(FuzzedDataProvider& input) {
  const int points = input.ConsumeIntegralInRange(0, kMostPoints);
  // One value in 256 gives 24 absorbances whatever the number of energies, so that unequal lengths
  // are tried too.
  const int values = input.ConsumeIntegral<std::uint8_t>() == 255 ? kMostPoints / 2 : points;
  Record record = NewRecord(Vector(MakeVector(points)), Vector(MakeVector(values)));
  record->e0 = Value(input, 9000, 4);
  record->emax = Value(input, 9500, 8);
  record->kweight = Value(input, 2, 0.25);
  record->weight = Value(input, 1, 0.25);
  record->mode = input.ConsumeIntegralInRange(0, 5);
  record->gridref = input.ConsumeBool();
  double previous = 8900;
  // Each energy is the one before plus 16, give or take 31.75, so the grid tends to climb but can
  // step back. A NaN is carried along until the next raw pattern.
  for (double& energy : *record->energy) previous = energy = Value(input, previous + 16, 0.25);
  for (double& absorbance : *record->absorbance) absorbance = Value(input, 0, 0.02);
  return record;
}

void Process(WData* scan, WData* reference, double d) {
  if (OData(scan, reference, d)) Require(std::isfinite(scan->calibration));
  if (UData(scan, reference)) Require(std::isfinite(scan->cweight) && scan->cweight != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const double d = Value(input, 0, 0.1);
  const int order = input.ConsumeIntegralInRange(0, 5);
  const Record reference = ArbitraryRecord(input);
  const Record scan = ArbitraryRecord(input);
  // The reference goes first, against itself, so that the scan meets one that has been through
  // both steps.
  Process(reference.get(), reference.get(), d);
  Process(scan.get(), reference.get(), d);

  // The null marks the end, since CData is given no count.
  WData* list[] = {reference.get(), scan.get(), nullptr};
  const Record mean = NewRecord();
  if (CData(list, mean.get())) Process(mean.get(), reference.get(), d);
  CDerivative(order, scan->energy, CDerivative(order, scan->energy, scan->absorbance));
  return 0;
}
