// MutedStdout: hides the libraries' trace lines, which they have no switch for.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

/// While one lives, standard output goes nowhere.
class MutedStdout {
 public:
  MutedStdout() : saved(dup(STDOUT_FILENO)) { RedirectTo(open(NULL_DEVICE, O_WRONLY)); }
  MutedStdout(const MutedStdout&) = delete;
  MutedStdout& operator=(const MutedStdout&) = delete;
  ~MutedStdout() { RedirectTo(saved); }

 private:
  static void RedirectTo(int descriptor) {
    if (descriptor < 0) return;
    std::fflush(stdout);
    dup2(descriptor, STDOUT_FILENO);
    close(descriptor);
  }

  int saved;
};
