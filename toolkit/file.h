// A C stream that closes itself.
#pragma once

#include <cstdio>
#include <memory>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

/// Null when the file cannot be opened. The bytes come untranslated on every platform: the line
/// readers drop carriage returns themselves, and a stray Ctrl-Z must not end a file.
inline File OpenForReading(const char* path) {
  return File(path ? std::fopen(path, "rb") : nullptr);
}
