// The line that stands for one scan in a project file: name, three numbers, mask.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/project.h"

/// The section that holds the keywords and the scan lines.
constexpr const char* kProjectSection = "MERVOX";

/// Of a scan's name, its mask and a keyword's value, in characters.
constexpr std::size_t kLongestWord = 255;

struct ScanLine {
  std::string name;
  double value1;
  double value2;
  double value3;
  std::string mask;
};

std::string FormatScanLine(const ProjectScan& scan);

/// Takes a line without its indentation. A name may hold blanks: it ends at the first one that is
/// followed by three numbers and then a mask or nothing.
std::optional<ScanLine> ParseScanLine(std::string_view line);

/// The number of places in the line at which ParseScanLine looks for the name's end, at most.
std::size_t OffsetsToTry(std::string_view line);
