// Reading a project file.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/mervox.h"
#include "engine/scan_line.h"
#include "toolkit/datafile.h"
#include "toolkit/guard.h"
#include "toolkit/text_scanner.h"

namespace {

// More than any ordinary scan line. A line is traced up to 256 times, so a huge one is cut.
constexpr int kLongestTracedLine = 1024;

// For the host to release with free.
template <class T>
T* AllocateZeroed(std::size_t count) {
  // Zeroed memory lets ProjectReleaser work on a half-built record: counts are 0 and pointers null
  // until they are set.
  void* memory = std::calloc(count, sizeof(T));
  if (!memory) throw std::bad_alloc();
  return static_cast<T*>(memory);
}

char* CopyForHost(std::string_view text) {
  // The extra byte is already 0 and ends the string.
  char* copy = AllocateZeroed<char>(text.size() + 1);
  text.copy(copy, text.size());
  return copy;
}

// Releases a record that could not be completed.
struct ProjectReleaser {
  // The scans' own memory goes first, while the array that points to it still exists. The sample
  // and the reference are not touched, because reading leaves them null.
  void operator()(ProjectData* project) const {
    for (int i = 0; i < project->nscans; ++i) {
      std::free(project->scans[i].file);
      delete project->scans[i].mask;
    }
    std::free(project->scans);
    std::free(project->absorber);
    std::free(project->edge);
    std::free(project);
  }
};

std::vector<ScanLine> ReadScanLines(DataFile& file) {
  std::vector<ScanLine> scans;
  std::string line = file.data(kProjectSection, "");
  std::printf("MERVOX returned %s\n", line.c_str());
  // The first request names the section; these, with empty arguments, fetch the lines after it
  // until an empty one comes back.
  for (; !line.empty(); line = file.data("", "")) {
    auto scan = ParseScanLine(line);
    // A scan named "ab" is traced three times, its name's length plus one; a line that is no scan,
    // as often as OffsetsToTry says.
    const std::size_t offsets_tried = scan ? scan->name.size() + 1 : OffsetsToTry(line);
    for (std::size_t i = 0; i < offsets_tried; ++i) {
      std::printf("next.data is %.*s\n", kLongestTracedLine, line.c_str());
    }
    if (scan) scans.push_back(std::move(*scan));
  }
  return scans;
}

void Fill(ProjectScan& scan, const ScanLine& line) {
  scan.file = CopyForHost(line.name);
  scan.value1 = line.value1;
  scan.value2 = line.value2;
  scan.value3 = line.value3;
  scan.mask = new Columnvector(static_cast<int>(line.mask.size()));
  // Vector elements count from 1 and characters from 0: "..X" becomes 1, 1, 0.
  for (int i = 1; i <= scan.mask->Nrows(); ++i) (*scan.mask)(i) = line.mask[i - 1] == '.' ? 1 : 0;
}

// A scan whose name begins like the keyword does not supply it.
std::string KeywordValue(DataFile& file, const char* keyword) {
  return file.data(kProjectSection, keyword,
                   [](const std::string& line) { return !ParseScanLine(line); });
}

char* KeywordWord(DataFile& file, const char* keyword) {
  const std::string value = KeywordValue(file, keyword);
  const std::string_view word = TextScanner(value).Word().substr(0, kLongestWord);
  // A missing keyword leaves null in the record, not an empty string.
  return word.empty() ? nullptr : CopyForHost(word);
}

ProjectData* ReadProject(const char* path) {
  std::printf("Reading in file %s\n", path);
  DataFile file;
  file.read(path);
  const std::vector<ScanLine> scans = ReadScanLines(file);
  // Keywords alone do not make a project: without a scan line the result is null.
  if (scans.empty()) {
    std::printf("Count is zero\n");
    return nullptr;
  }

  std::unique_ptr<ProjectData, ProjectReleaser> project(AllocateZeroed<ProjectData>(1));
  project->scans = AllocateZeroed<ProjectScan>(scans.size());
  // The count goes up before Fill runs, so if Fill throws, the releaser also frees what this scan
  // already holds.
  for (const ScanLine& line : scans) Fill(project->scans[project->nscans++], line);
  project->absorber = KeywordWord(file, "ABSORBER");
  project->edge = KeywordWord(file, "EDGE");
  project->e0 = TextScanner(KeywordValue(file, "E0")).Number().value_or(0.0);
  return project.release();
}

}  // namespace

ProjectData* ReadMervox(const char* path) {
  return path ? ZeroOnException([&] { return ReadProject(path); }) : nullptr;
}
