#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "toolkit/replace_file_platform.h"

namespace platform {
namespace {

bool HasAttribute(const std::string& path, DWORD attribute) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute);
}

bool IsLink(const std::string& path) { return HasAttribute(path, FILE_ATTRIBUTE_REPARSE_POINT); }

Destination::Kind KindOfOpenFile(HANDLE file, const std::string& path) {
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileType(file) != FILE_TYPE_DISK) return Destination::kStream;
  if (HasAttribute(path, FILE_ATTRIBUTE_READONLY)) return Destination::kForbidden;
  const bool one_name = GetFileInformationByHandle(file, &information) &&
                        information.nNumberOfLinks == 1 && !IsLink(path);
  return one_name ? Destination::kPlainFile : Destination::kSharedFile;
}

}  // namespace

const std::string_view kLineEnd = "\r\n";
const std::string_view kPathSeparators = "/\\:";

Destination Examine(const std::string& path) {
  // Opening a pipe just to look at it would use up its connection.
  if (path.starts_with(R"(\\.\)")) return {Destination::kStream, path};
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return {Destination::kForbidden, path};
    // A link to nothing has no earlier contents to lose.
    return {IsLink(path) ? Destination::kStream : Destination::kMissing, path};
  }
  const Destination::Kind kind = KindOfOpenFile(file, path);
  CloseHandle(file);
  return {kind, path};
}

File CreateNew(const std::string& path, const Destination&) {
  const int descriptor =
      _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  File file(_fdopen(descriptor, "wb"));
  if (!file) {
    _close(descriptor);
    _unlink(path.c_str());
  }
  return file;
}

bool Synchronise(std::FILE* file) { return _commit(_fileno(file)) == 0; }

// Left to Substitute.
bool TakeOwnerAndMode(std::FILE*, const std::string&) { return true; }

// ReplaceFileA carries the access rights over. It can fail after it has moved the earlier file to
// the backup's name, from where that is brought back.
bool Substitute(const std::string& path, const Destination& destination) {
  const char* target = destination.path.c_str();
  const std::string backup = path + ".old";
  errno = EACCES;
  if (destination.kind == Destination::kMissing) return MoveFileA(path.c_str(), target);
  if (!ReplaceFileA(target, path.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
    MoveFileA(backup.c_str(), target);
    return false;
  }
  DeleteFileA(backup.c_str());
  return true;
}

}  // namespace platform
