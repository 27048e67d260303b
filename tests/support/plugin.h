// Calls a real plug-in directly, to see its array as the core does.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/module.h"
#include "plugins/contract.h"
#include "tests/support/scratch.h"

struct Reading {
  bool taken = false;
  std::string layout;  ///< "contents.channel " for each entry
  // The data pointers in these DLLdata copies must not be followed after ReadWith, which has
  // called FreeD by then. The vector beside each one owns its values.
  std::vector<std::pair<DLLdata, std::vector<double>>> entries;
  std::string trace;  ///< with FILE for the file's path

  // Gives the first match. An absent entry gives an empty vector, just as one without values does.
  std::vector<double> operator()(int contents, int channel = 0) const {
    for (const auto& [entry, values] : entries) {
      if (entry.contents == contents && entry.channel == channel) return values;
    }
    return {};
  }
};

inline Reading ReadWith(const char* plugin, const std::string& contents) {
  const std::string path = WriteFile(contents);
  Module module;
  EXPECT_TRUE(module.Load(plugin));
  Reading reading;
  DLLdata* array = nullptr;
  reading.trace = TraceOf([&] { array = module.Find<decltype(ReadD)>("ReadD")(path.c_str()); });
  // Each pass removes one path, and FILE cannot bring in a new one, so the loop ends.
  for (std::size_t at; (at = reading.trace.find(path)) != path.npos;) {
    reading.trace.replace(at, path.size(), "FILE");
  }
  reading.taken = array != nullptr;
  // A null array skips the loop; otherwise the EndOfData entry stops it.
  for (const DLLdata* entry = array; entry && entry->contents != EndOfData; ++entry) {
    const auto* values = static_cast<const double*>(entry->data);
    reading.layout += std::to_string(entry->contents) + '.' + std::to_string(entry->channel) + ' ';
    reading.entries.emplace_back(*entry, std::vector(values, values + entry->count));
  }
  // Comes after the values are copied, and is called with null when the plug-in took nothing.
  module.Find<decltype(FreeD)>("FreeD")(array);
  return reading;
}
