/*
 * Keeps the files of each test apart and switches the decimal mark of the C library. WriteFile
 * gets its path from ScratchPath, which names a folder after the running test. Both therefore need
 * a running test, as current_test_info is null outside one.
 */
#include "tests/support/scratch.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string ScratchPath(const std::string& name) {
  static std::string prepared;
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  const std::string folder =
      std::string(SCRATCH_DIR "/") + test.test_suite_name() + '.' + test.name();
  // Emptied only when the test changes, so that later calls keep the files already written.
  if (folder != prepared) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    prepared = folder;
  }
  return folder + '/' + name;
}

std::string WriteFile(const std::string& bytes, const std::string& name) {
  const std::string path = ScratchPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

DecimalComma::DecimalComma() {
#ifdef _WIN32
  std::setlocale(LC_NUMERIC, "German");
#else
  // Must come before setlocale, which searches this folder for the locale.
  setenv("LOCPATH", LOCALE_DIR, 1);
  std::setlocale(LC_NUMERIC, "comma");
#endif
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

// Returns to "C" rather than to the locale before, so an inner one would end the effect of an
// outer one.
DecimalComma::~DecimalComma() { std::setlocale(LC_NUMERIC, "C"); }
