// Numbers as text, the same under any locale.
#pragma once

#include <string>

/// As printf's "%.*g" in the C locale; 6 digits is also what a stream prints by default.
std::string FormatGeneral(double value, int digits = 6);

/// As printf's "%*.*f" in the C locale.
std::string FormatFixed(double value, int width, int decimals);
