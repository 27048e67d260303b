// What ReplaceTextFile needs from the platform.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "toolkit/file.h"

namespace platform {

extern const std::string_view kLineEnd;
extern const std::string_view kPathSeparators;

struct Destination {
  enum Kind {
    kMissing,
    kPlainFile,
    kSharedFile,  ///< reached by other names too, which a rename would leave with the old contents
    kStream,      ///< a device or a pipe
    kForbidden,
  };
  Kind kind;
  std::string path;  ///< with symbolic links followed
};

Destination Examine(const std::string& path);

/// Makes and opens a file that does not exist yet; otherwise null, with errno set.
/// Where the platform has modes, a draft of an existing file is private until TakeOwnerAndMode.
File CreateNew(const std::string& path, const Destination& destination);

/// Waits until the file's contents are on the disk.
bool Synchronise(std::FILE* file);

/// Gives the open file the owner and permissions of `model`; sets errno if not. It takes no name
/// for the file, since whoever may write in the folder can put a link under that name.
bool TakeOwnerAndMode(std::FILE* file, const std::string& model);

/// Renames `path` to the destination; sets errno if not.
bool Substitute(const std::string& path, const Destination& destination);

}  // namespace platform
