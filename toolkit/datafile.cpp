// The sections, aliases and columns of a DataFile in memory.
#include "toolkit/datafile.h"

#include <algorithm>

#include "toolkit/stringextra.h"

namespace {

constexpr const char* kIndent = "  ";

std::string Trimmed(const std::string& s, const char* unwanted) {
  const std::size_t first = s.find_first_not_of(unwanted);
  return first == s.npos ? "" : s.substr(first, s.find_last_not_of(unwanted) - first + 1);
}

// The 1-based place of the first text that passes the test, or 0.
template <class Test>
int PlaceOf(const std::vector<std::string>& texts, Test test) {
  const auto found = std::find_if(texts.begin(), texts.end(), test);
  return found == texts.end() ? 0 : static_cast<int>(found - texts.begin()) + 1;
}

int PlaceOfText(const std::vector<std::string>& texts, const std::string& wanted) {
  return PlaceOf(texts, [&](const std::string& text) { return EqualsIgnoringCase(text, wanted); });
}

// What follows the word in which the upper-case `key` first occurs.
std::string ValueBehind(const std::string& line, const std::string& key) {
  // The rest of the word is skipped with the key: "CELL_A 12" with key "CELL" gives "12". An empty
  // key is found at 0, and as a data line begins with a blank, its whole text comes back.
  const std::size_t at = upcase(line).find(key);
  if (at == line.npos) return "";
  const std::size_t word_end = line.find(' ', at + key.size());
  return word_end == line.npos ? "" : DataFile::strip_spaces(line.substr(word_end));
}

}  // namespace

void DataFile::clear() {
  file_name.clear();
  lines.clear();
  aliases.clear();
  headings.clear();
  column_vectors.clear();
  current_line.clear();
  current_word.clear();
  number_flags.clear();
  number_values.clear();
  // Otherwise data() without a section would go on at a place in the old lines.
  data_line = 0;
}

std::string DataFile::strip_spaces(const std::string& s) { return Trimmed(s, " \t\n"); }

std::string DataFile::first_word(const std::string& s) {
  const std::size_t start = s.find_first_not_of(' ');
  return start == s.npos ? "" : upcase(s.substr(start, s.find(' ', start) - start));
}

std::string DataFile::following_words(const std::string& s) {
  const std::size_t word_end = s.find(' ', s.find_first_not_of(' '));
  return word_end == s.npos ? "" : Trimmed(s.substr(word_end), " ");
}

// Takes a 0-based index. At an empty line and past the end both this and is_data_line are false,
// so an empty line does not end a section.
bool DataFile::is_header(std::size_t index) const {
  return index < lines.size() && !lines[index].empty() && lines[index].front() != ' ';
}

bool DataFile::is_data_line(std::size_t index) const {
  return index < lines.size() && lines[index].starts_with(' ');
}

int DataFile::find_section(std::string name) const {
  return PlaceOfText(lines, strip_spaces(name));
}

int DataFile::find_data(std::string section, std::string key, const LineFilter& accept) const {
  // The header's 1-based number is also the 0-based index of the line after it: a header at index
  // 2 gives 3, where the search starts. No data line found here can have index 0, which is free to
  // mean none.
  const int first = find_section(section);
  key = strip_spaces(key);
  if (first == 0 || key.empty()) return first;
  for (int i = first; i < std::ssize(lines) && !is_header(i); ++i) {
    const std::string line = Trimmed(lines[i], " ");
    if (StartsWithIgnoringCase(line, key) && (!accept || accept(line))) return i;
  }
  return 0;
}

std::string DataFile::data(std::string section, std::string key, const LineFilter& accept) {
  if (!section.empty()) data_line = find_data(section, key, accept);
  if (data_line == 0) {
    std::printf("Unable to find section %s\n", section.c_str());
    return "";
  }
  // The section is over. With the place reset, a further call without a section gets the message
  // instead of running into the next section.
  if (data_line >= std::ssize(lines) || is_header(data_line)) {
    data_line = 0;
    return "";
  }
  return ValueBehind(lines[data_line++], upcase(strip_spaces(key)));
}

int DataFile::add_data(std::string section, std::string text) {
  RemoveTrailingBlanks(text);
  if (text.empty()) return 0;
  int place = find_section(section);
  if (place == 0) {
    if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
    lines.push_back(strip_spaces(section));
    place = static_cast<int>(lines.size());
  }
  while (is_data_line(place)) ++place;
  // Inserted first and then pushed down by the new line, the blank ends up between the sections:
  // A, x, B becomes A, x, y, blank, B.
  if (is_header(place)) lines.emplace(lines.begin() + place);
  lines.insert(lines.begin() + place, kIndent + text);
  return 0;
}

int DataFile::delete_data(std::string section) {
  const std::size_t before = lines.size();
  while (const int header = find_section(section)) {
    // Blank lines before the next header go with the section: header number 3 with the next header
    // at index 6 removes indices 2 to 5, which is 4 lines.
    int end = header;
    while (end < std::ssize(lines) && !is_header(end)) ++end;
    lines.erase(lines.begin() + header - 1, lines.begin() + end);
  }
  return static_cast<int>(before - lines.size());
}

int DataFile::add_alias(std::string column, std::string text) {
  // The column comes first because alias() takes the first word of the line and find_alias
  // compares the words after it.
  aliases.push_back(kIndent + strip_spaces(column) + ' ' + strip_spaces(text));
  return 1;
}

int DataFile::find_alias(std::string text) const {
  text = strip_spaces(text);
  if (text.empty()) return 0;
  return PlaceOf(aliases, [&](const std::string& line) {
    return EqualsIgnoringCase(following_words(line), text);
  });
}

std::string DataFile::alias(std::string name) const {
  const int place = find_alias(name);
  return place ? first_word(aliases[place - 1]) : upcase(strip_spaces(name));
}

int DataFile::find_column(std::string name) const {
  const int place = PlaceOfText(headings, alias(name));
  // A heading beyond the last column has no values behind it and counts as not found.
  return place <= std::ssize(column_vectors) ? place : 0;
}

Columnvector* DataFile::column(std::string name) {
  const int place = find_column(name);
  return place ? column_vectors[place - 1].get() : nullptr;
}

int DataFile::add_column(std::string name) {
  name = strip_spaces(name);
  if (name.empty()) return 0;
  delete_column(name);
  // Headings and columns are paired by position, so the new heading goes in ahead of any surplus
  // ones. With 2 columns and 3 headings it becomes the third, and the old third becomes the
  // fourth.
  headings.insert(headings.begin() + std::ssize(column_vectors), name);
  column_vectors.push_back(std::make_unique<Columnvector>());
  return 1;
}

int DataFile::delete_column(std::string name) {
  // Resolved while the alias lines still exist; once they are erased, an alias text would stand
  // only for itself.
  const std::string heading = alias(name);
  if (const int place = find_column(name)) {
    column_vectors.erase(column_vectors.begin() + place - 1);
    headings.erase(headings.begin() + place - 1);
  }
  std::erase_if(aliases, [&](const std::string& line) { return first_word(line) == heading; });
  return 1;
}
