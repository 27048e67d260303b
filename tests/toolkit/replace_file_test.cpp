/*
 * Tests that a text file is replaced as a whole or not at all, and that the file keeps its
 * identity and rights. An ordinary file is replaced by way of a draft in the same folder, while
 * hard links, devices, pipes and open descriptors have to be written through. On POSIX systems,
 * wrapped system calls consult before_call, which lets a test make a chosen call fail or change
 * the folder in the middle of a save. Counting the files in the scratch folder afterwards shows
 * whether a draft was left behind.
 */
#include "toolkit/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// The empty braces make a default directory_iterator, which is the end of any folder.
auto FilesInScratch() { return std::distance(fs::directory_iterator(ScratchPath()), {}); }

}  // namespace

TEST(ReplaceTextFile, ReplacesAFileAndLeavesNothingElse) {
  const std::string path = WriteFile("a much longer earlier text");
  EXPECT_TRUE(ReplaceTextFile(path, "new\n"));
  EXPECT_EQ(ReadFile(path), "new\n");
  EXPECT_FALSE(ReplaceTextFile(ScratchPath("no/folder"), "x"));
  EXPECT_FALSE(ReplaceTextFile(ScratchPath(), "x"));
  EXPECT_EQ(FilesInScratch(), 1);
}

// Renaming a draft over one name would leave the other name with the earlier text, so the test
// writes to one name and reads the other.
TEST(ReplaceTextFile, WritesThroughAHardLink) {
  const std::string path = WriteFile("a much longer earlier text");
  fs::create_hard_link(path, ScratchPath("link"));
  EXPECT_TRUE(ReplaceTextFile(ScratchPath("link"), "new"));
  EXPECT_EQ(ReadFile(path), "new");
}

#ifdef _WIN32

TEST(ReplaceTextFile, WritesCrLfAndDevicesButNoReadOnlyFile) {
  const std::string path = ScratchPath("file");
  ASSERT_TRUE(ReplaceTextFile(path, "a\n"));
  // The line feed is stored as CR LF, which makes three bytes of two characters.
  EXPECT_EQ(fs::file_size(path), 3u);
  EXPECT_TRUE(ReplaceTextFile("NUL", "a\n"));
  chmod(path.c_str(), S_IREAD);
  EXPECT_FALSE(ReplaceTextFile(path, "b\n"));
  chmod(path.c_str(), S_IREAD | S_IWRITE);
  EXPECT_EQ(ReadFile(path), "a\n");
}

#else  // Windows has no file size limit, mode bits, user ids, FIFOs or unprivileged symbolic links.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/xattr.h>

#include <csignal>
#include <functional>

namespace {

// Runs before each wrapped call, which fails with the error returned unless that is 0.
std::function<int(std::string_view call)> before_call;

// Sets errno as the real call would; the wrapper then only has to return -1. With no hook set,
// every call goes through.
bool Fails(std::string_view call) {
  const int error = before_call ? before_call(call) : 0;
  if (error != 0) errno = error;
  return error != 0;
}

// Clears the hook after the save, so that it cannot reach later calls or outlive the locals that a
// lambda refers to.
bool SaveWith(decltype(before_call) interference, const std::string& path) {
  before_call = interference;
  const bool saved = ReplaceTextFile(path, "new");
  before_call = nullptr;
  return saved;
}

constexpr const char* kAccessList = "system.posix_acl_access";

// Lets user 65534 read, where the file system has access lists.
void GrantReading(const std::string& path) {
  const std::uint32_t list[] = {2,   0x60001, ~0u, 0x40002, 65534, 0x40004,
                                ~0u, 0x60010, ~0u, 0x40020, ~0u};
  // The result is ignored on purpose of portability: without access lists the size queries before
  // and after both give -1 and still compare equal.
  setxattr(path.c_str(), kAccessList, list, sizeof list, 0);
}

// With a null buffer of size 0, getxattr returns the size of the list without copying it.
auto OwnerModeAndListSize(const std::string& path) {
  struct stat status = {};
  stat(path.c_str(), &status);
  return std::tuple(status.st_uid, status.st_mode, getxattr(path.c_str(), kAccessList, nullptr, 0));
}

}  // namespace

