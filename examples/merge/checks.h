// The library's fits return their best match however poor it is. These tell a match from none.
#pragma once

#include "engine/wdata.h"

/// Whether an edge stands out, from the noise and from the rest of the curve, near the record's E0.
bool ShowsEdge(WData& record);

/// Whether the record, as it lies, explains a fair share of the reference's structure near E0.
/// Both must have been calibrated or weighted.
bool Resembles(WData& record, WData& reference);
