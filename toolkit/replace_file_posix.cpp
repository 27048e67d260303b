/*
 * Implements the platform functions for saving files with POSIX calls and extended attributes.
 * Examine classifies the path and follows its links, and its result steers how CreateNew sets the
 * mode and where Substitute renames to. In between, Synchronise and TakeOwnerAndMode work on the
 * open draft.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "toolkit/replace_file_platform.h"

namespace platform {
namespace {

constexpr int kMostLinksFollowed = 40;
constexpr mode_t kPermissionBits = 07777;

// Also follows a link whose target does not exist yet. Nothing for a link such as /dev/stdout,
// which stands for an open descriptor and not for a name.
std::optional<std::string> FollowLinks(std::filesystem::path path) {
  // The limit ends a circle of links. A path that is no link makes read_symlink fail, which is the
  // normal way out.
  for (int n = 0; n < kMostLinksFollowed; ++n) {
    std::error_code not_a_link;
    const std::filesystem::path target = std::filesystem::read_symlink(path, not_a_link);
    if (not_a_link) break;
    std::error_code ignored;
    if (canonical(path.parent_path(), ignored).native().starts_with("/proc/")) return std::nullopt;
    // A relative target counts from the link's folder, while an absolute one replaces the whole
    // path: "/a/link" to "b" gives "/a/b", to "/c/d" gives "/c/d".
    path = path.parent_path() / target;
  }
  return path;
}

bool MayWrite(const std::string& path) {
  // Opening the file tests permissions and a read-only file system at once. Without O_TRUNC its
  // contents stay.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  return descriptor >= 0 && close(descriptor) == 0;
}

bool TakeAccessList(int descriptor, const std::string& model) {
  constexpr const char* kName = "system.posix_acl_access";
  constexpr std::size_t kLargestAttributeBytes = 65536;
  std::string list(kLargestAttributeBytes, 0);
  const ssize_t size = getxattr(model.c_str(), kName, list.data(), list.size());
  if (size > 0) return fsetxattr(descriptor, kName, list.data(), size, 0) == 0;
  fremovexattr(descriptor, kName);  // one inherited from the folder
  return true;
}

}  // namespace

const std::string_view kLineEnd = "\n";
const std::string_view kPathSeparators = "/";

Destination Examine(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    // ENOENT also covers a link to nothing and a missing folder; in the latter case creating the
    // file fails later.
    if (errno != ENOENT) return {Destination::kForbidden, path};
    return {Destination::kMissing, FollowLinks(path).value_or(path)};
  }
  // Comes before MayWrite, since opening a pipe for writing can wait for a reader. Directories
  // land here too, and fail when opened for writing.
  if (!S_ISREG(status.st_mode)) return {Destination::kStream, path};
  if (!MayWrite(path)) return {Destination::kForbidden, path};
  const auto name = FollowLinks(path);
  // The path can stay unresolved, because opening it in place follows the links anyway.
  if (!name || status.st_nlink != 1) return {Destination::kSharedFile, path};
  return {Destination::kPlainFile, *name};
}

File CreateNew(const std::string& path, const Destination& destination) {
  // The umask narrows 0666 for a new file.
  const mode_t mode = destination.kind == Destination::kMissing ? 0666 : 0600;
  // O_EXCL fails on any existing name, even a link, so an existing file is never opened here.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor < 0) return nullptr;
  File file(fdopen(descriptor, "wb"));
  if (!file) {
    // Without a stream nobody else owns the descriptor, and the empty file would stay behind.
    close(descriptor);
    unlink(path.c_str());
  }
  return file;
}

// With these errors, the file system has nothing to wait for or no way to wait.
bool Synchronise(std::FILE* file) {
  return fsync(fileno(file)) == 0 || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP;
}

bool TakeOwnerAndMode(std::FILE* file, const std::string& model) {
  const int descriptor = fileno(file);
  struct stat wanted;
  // The order matters: fchown can clear the set-user-ID and set-group-ID bits, so fchmod comes
  // last. The mask drops the file type, turning 0100644 into 0644.
  return stat(model.c_str(), &wanted) == 0 &&
         fchown(descriptor, wanted.st_uid, wanted.st_gid) == 0 &&
         TakeAccessList(descriptor, model) &&
         fchmod(descriptor, wanted.st_mode & kPermissionBits) == 0;
}

bool Substitute(const std::string& path, const Destination& destination) {
  // Replaces an existing destination in one step, so its name refers to either the old file or the
  // new one.
  return std::rename(path.c_str(), destination.path.c_str()) == 0;
}

}  // namespace platform
