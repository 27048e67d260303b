// Saving a project file.
#include <string>
#include <string_view>

#include "engine/mervox.h"
#include "engine/scan_line.h"
#include "toolkit/datafile.h"
#include "toolkit/guard.h"
#include "toolkit/number_format.h"

namespace {

constexpr std::size_t kLongestKeywordLine = 255;

constexpr struct {
  const char* column;
  const char* text;
} kAliases[] = {{"EV", "ENERGY"},
                {"EV", "X-ray energy in eV"},
                {"RAW", "ABSORBANCE"},
                {"RAW", "Sample absorbance"},
                {"FOIL", "Foil absorbance"}};

// Returns a copy, so that a null vector can be written and compared as an empty one.
Columnvector OrEmpty(const Columnvector* vector) { return vector ? *vector : Columnvector(); }

void AddColumn(DataFile& file, const char* heading, const Columnvector* values) {
  file.add_column(heading);
  *file.column(heading) = OrEmpty(values);
}

void AddSpectra(DataFile& file, const WData* sample, const WData* foil) {
  // Without a sample the foil is not saved either, since its rows belong to the sample's energies.
  if (!sample) return;
  AddColumn(file, "EV", sample->energy);
  AddColumn(file, "RAW", sample->absorbance);
  // The foil's values stand in the rows of the sample's energies.
  if (foil && OrEmpty(foil->energy) == OrEmpty(sample->energy)) {
    AddColumn(file, "FOIL", foil->absorbance);
  }
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\n\r\v\f") != text.npos; }

// The next two refuse a line that would read back as something else.

bool AddKeyword(DataFile& file, const char* keyword, const char* value) {
  // A keyword without a value is left out, which is no failure.
  if (!value || !*value) return true;
  const std::string line = std::string(keyword) + value;
  // The limit covers the padded keyword too: its 11 characters leave 244 for the value. A line
  // that parses as a scan is refused, because the search for keywords passes over such lines on
  // reading.
  if (line.size() > kLongestKeywordLine || HasLineBreak(line) || ParseScanLine(line)) return false;
  file.add_data(kProjectSection, line);
  return true;
}

bool ReadsBackAs(const std::string& line, std::string_view name) {
  // Reading expands tabs, and a first word DATA ends the keyword part.
  if (HasLineBreak(name) || name.find('\t') != name.npos) return false;
  if (DataFile::first_word(line) == "DATA") return false;
  // The name must come back from the parser exactly as it went in; one that loses or gains a
  // character fails.
  const auto scan = ParseScanLine(DataFile::strip_spaces(line));
  return scan && scan->name == name;
}

bool AddScan(DataFile& file, const ProjectScan& scan) {
  // The mask is saved as a single word with one character per point, so kLongestWord limits its
  // length.
  if (scan.mask && static_cast<std::size_t>(scan.mask->Nrows()) > kLongestWord) return false;
  const std::string line = FormatScanLine(scan);
  const bool named = scan.file && *scan.file;
  // A scan without a name has nothing to compare and is saved without this check.
  if (named && !ReadsBackAs(line, scan.file)) return false;
  file.add_data(kProjectSection, line);
  return true;
}

bool AddSection(DataFile& file, const ProjectData& project) {
  if (!AddKeyword(file, "ABSORBER   ", project.absorber)) return false;
  if (!AddKeyword(file, "EDGE       ", project.edge)) return false;
  if (project.e0 > 0) {
    file.add_data(kProjectSection, "E0         " + FormatFixed(project.e0, 0, 2) + " eV");
  }
  for (int i = 0; i < project.nscans; ++i) {
    // A positive count with no array fails the save.
    if (!project.scans || !AddScan(file, project.scans[i])) return false;
  }
  return true;
}

}  // namespace

int SaveMervox(ProjectData* project, const char* path) {
  if (!project || !path) return 0;
  return ZeroOnException([&] {
    DataFile file;
    AddSpectra(file, project->sample, project->reference);
    for (const auto& [column, text] : kAliases) file.add_alias(column, text);
    // Writing starts only after each line was accepted, so a refused project leaves whatever
    // stands at the path as it was.
    return AddSection(file, *project) && file.write(path);
  });
}
