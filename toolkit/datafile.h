// DataFile: a text file of keyword sections, column aliases and numeric columns (docs/formats.md).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/cvector.h"

/// Every name is looked up ignoring case.
class MERVOX_API DataFile {
 public:
  /// Says whether a data line, without its indentation, may answer a search.
  using LineFilter = std::function<bool(const std::string&)>;

  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  void clear();
  /// The path of the last successful read.
  std::string name() const { return file_name; }

  /// Without leading and trailing blanks, tabs and line feeds.
  static std::string strip_spaces(const std::string& s);
  /// In upper case.
  static std::string first_word(const std::string& s);
  static std::string following_words(const std::string& s);

  // The keyword part: section headers at column 0, each followed by its indented data lines.

  /// The 1-based line number of the header, or 0.
  int find_section(std::string name) const;
  /// The 0-based index of the section's first data line that begins with `key`, or 0.
  int find_data(std::string section, std::string key, const LineFilter& accept = {}) const;
  /// With a key, the value behind it. With a section alone, its first line; with neither, the line
  /// after the one handed out last. Gives "" at an empty line and at the end of the section, and
  /// also, with a message, when the section or key is missing.
  std::string data(std::string section, std::string key, const LineFilter& accept = {});
  /// Appends a data line, making the section if need be. Returns 0.
  int add_data(std::string section, std::string text);
  /// Removes every section of that name and returns the number of lines removed.
  int delete_data(std::string section);

  // Columns, which are found by heading or by alias.

  /// Returns 1.
  int add_alias(std::string column, std::string text);
  /// The 1-based number of the alias line with that text, or 0.
  int find_alias(std::string text) const;
  /// The upper-case column name that `name` stands for.
  std::string alias(std::string name) const;
  /// The 1-based column number, or 0.
  int find_column(std::string name) const;
  /// The column, which stays the file's, or null.
  Columnvector* column(std::string name);
  /// Adds an empty column, replacing one of that name and its aliases. Returns 0 for a blank name.
  int add_column(std::string name);
  /// Removes the column and its aliases. Returns 1.
  int delete_column(std::string name);

  // The text form.

  /// Returns 1 when the whole file was written. Otherwise 0, and an earlier file is still whole,
  /// unless it had to be rewritten in place and the save was killed or ran beside another
  /// (docs/host-guide.md, "Saving").
  int write(std::string path) const;
  /// Replaces the contents by the file's and returns the number of numeric rows. A file that
  /// cannot be opened or read to its end leaves the object empty.
  int read(std::string path);
  /// Fetches a line into the object. Returns 0 at the end of the input or on a read error.
  int next_line(std::FILE* stream);
  /// Parses the line fetched last as a numeric row and returns its number of fields.
  int numbers();

 private:
  bool is_header(std::size_t index) const;
  bool is_data_line(std::size_t index) const;
  std::string text() const;
  std::string read_aliases(std::FILE* stream);
  int read_rows(std::FILE* stream);

  std::string file_name;
  std::vector<std::string> lines;
  std::vector<std::string> aliases;
  std::vector<std::string> headings;  // after a read there may be more of these than columns
  std::vector<std::unique_ptr<Columnvector>> column_vectors;
  std::string current_line;
  std::string current_word;  // its first word, in upper case
  std::string number_flags;  // per field: 'Y' a number, 'N' empty
  std::vector<double> number_values;
  int data_line = 0;  // the line that data() hands out next; 0 for none
};
