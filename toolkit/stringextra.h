// Letter case and blanks in ASCII text. The host's locale has no say here.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/export.h"

/// A copy with a to z turned into A to Z; every other byte stays.
MERVOX_API std::string upcase(std::string lcasestr);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Appends 1 to 8 blanks, up to the next multiple of 8.
void AppendTab(std::string& line);
void RemoveTrailingBlanks(std::string& line);
