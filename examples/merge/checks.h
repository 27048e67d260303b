// The library's fits return their best match however poor it is. These tell a match from none.
#pragma once

#include "engine/wdata.h"

/// Whether the absorbance steps up near the record's E0 by more than noise would.
bool RisesAboveNoise(const WData& record);

/// Whether that step is an edge, and not the fine structure of one elsewhere in the scan.
bool HasItsEdgeNearE0(const WData& record);

enum FoilVerdict {
  kNoFoil,
  kLikelyFoil,  ///< a clear edge, but so few counts that a dark current could have made it
  kFoil,
};

/// What the third chamber's absorbance shows near E0. `incident` and `behind` are the counts of
/// the first and the third chamber.
FoilVerdict JudgeFoil(const WData& record, const Columnvector& incident,
                      const Columnvector& behind);

/// Whether the record, as it lies, explains a fair share of the reference's structure near E0.
/// Both must have been calibrated or weighted.
bool Resembles(WData& record, WData& reference);

/// Whether it does so by its edge, as it must if the calibration is to be trusted.
bool LinesUp(WData& record, WData& reference);
