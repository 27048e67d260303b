// A plug-in that returns whatever entries its file lists: after a first line "STUB", one line of
// "contents channel value..." per entry. Built whole, without FreeD, and without ReadD.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <list>
#include <sstream>
#include <vector>

#include "plugins/contract.h"

#ifndef STUB_NO_READ
DLLdata* ReadD(const char* filename) {
  // Static, so that nothing leaks from the build without FreeD.
  static std::vector<DLLdata> entries;
  static std::list<std::vector<double>> values;
  std::ifstream file(filename);
  std::string line;
  if (!std::getline(file, line) || line != "STUB") return nullptr;
  entries.clear();
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    DLLdata& entry = entries.emplace_back();
    fields >> entry.contents >> entry.channel;
    values.emplace_back(std::istream_iterator<double>(fields), std::istream_iterator<double>());
    entry.count = static_cast<int>(values.back().size());
    entry.data = values.back().data();
  }
  entries.emplace_back();
  return entries.data();
}
#endif

#ifndef STUB_NO_FREE
void FreeD(DLLdata*) { std::printf("stub FreeD\n"); }
#endif