extern "C" {
// These names belong to the linker's wrap option: calls to fchmod arrive at __wrap_fchmod, and
// __real_fchmod leads to the library. They need C linkage, because the linker matches the plain
// names.
decltype(fchmod) __real_fchmod;
decltype(fchown) __real_fchown;
decltype(fsync) __real_fsync;
decltype(rename) __real_rename;
int __wrap_fchmod(int file, mode_t mode) { return Fails("chmod") ? -1 : __real_fchmod(file, mode); }
int __wrap_fchown(int file, uid_t user, gid_t group) {
  return Fails("chown") ? -1 : __real_fchown(file, user, group);
}
int __wrap_fsync(int file) { return Fails("fsync") ? -1 : __real_fsync(file); }
int __wrap_rename(const char* from, const char* to) {
  return Fails("rename") ? -1 : __real_rename(from, to);
}
}

TEST(ReplaceTextFile, GivesTheEarlierFilesRightsToTheDraftNotToALinkPutInItsPlace) {
  const std::string path = WriteFile("earlier"), secret = WriteFile("secret", "private");
  fs::permissions(secret, fs::perms{0600});
  fs::permissions(path, fs::perms{0664});
  GrantReading(path);
  // Only root can give a file away. Under root the file gets another owner, so the draft's owner
  // has to be changed too; otherwise both already belong to the same user.
  ASSERT_TRUE(geteuid() != 0 || chown(path.c_str(), 65534, 65534) == 0);
  const auto of_file = OwnerModeAndListSize(path), of_secret = OwnerModeAndListSize(secret);

  SaveWith(
      [&](std::string_view call) {
        if (call != "fsync") return 0;
        // This must match the name that ReplaceTextFile gives its draft, process id and counter
        // included, or the rename below throws.
        const std::string draft = ScratchPath(".mervox-" + std::to_string(getpid()) + "-0");
        fs::rename(draft, ScratchPath("moved draft"));
        // From here on the draft's path leads to secret. Rights set by path would land there,
        // while rights set through the open descriptor follow the moved draft.
        fs::create_symlink(secret, draft);
        return 0;
      },
      path);
  EXPECT_EQ(OwnerModeAndListSize(secret), of_secret);
  EXPECT_EQ(OwnerModeAndListSize(ScratchPath("moved draft")), of_file);
  EXPECT_EQ(ReadFile(secret), "secret");
}

TEST(ReplaceTextFile, DoesWithoutCallsThatTheFileSystemLacksButNotThoseThatFail) {
  const struct {
    const char* call;
    int error;
  } cases[] = {{"chown", ENOSYS},  {"chmod", ENOSYS}, {"rename", ENOSYS}, {"fsync", ENOSYS},
               {"fsync", ENOTSUP}, {"fsync", EIO},    {"rename", EIO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call + std::to_string(c.error));
    const auto refuse = [&](std::string_view call) { return call == c.call ? c.error : 0; };
    // ENOSYS and ENOTSUP mean that the file system has no such call, and the save must still
    // succeed. EIO is a real failure and must be reported.
    const bool saved = c.error != EIO;
    EXPECT_EQ(SaveWith(refuse, WriteFile("earlier", "old")), saved);
    EXPECT_EQ(SaveWith(refuse, ScratchPath("fresh")), saved);
    // After a failure old still holds its earlier text and fresh does not exist, so it adds
    // nothing to the string.
    EXPECT_EQ(ReadFile(ScratchPath("old")) + ReadFile(ScratchPath("fresh")),
              saved ? "newnew" : "earlier");
    EXPECT_EQ(FilesInScratch(), saved ? 2 : 1);
    // The next case needs fresh to be absent again.
    fs::remove(ScratchPath("fresh"));
  }
}

