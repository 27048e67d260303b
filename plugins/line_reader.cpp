/*
 * Cuts a file into cleaned lines, reading it in blocks. ReadLine takes bytes up to the next line
 * feed and asks Refill for more when the block runs out, so a line may span blocks. The rest of a
 * block waits for the next call.
 */
#include "plugins/line_reader.h"

#include <utility>

#include "toolkit/stringextra.h"

namespace {

constexpr std::size_t kBufferBytes = 32768;

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

// No early exit, so that the compiler can test many bytes at a time.
bool AllPrintable(std::string_view bytes) {
  unsigned char unprintable = 0;
  for (const char c : bytes) unprintable |= !IsPrintable(c);
  return !unprintable;
}

}  // namespace

void LineReader::Open(const char* name) {
  Clear();
  // Clear has emptied the buffer, and its size is what Refill asks fread for.
  buffer.resize(kBufferBytes);
  in = OpenForReading(name);
}

void LineReader::Clear() { *this = LineReader(); }

int LineReader::ReadLine() {
  if (std::exchange(noRead, false)) return 1;
  line.clear();
  if (!in) return 0;
  while (!unread.empty() || Refill()) {
    const std::size_t feed = unread.find('\n');
    Append(unread.substr(0, feed));
    if (feed != unread.npos) {
      unread.remove_prefix(feed + 1);
      break;
    }
    unread = {};
  }
  RemoveTrailingBlanks(line);
  return !failed;
}

// Closes the file when it has no more to give.
bool LineReader::Refill() {
  const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), in.get());
  failed = std::ferror(in.get()) != 0;
  if (size == 0 || failed) {
    // With the file closed, the call after the last line returns 0.
    in.reset();
    return false;
  }
  unread = {buffer.data(), size};
  return true;
}

void LineReader::Append(std::string_view bytes) {
  // Taken off first, so that a line ending in CR LF can still pass as all printable and be added
  // whole.
  if (bytes.ends_with('\r')) bytes.remove_suffix(1);
  if (AllPrintable(bytes)) {
    line += bytes;
    return;
  }
  for (const char c : bytes) {
    if (c == '\t') AppendTab(line);
    if (IsPrintable(c)) line += c;
  }
}
