// Energy and absorbance of a raw scan.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/raw.h"
#include "toolkit/constants.h"
#include "toolkit/trace.h"

namespace {

constexpr double kMinAngleStepDeg = 1e-4;
constexpr double kMinEnergyStepEv = 0.05;
constexpr double kSameCountingTime = 0.1;  // relative

// The angle falls as the energy rises.
bool AngleAdvances(double angle, double last_kept) { return angle <= last_kept - kMinAngleStepDeg; }

bool EnergyAdvances(double energy, double last_kept) {
  return energy >= last_kept + kMinEnergyStepEv;
}

bool CountingTimeDiffers(double time, double last_kept) {
  // After a point of 1 s, 1.05 s counts as the same time and 1.2 s as another.
  return std::abs(time / last_kept - 1) > kSameCountingTime;
}

double BraggEnergyEv(double angle_deg, double d_angstrom) {
  // At 30 degrees the sine is 0.5, so a spacing of 2 Angstrom gives hc / 2, about 6199 eV.
  return kHcEvAngstrom / (std::sin(angle_deg * std::numbers::pi / 180) * 2 * d_angstrom);
}

// A dead detector channel is constant, or never positive.
bool IsAlive(const Columnvector& signal, int rows) {
  if (rows == 0) return false;
  double smallest = signal(1);
  double largest = signal(1);
  for (int row = 2; row <= rows; ++row) {
    smallest = std::min(smallest, signal(row));
    largest = std::max(largest, signal(row));
  }
  // A single row is constant too and so counts as dead. The values 0, 0, 5 are alive; 7, 7, 7 are
  // not.
  return largest != smallest && !(largest <= 0);
}

bool IsComputed(int type) {
  return type == EnergyColumn || type == TransmissionAbsorbance || type == FluorescenceAbsorbance;
}

bool IsAxis(int type) { return type == EnergyColumn || type == AngleColumn || type == TimeColumn; }

}  // namespace

Columnvector* Raw::Get(int type, int channel) {
  const Columnvector* source = Source(type, channel);
  if (!source) {
    if (!IsComputed(type)) ClearReasons();  // what the list holds is of an earlier computation
    // This entry closes the list, behind the reasons that a failed computation left there.
    return Record({InvalidData, 0});
  }
  // Compensate works in place, so a stored column is copied first and keeps its points for later
  // calls.
  result = *source;
  // An axis loses points but is not shifted, since the offset is meant for measured values.
  Compensate(result, !IsAxis(type));
  return result.Nrows() > 0 ? &result : nullptr;
}

Columnvector* Raw::Source(int type, int channel) {
  switch (type) {
    case EnergyColumn:
      return GetEnergy();
    case TransmissionCounter:
      return Find(type, channel);
    case AngleColumn:
    case TimeColumn:
      return Find(type, kAnyChannel);
    case TransmissionAbsorbance: {
      std::printf("Raw::Get : Getting Transmission data, channel %d\n", channel);
      Columnvector* absorbance = GetTAbsorption(channel);
      std::printf("Raw::Get : Got 0x%" PRIxPTR "\n", Address(absorbance));
      return absorbance;
    }
    case FluorescenceAbsorbance:
      return GetFAbsorption(channel);
    default:
      return nullptr;
  }
}

// Compacts v in place. Row j of v must belong to row j of the stored axis, so v must not have been
// compensated before. `last` is a row of the stored columns and `kept` a place in the shortened v;
// `kept` stays below j, so no unread value is overwritten. The first point is always kept.
int Raw::Compensate(Columnvector& v, int flag) {
  const Columnvector* time = flag ? Find(TimeColumn, kAnyChannel) : nullptr;
  const Columnvector* angle = Find(AngleColumn, kAnyChannel);
  const Columnvector* axis = angle ? angle : Find(EnergyColumn, kAnyChannel);
  const int points = v.Nrows();
  if (!axis || points == 0) return 0;

  const auto advances = angle ? AngleAdvances : EnergyAdvances;
  int kept = 1;
  int last = 1;
  double offset = 0;
  for (int j = 2; j <= points; ++j) {
    // Comparing with the last kept point lets small steps add up: of the energies 0, 0.02, 0.04
    // and 0.06, the first and the last are kept.
    if (advances((*axis)(j), (*axis)(last))) {
      v(++kept) = v(j) - offset;
      last = j;
    } else if (time && CountingTimeDiffers((*time)(j), (*time)(last))) {
      // The kept value is already corrected, so the new offset replaces the old one and includes
      // it. If the kept value is 1.00 and the dropped one 1.05, then 0.05 comes off the points
      // that follow.
      offset = v(j) - v(kept);
    }
  }
  v.ReFrame(kept);
  return points - kept;
}

Columnvector* Raw::GetEnergy() {
  ClearReasons();
  // A negative spacing counts by its size, here as in GetValue.
  dspacing = std::abs(dspacing);
  const Columnvector* angle = Find(AngleColumn, kAnyChannel);
  // These entries stay in the list even if the energy column below then supplies a result.
  if (dspacing == 0) Record({MissingData, MonochromatorSpacing});
  if (!angle) Record({MissingData, AngleColumn});
  if (angle && dspacing != 0) {
    result = *angle;
    for (double& value : result) value = BraggEnergyEv(value, dspacing);
    return &result;
  }
  Columnvector* energy = Find(EnergyColumn, kAnyChannel);
  return energy ? energy : Record({MissingData, EnergyColumn, 0});
}