TEST(ReplaceTextFile, LeavesTheEarlierFileWholeWhenWritingFailsPartWay) {
  const std::string plain = WriteFile("earlier", "plain");
  const std::string linked = WriteFile("earlier", "linked");
  // The second name rules out a swap by renaming, so this file tests the other way of writing
  // under the same limit.
  fs::create_hard_link(linked, ScratchPath("other name"));
  const std::string text(100000, 'x');

  rlimit normal;
  getrlimit(RLIMIT_FSIZE, &normal);
  const rlimit tight = {1000, normal.rlim_max};
  // By default SIGXFSZ ends the process; when it is ignored, a write past the limit fails with an
  // error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  // Each save has to fail for the next to be tried, so a false result means that all three were
  // refused.
  const bool any_saved = ReplaceTextFile(plain, text) || ReplaceTextFile(linked, text) ||
                         ReplaceTextFile(ScratchPath("new"), text);
  // The limit holds for the whole process, the test's own output files included, so it is lifted
  // before anything is reported.
  setrlimit(RLIMIT_FSIZE, &normal);

  EXPECT_FALSE(any_saved);
  EXPECT_EQ(ReadFile(plain) + ReadFile(linked), "earlierearlier");
  // The three are plain, linked and other name; neither new nor a draft may remain.
  EXPECT_EQ(FilesInScratch(), 3);
  EXPECT_FALSE(ReplaceTextFile("/dev/full", "x"));
}

TEST(ReplaceTextFile, KeepsSymbolicLinksAndPermissions) {
  const std::string link = ScratchPath("link");
  // The target does not exist yet, so the first save has to create it through the dangling link.
  fs::create_symlink("target", link);
  ASSERT_TRUE(ReplaceTextFile(link, "first"));
  fs::permissions(link, fs::perms{0640});
  ASSERT_TRUE(ReplaceTextFile(link, "second"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(ScratchPath("target")), "second");
  EXPECT_EQ(fs::status(link).permissions(), fs::perms{0640});
}

TEST(ReplaceTextFile, ReachesTheHolderOfADescriptor) {
  const int descriptor = open(WriteFile("").c_str(), O_RDONLY);
  EXPECT_TRUE(ReplaceTextFile("/dev/fd/" + std::to_string(descriptor), "abc"));
  // The descriptor was opened before the save, so it sees three bytes only if the same file was
  // written and not swapped for a new one.
  EXPECT_EQ(lseek(descriptor, 0, SEEK_END), 3);
  close(descriptor);
}

TEST(ReplaceTextFile, WritesIntoAPipe) {
  const std::string path = ScratchPath("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer. With a reader in place, the save can
  // open the pipe without waiting.
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_TRUE(ReplaceTextFile(path, "abc"));
  char received[8];
  EXPECT_EQ(read(reader, received, sizeof received), 3);
  close(reader);
}

// A rename asks only for rights to the folder. It would wrongly replace the read-only file in the
// open folder, and no draft can be made beside the writable file in the closed one.
TEST(ReplaceTextFile, GoesByTheFilesPermissionNotTheFolders) {
  fs::permissions(WriteFile("earlier", "locked"), fs::perms{0444});
  fs::create_directory(ScratchPath("closed"));
  fs::permissions(WriteFile("earlier", "closed/open"), fs::perms{0666});
  fs::permissions(ScratchPath(), fs::perms{0777});
  fs::permissions(ScratchPath("closed"), fs::perms{0555});
  // Runs in a child process, because the change of user cannot be undone. Root passes over mode
  // bits, hence setuid; exit code 2 means that this failed, 1 that a save gave the wrong result.
  // Relative names avoid the need for rights to the folders above.
  const auto as_plain_user = [] {
    fs::current_path(ScratchPath());
    if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
    _exit(!ReplaceTextFile("locked", "new") && ReplaceTextFile("closed/open", "new") ? 0 : 1);
  };
  EXPECT_EXIT(as_plain_user(), testing::ExitedWithCode(0), "");
  // Files in the folder cannot be removed while it is closed to writing.
  fs::permissions(ScratchPath("closed"), fs::perms{0755});
  EXPECT_EQ(ReadFile(ScratchPath("locked")), "earlier");
  EXPECT_EQ(ReadFile(ScratchPath("closed/open")), "new");
}

#endif
