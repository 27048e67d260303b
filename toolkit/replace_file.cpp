/*
 * Replaces a text file by the least risky way its destination allows. ReplaceTextFile converts the
 * line ends, has the platform classify the path and chooses between a renamed draft, rewriting in
 * place and direct writing. If a draft is refused, WriteBesideAndRename falls back to working in
 * place. That choice rests on errno, so nothing may disturb errno between the failing call and the
 * test.
 */
#include "toolkit/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "toolkit/replace_file_platform.h"

namespace {

using platform::Destination;

// Bounds the search when earlier drafts have left their names taken.
constexpr int kDraftNamesTried = 100;

std::string WithPlatformLineEnds(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      bytes += platform::kLineEnd;
    } else {
      bytes += c;
    }
  }
  return bytes;
}

bool Write(std::FILE* file, std::string_view bytes) {
  // Flushing here brings out write errors that buffering would otherwise hide until the close.
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

// A draft must be on the disk before it is renamed, or a crash could leave the new name on
// incomplete contents.
bool WriteToDisk(std::FILE* file, std::string_view bytes) {
  return Write(file, bytes) && platform::Synchronise(file);
}

// Releases the pointer first, so that FileCloser does not close the stream again. The result
// matters, since a close can report a failed write.
bool Close(File file) { return std::fclose(file.release()) == 0; }

bool WriteDirectly(const std::string& path, std::string_view bytes) {
  File file(std::fopen(path.c_str(), "wb"));
  return file && Write(file.get(), bytes) && Close(std::move(file));
}

std::optional<std::string> Contents(const std::string& path) {
  const File file = OpenForReading(path.c_str());
  if (!file) return std::nullopt;
  std::string bytes;
  // c is an int so that byte 255 stays distinct from EOF. EOF also stands for a read error, hence
  // the check after the loop.
  for (int c; (c = std::getc(file.get())) != EOF;) bytes += static_cast<char>(c);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

// Cuts the file only after writing, so that it keeps the disk space of its earlier contents.
bool WriteOver(const std::string& path, std::string_view bytes) {
  // This mode neither empties the file nor creates one.
  File file(std::fopen(path.c_str(), "r+b"));
  return file && WriteToDisk(file.get(), bytes) &&
         ftruncate(fileno(file.get()), static_cast<off_t>(bytes.size())) == 0 &&
         Close(std::move(file));
}

// For a file that no other can stand in for.
bool RewriteInPlace(const std::string& path, std::string_view bytes) {
  const auto earlier = Contents(path);
  if (!earlier) return false;
  if (WriteOver(path, bytes)) return true;
  // Puts the earlier contents back as well as it can; the save has failed either way.
  WriteOver(path, *earlier);
  return false;
}

// For a new file where a draft cannot be renamed.
bool CreateInPlace(const Destination& destination, std::string_view bytes) {
  File file = platform::CreateNew(destination.path, destination);
  if (!file) return false;
  const bool written = WriteToDisk(file.get(), bytes);
  // Close comes first in the condition so that the file is closed even after a failed write,
  // before it is removed.
  if (Close(std::move(file)) && written) return true;
  std::remove(destination.path.c_str());
  return false;
}

// A new file beside the destination, removed again unless it takes the destination's place.
class Draft {
 public:
  // Keeps a reference, so the destination must outlive the draft. The draft shares its folder:
  // "/a/b.txt" gives "/a/.mervox-PID-0". Without a separator, npos + 1 wraps to 0 and the folder
  // part is empty.
  explicit Draft(const Destination& target) : destination(target) {
    const std::string& final_path = destination.path;
    const std::string stem =
        final_path.substr(0, final_path.find_last_of(platform::kPathSeparators) + 1) + ".mervox-" +
        std::to_string(getpid()) + '-';
    for (int n = 0; n < kDraftNamesTried && !exists; ++n) {
      path = stem + std::to_string(n);
      file = platform::CreateNew(path, destination);
      exists = file != nullptr;
      // Only a taken name is worth another number. Any other error ends the search with errno left
      // for the caller.
      if (!exists && errno != EEXIST) break;
    }
  }
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;
  ~Draft() { Discard(); }

  void Discard() {
    file.reset();
    // Clearing the flag makes a second call harmless, such as the destructor's after an explicit
    // Discard.
    if (std::exchange(exists, false)) std::remove(path.c_str());
  }
  bool Exists() const { return exists; }
  bool Fill(std::string_view bytes) { return WriteToDisk(file.get(), bytes); }
  bool Publish() {
    const bool is_new = destination.kind == Destination::kMissing;
    // Owner and mode need the open file, and the rename follows the close. If any step fails,
    // exists stays true and the destructor removes the draft.
    exists = !((is_new || platform::TakeOwnerAndMode(file.get(), destination.path)) &&
               Close(std::move(file)) && platform::Substitute(path, destination));
    return !exists;
  }

 private:
  const Destination& destination;
  std::string path;
  File file;
  bool exists = false;
};

// Errors that say the operation is not permitted or supported here, for which writing in place may
// still work. A full disk (ENOSPC) or an I/O error (EIO) is not among them.
bool IsRefusal(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EBUSY || error == EINVAL ||
         error == ENOTSUP || error == ENOSYS;
}

bool WriteBesideAndRename(const Destination& destination, std::string_view bytes) {
  Draft draft(destination);
  if (draft.Exists()) {
    if (!draft.Fill(bytes)) return false;
    if (draft.Publish()) return true;
  }
  // A full or failing disk is no reason to risk the earlier file.
  if (!IsRefusal(errno)) return false;
  // Not before the test above, because closing and removing can change errno.
  draft.Discard();
  if (destination.kind == Destination::kMissing) return CreateInPlace(destination, bytes);
  // The file may be writable although its folder is not, or although it belongs to someone else.
  return RewriteInPlace(destination.path, bytes);
}

}  // namespace

bool ReplaceTextFile(const std::string& path, std::string_view text) {
  const std::string bytes = WithPlatformLineEnds(text);
  const Destination destination = platform::Examine(path);
  switch (destination.kind) {
    case Destination::kMissing:
    case Destination::kPlainFile:
      return WriteBesideAndRename(destination, bytes);
    case Destination::kSharedFile:
      return RewriteInPlace(destination.path, bytes);
    case Destination::kStream:
      return WriteDirectly(destination.path, bytes);
    case Destination::kForbidden:
      break;
  }
  return false;
}
