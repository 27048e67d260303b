// Writing and reading the text form of a DataFile.
#include <algorithm>

#include "toolkit/datafile.h"
#include "toolkit/file.h"
#include "toolkit/number_format.h"
#include "toolkit/replace_file.h"
#include "toolkit/stringextra.h"
#include "toolkit/text_scanner.h"

namespace {

constexpr int kSignificantDigits = 9;
constexpr char kNumber = 'Y';
constexpr char kEmptyField = 'N';

using Columns = std::vector<std::unique_ptr<Columnvector>>;

void AppendRows(std::string& text, const Columns& columns) {
  int rows = 0;
  for (const auto& column : columns) rows = std::max(rows, column->Nrows());
  for (int row = 1; row <= rows; ++row) {
    // A row starts with a blank and has commas between its fields, so a column that has ended
    // leaves an empty field and the others keep their places: lengths 1 and 2 give " ,7" as the
    // second row.
    char separator = ' ';
    for (const auto& column : columns) {
      text += separator;
      separator = ',';
      if (row <= column->Nrows()) text += FormatGeneral((*column)(row), kSignificantDigits);
    }
    text += '\n';
  }
}

}  // namespace

// The order is the one read() expects: DATA ends the sections, and the blank line before the
// headings tells read_aliases that the aliases are over.
std::string DataFile::text() const {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  text += "\nDATA\n";
  for (const std::string& line : aliases) text += line + '\n';
  text += '\n';
  for (const std::string& heading : headings) text += ' ' + heading;
  text += '\n';
  AppendRows(text, column_vectors);
  return text;
}

int DataFile::write(std::string path) const { return ReplaceTextFile(path, text()); }

int DataFile::next_line(std::FILE* stream) {
  current_line.clear();
  int c = EOF;
  while ((c = std::getc(stream)) != EOF && c != '\n') {
    if (c == '\t') {
      AppendTab(current_line);
    } else if (c != '\r' && c != '\v' && c != '\f') {
      current_line += static_cast<char>(c);
    }
  }
  RemoveTrailingBlanks(current_line);
  current_word = first_word(current_line);
  // A last line without a line feed still counts, unless a read error cut it short.
  return c == '\n' || (!current_line.empty() && !std::ferror(stream));
}

int DataFile::numbers() {
  number_flags.clear();
  number_values.clear();
  TextScanner scanner(current_line);
  // A field is a number, a comma or both, so "1,,3" gives the flags Y, N, Y and 3 fields. The loop
  // stops where neither follows, so a line that starts with other text gives 0.
  for (;;) {
    const auto value = scanner.Number();
    const bool comma = scanner.Skip(',');
    if (!value && !comma) return static_cast<int>(number_flags.size());
    number_flags += value ? kNumber : kEmptyField;
    number_values.push_back(value.value_or(0.0));
  }
}

int DataFile::read(std::string path) {
  clear();
  const File file = OpenForReading(path.c_str());
  if (!file) {
    std::printf("Failed to open %s\n", path.c_str());
    return 0;
  }
  while (next_line(file.get()) && current_word != "DATA") lines.push_back(current_line);

  const std::string headings_line = read_aliases(file.get());
  std::printf("Headings now %s\n", headings_line.c_str());
  TextScanner scanner(headings_line);
  for (auto word = scanner.Word(); !word.empty(); word = scanner.Word())
    headings.emplace_back(word);

  const int rows = read_rows(file.get());
  std::printf("%d columns, length %d\n", static_cast<int>(column_vectors.size()),
              column_vectors.empty() ? 0 : column_vectors.front()->Nrows());
  if (std::ferror(file.get())) {
    clear();  // half a file must not pass for the whole
    return 0;
  }
  file_name = path;
  return rows;
}

// Reads up to the first numeric row and returns the headings line, the last candidate before it.
std::string DataFile::read_aliases(std::FILE* stream) {
  std::string pending;
  bool after_blank = false;
  while (next_line(stream) && numbers() == 0) {
    // Until a blank line has been seen, the pending line turns into an alias as soon as another
    // non-numeric line follows. With "X a", "X Y" and then numbers, "X a" is the alias and "X Y"
    // the headings.
    if (!after_blank && !pending.empty()) {
      aliases.push_back(pending);
      pending.clear();
    }
    if (current_line.empty()) {
      after_blank = true;
      continue;
    }
    // An indented C may be a column's heading, so only one at column 0 marks a comment.
    const bool comment = after_blank && current_word == "C" && current_line.front() != ' ';
    if (!comment) pending = current_line;
  }
  return pending;
}

// Starts on the first numeric row, if the current line is one. A column ends at the first row in
// which it has no number while another column has.
int DataFile::read_rows(std::FILE* stream) {
  if (numbers() == 0) return 0;
  // The first row fixes the number of columns: 2 fields under 3 headings make 2 columns and leave
  // one heading over.
  std::vector<std::vector<double>> values(std::min(number_values.size(), headings.size()));
  std::size_t rows = 0;
  do {
    const std::size_t fields = std::min<std::size_t>(numbers(), values.size());
    bool used = false;
    for (std::size_t k = 0; k < fields; ++k) {
      // A column still open has exactly one value per counted row. After "1,2" and "3," the second
      // has 1 value while rows is 2, so the 5 of "4,5" is not taken.
      if (values[k].size() != rows || number_flags[k] != kNumber) continue;
      values[k].push_back(number_values[k]);
      used = true;
    }
    // A row that adds nothing, such as a blank line, is not counted and ends no column.
    if (used) ++rows;
  } while (next_line(stream) && current_word != "END");

  // Columns without values are stored too; otherwise the later ones would move under the wrong
  // headings.
  for (const std::vector<double>& column : values) {
    column_vectors.push_back(std::make_unique<Columnvector>(static_cast<int>(column.size())));
    *column_vectors.back() << column.data();
  }
  return static_cast<int>(rows);
}