Columnvector* Raw::GetTAbsorption(int position) {
  ClearReasons();
  // Clamped so that adding 1 cannot overflow when the position is the largest int.
  const int next = std::min(position, std::numeric_limits<int>::max() - 1) + 1;
  const Columnvector* before = FindExactly(TransmissionCounter, position);
  if (!before && position == 1) before = Find(TransmissionCounter, 0);
  const Columnvector* behind = FindExactly(TransmissionCounter, next);
  // Both are checked before returning, so the list names each missing counter.
  if (!before) Record({MissingData, TransmissionCounter, position});
  if (!behind) Record({MissingData, TransmissionCounter, next});
  if (!before || !behind) return nullptr;

  result.ReSize(std::min(before->Nrows(), behind->Nrows()));
  for (int row = 1; row <= result.Nrows(); ++row) {
    // One bad row refuses the whole quantity, because the logarithm of the ratio needs both counts
    // above 0.
    if ((*before)(row) <= 0) return RefuseCounter(row, position);
    if ((*behind)(row) <= 0) return RefuseCounter(row, next);
    result(row) = std::log((*before)(row) / (*behind)(row));
  }
  return &result;
}

Columnvector* Raw::RefuseCounter(int row, int position) {
  std::printf("Non-positive value for transmission, line %d, position %d!\n", row, position);
  return Record({InvalidData, TransmissionCounter, position});
}

Columnvector* Raw::GetFAbsorption(int channel) {
  ClearReasons();
  const Columnvector* incident = Find(TransmissionCounter, 0);
  const Columnvector* primary = FindExactly(FluorescenceSignal, channel);
  const Columnvector* secondary = FindExactly(FluorescenceSecondary, channel);
  // A secondary without a primary serves as the signal itself and then gets no dead-time factor.
  const Columnvector* signal = primary ? primary : secondary;
  const Columnvector* rate = primary && deadtime != 0 ? secondary : nullptr;
  if (!incident) Record({MissingData, TransmissionCounter, 0});
  if (!signal) Record({MissingData, FluorescenceSignal, channel});
  if (!incident || !signal) return nullptr;

  const int rows = std::min(incident->Nrows(), signal->Nrows());
  if (!IsAlive(*signal, rows)) return Record({InvalidData, FluorescenceSignal, 0});
  result.ReSize(rows);
  for (int row = 1; row <= rows; ++row) {
    if ((*incident)(row) <= 0) return Record({InvalidData, TransmissionCounter, 0});
    result(row) = (*signal)(row) / (*incident)(row);
    // A rate of 100000 per second and a dead time of 2e-6 s give exp(0.2), about 1.22. Rows beyond
    // the end of the rate column stay uncorrected.
    if (rate && row <= rate->Nrows()) result(row) *= std::exp((*rate)(row)*deadtime);
  }
  return &result;
}

// With "any channel", position -1 would give ln(I0 / I0) and call it an absorbance.
Columnvector* Raw::FindExactly(int code, int channel) {
  return channel < 0 ? nullptr : Find(code, channel);
}

double Raw::GetValue(int code) {
  switch (code) {
    case MonochromatorSpacing:
      return std::abs(dspacing);
    case DeadTime:
      return deadtime;
    case TransmissionPositions: {
      const int positions = CountTransmissionPositions();
      std::printf("Reporting %d transmission channels\n", positions);
      return positions;
    }
    case FluorescenceChannels:
      return CountFluorescenceChannels();
    default:
      return 0;
  }
}

void Raw::SetValue(int code, double value) {
  if (code == MonochromatorSpacing) dspacing = value;
  if (code == DeadTime) deadtime = value;
}

int Raw::CountTransmissionPositions() {
  // Counter 2 is enough for a count of 2 even without counter 1, whose place counter 0 takes in
  // GetTAbsorption.
  if (!Find(TransmissionCounter, 0)) return 0;
  if (Find(TransmissionCounter, 2)) return 2;
  return Find(TransmissionCounter, 1) ? 1 : 0;
}

// Rationalise has left no gaps.
int Raw::CountFluorescenceChannels() const {
  int count = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == FluorescenceSignal || codes[i] == FluorescenceSecondary) {
      // Channels count from 0, so the highest one plus 1 is their number.
      count = std::max(count, channels[i] + 1);
    }
  }
  return count;
}

void Raw::ClearReasons() {
  reason = 0.0;
  reason_used = 0;
}

Columnvector* Raw::Record(std::initializer_list<int> entry) {
  // The entries of one Get must fit the list's 16 elements. The fullest case, an energy with no
  // spacing, angle or energy column, takes 2 + 2 + 3 and the closing 2, which makes 9.
  for (const int element : entry) reason(++reason_used) = element;
  return nullptr;
}
