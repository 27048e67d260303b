#include "toolkit/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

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

#include <csignal>

TEST(ReplaceTextFile, LeavesTheEarlierFileWholeWhenWritingFailsPartWay) {
  const std::string plain = WriteFile("earlier", "plain");
  const std::string linked = WriteFile("earlier", "linked");
  fs::create_hard_link(linked, ScratchPath("other name"));
  const std::string text(100000, 'x');

  rlimit normal;
  getrlimit(RLIMIT_FSIZE, &normal);
  const rlimit tight = {1000, normal.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  const bool any_saved = ReplaceTextFile(plain, text) || ReplaceTextFile(linked, text) ||
                         ReplaceTextFile(ScratchPath("new"), text);
  setrlimit(RLIMIT_FSIZE, &normal);

  EXPECT_FALSE(any_saved);
  EXPECT_EQ(ReadFile(plain) + ReadFile(linked), "earlierearlier");
  EXPECT_EQ(FilesInScratch(), 3);
  EXPECT_FALSE(ReplaceTextFile("/dev/full", "x"));
}

TEST(ReplaceTextFile, KeepsSymbolicLinksAndPermissions) {
  const std::string link = ScratchPath("link");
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
  EXPECT_EQ(lseek(descriptor, 0, SEEK_END), 3);
  close(descriptor);
}

TEST(ReplaceTextFile, WritesIntoAPipe) {
  const std::string path = ScratchPath("pipe");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_TRUE(ReplaceTextFile(path, "abc"));
  char received[8];
  EXPECT_EQ(read(reader, received, sizeof received), 3);
  close(reader);
}

TEST(ReplaceTextFile, GoesByTheFilesPermissionNotTheFolders) {
  fs::permissions(WriteFile("earlier", "locked"), fs::perms{0444});
  fs::create_directory(ScratchPath("closed"));
  fs::permissions(WriteFile("earlier", "closed/open"), fs::perms{0666});
  fs::permissions(ScratchPath(), fs::perms{0777});
  fs::permissions(ScratchPath("closed"), fs::perms{0555});
  const auto as_plain_user = [] {
    fs::current_path(ScratchPath());
    if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
    _exit(!ReplaceTextFile("locked", "new") && ReplaceTextFile("closed/open", "new") ? 0 : 1);
  };
  EXPECT_EXIT(as_plain_user(), testing::ExitedWithCode(0), "");
  fs::permissions(ScratchPath("closed"), fs::perms{0755});
  EXPECT_EQ(ReadFile(ScratchPath("locked")), "earlier");
  EXPECT_EQ(ReadFile(ScratchPath("closed/open")), "new");
}

#endif
