// Saving a file so that a failure part-way does not destroy the earlier one.
#pragma once

#include <string>
#include <string_view>

/// Makes `text`, with the platform's line ends, the contents of `path`. Returns false on any
/// failure; an earlier file is then still whole, and no stray file is left. Links are written
/// through, permissions are kept, and a device or pipe is written directly.
bool ReplaceTextFile(const std::string& path, std::string_view text);
