// Saving a file so that a failure part-way does not destroy the earlier one.
#pragma once

#include <string>
#include <string_view>

/// Makes `text`, with the platform's line ends, the contents of `path`. Returns false on any
/// failure; an earlier file is then still whole, and no stray file is left. Links are written
/// through, permissions are kept, and a device or pipe is written directly.
///
/// The exception is a file that no draft can replace: one that is hard-linked, another user's or
/// group's, in a read-only folder, or on a file system that cannot rename or set owners and modes.
/// It is rewritten in place, so a kill, or two savers at once, can leave it mixed. A killed save
/// can also leave its hidden draft, ".mervox-PID-N", beside the file.
bool ReplaceTextFile(const std::string& path, std::string_view text);
