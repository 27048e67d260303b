// LineReader: delivers a raw scan file line by line, with a one-line push-back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/file.h"

class LineReader {
 public:
  /// Starts afresh on a file. One that cannot be opened delivers no line.
  void Open(const char* name);
  /// Closes the file and forgets the line, the push-back and any read error.
  void Clear();

  /// Fetches the next line, of any length: tabs expanded, unprintable bytes dropped, trailing
  /// blanks removed. What follows the last line feed counts as a line, even when empty.
  /// Returns 0 after that line, or after a read error.
  int ReadLine();
  /// Makes the next ReadLine deliver the current line again.
  void PushBack() { noRead = true; }

  std::string_view Line() const { return line; }
  bool Contains(std::string_view marker) const { return line.find(marker) != line.npos; }
  /// Whether a read error cut the file short.
  bool Failed() const { return failed; }

 private:
  bool Refill();
  void Append(std::string_view bytes);

  File in;
  std::vector<char> buffer;
  std::string_view unread;  // the part of the buffer not yet delivered
  std::string line;
  bool noRead = false;
  bool failed = false;
};
