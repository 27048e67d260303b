#include "examples/merge/checks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/overlap.h"

namespace {

// A step is the median from 5 to 35 eV above a position less the median as far below it.
constexpr double kNearestEv = 5;
constexpr double kFarthestEv = 35;
// So that one glitch cannot set a median.
constexpr std::size_t kFewestPointsPerSide = 3;
constexpr int kPositionsTried = 1000;
// In a shorter scan most positions straddle the edge, and so do not show the background.
constexpr double kShortestScanWithSlopeEv = 200;

// Noise alone typically reaches 3, and this in under one scan in a thousand.
constexpr double kLeastStepOverItsNoise = 8;
// Fine structure rises by less; this leaves room for a stronger edge elsewhere in the scan.
constexpr double kLeastShareOfLargestStep = 0.2;
constexpr double kLeastFoilStep = 0.1;
// A larger step is far more often a thin foil behind a thick sample than an echo.
constexpr double kLargestLikelyEcho = 0.25;
// Of the incident count: 1 %, and a margin for noise.
constexpr double kLargestDarkShare = 0.012;

// A scan on the wrong oscillation leaves over 0.95 unexplained.
constexpr double kLargestUnexplainedShare = 0.8;
constexpr double kCloseMatchShare = 0.1;
constexpr double kLargestLikeStepRatio = 3;

struct Step {
  double position_ev = 0;
  double height = 0;
  double width_ev = 0;     // between the middles of the two sides
  std::size_t points = 0;  // on the side that has fewer
};

double MedianOf(std::vector<double> values) {
  const auto middle = values.begin() + std::ssize(values) / 2;
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

std::vector<double> Between(const Columnvector& energy, const Columnvector& y, double from_ev,
                            double to_ev) {
  const double* first = std::lower_bound(energy.begin(), energy.end(), from_ev);
  const double* last = std::upper_bound(first, energy.end(), to_ev);
  return {y.begin() + (first - energy.begin()), y.begin() + (last - energy.begin())};
}

Step StepAt(const Columnvector& energy, const Columnvector& y, double ev) {
  const auto below = [&](const Columnvector& v) {
    return Between(energy, v, ev - kFarthestEv, ev - kNearestEv);
  };
  const auto above = [&](const Columnvector& v) {
    return Between(energy, v, ev + kNearestEv, ev + kFarthestEv);
  };
  const auto rise = [&](const Columnvector& v) { return MedianOf(above(v)) - MedianOf(below(v)); };
  const std::size_t points = std::min(below(y).size(), above(y).size());
  return points < kFewestPointsPerSide ? Step{} : Step{ev, rise(y), rise(energy), points};
}

// The steps across the scan, less the slope of the background, which can outweigh a weak edge.
std::vector<Step> Steps(const WData& record) {
  const Columnvector& energy = *record.energy;
  const double range_ev = energy(energy.Nrows()) - energy(1);
  std::vector<Step> steps;
  std::vector<double> slopes;
  for (int i = 0; i < kPositionsTried; ++i) {
    const Step step =
        StepAt(energy, *record.absorbance, energy(1) + range_ev * i / kPositionsTried);
    if (step.points == 0) continue;
    steps.push_back(step);
    slopes.push_back(step.height / step.width_ev);
  }
  if (steps.empty() || range_ev < kShortestScanWithSlopeEv) return steps;
  const double slope = MedianOf(slopes);
  for (Step& step : steps) step.height -= slope * step.width_ev;
  return steps;
}

// The largest step down and the largest step up, as `min` and `max`; of height 0 if there is none.
auto Extremes(std::vector<Step> steps) {
  steps.emplace_back();
  return std::ranges::minmax(steps, {}, &Step::height);
}

std::vector<Step> NearE0(std::vector<Step> steps, double e0) {
  std::erase_if(steps,
                [=](const Step& s) { return std::abs(s.position_ev - e0) > kFitHalfWindowEv; });
  return steps;
}

Step EdgeStep(const WData& record) { return Extremes(NearE0(Steps(record), record.e0)).max; }

// The median difference of neighbours: about one standard deviation, whatever edges and glitches.
double NoiseAround(const WData& record, double ev) {
  const std::vector<double> y =
      Between(*record.energy, *record.absorbance, ev - kFitHalfWindowEv, ev + kFitHalfWindowEv);
  std::vector<double> jumps;
  for (std::size_t i = 1; i < y.size(); ++i) jumps.push_back(std::abs(y[i] - y[i - 1]));
  return MedianOf(jumps);
}

bool StandsOut(const Step& step, const WData& record) {
  return step.height > 0 && step.height * std::sqrt(step.points) >
                                kLeastStepOverItsNoise * NoiseAround(record, step.position_ev);
}

// Of the reference's high-pass copy near E0, by the record's at its best positive scale.
double UnexplainedShare(WData& record, WData& reference) {
  Columnvector nothing_explained(kYScale);
  nothing_explained(kXScale) = 1;
  const Columnvector fit = Overlap(*reference.energy, *reference.filtered, *record.energy,
                                   *record.filtered, FreeBit(kYScale), &nothing_explained,
                                   record.e0 - kFitHalfWindowEv, record.e0 + kFitHalfWindowEv);
  return fit(kYScale) > 0 ? fit(kEndError) / fit(kStartError) : 1;
}

}  // namespace

bool RisesAboveNoise(const WData& record) { return StandsOut(EdgeStep(record), record); }

bool HasItsEdgeNearE0(const WData& record) {
  const std::vector<Step> steps = Steps(record);
  return Extremes(NearE0(steps, record.e0)).max.height >
         kLeastShareOfLargestStep * Extremes(steps).max.height;
}

// A dark current is a larger part of the count behind the sample's edge, and so echoes that edge.
// A negative one steps up, by no more than `echo`. A positive one steps down, and up again by less
// behind a white line.
FoilVerdict JudgeFoil(const WData& record, const Columnvector& incident,
                      const Columnvector& behind) {
  const auto [down, up] = Extremes(NearE0(Steps(record), record.e0));
  if (up.height <= std::max(kLeastFoilStep, -down.height) || !StandsOut(up, record)) return kNoFoil;
  Columnvector echo(record.energy->Nrows());
  for (int i = 1; i <= echo.Nrows(); ++i) {
    echo(i) = std::log1p(kLargestDarkShare * incident(i) / behind(i));
  }
  if (up.height > StepAt(*record.energy, echo, up.position_ev).height) return kFoil;
  return up.height > kLargestLikelyEcho ? kLikelyFoil : kNoFoil;
}

bool Resembles(WData& record, WData& reference) {
  return UnexplainedShare(record, reference) < kLargestUnexplainedShare;
}

// A scan that has drifted right off its edge keeps only ripples, and the fit can scale one up to a
// fair match. So a step of quite another size has to match closely.
bool LinesUp(WData& record, WData& reference) {
  const double ratio = EdgeStep(record).height / EdgeStep(reference).height;
  const bool alike = std::max(ratio, 1 / ratio) < kLargestLikeStepRatio;
  return UnexplainedShare(record, reference) <
         (alike ? kLargestUnexplainedShare : kCloseMatchShare);
}
