// Constants that several computations share.
#pragma once

/// Planck's constant times the speed of light. Stored energies and d-spacings rest on this value;
/// a more exact one would move them.
constexpr double kHcEvAngstrom = 12398.5471;
