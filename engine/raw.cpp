// Reading a raw scan through the plug-ins into the column store.
#include "engine/raw.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

#include "toolkit/trace.h"

namespace {

constexpr std::size_t kLongestModuleList = 255;

std::vector<std::string> ModuleNames(std::string_view list) {
  list = list.substr(0, kLongestModuleList);
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    // Empty names are skipped: "a;;b" gives "a" and "b". Behind the last separator find returns
    // npos, which min turns into the list's length, so start then passes the end and the loop
    // stops.
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) names.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

template <class Function>
Function* Obtain(Module& module, const char* name) {
  Function* function = module.Find<Function>(name);
  if (module.Error()) std::printf("Error obtaining %s: %d\n", name, module.Error());
  return function;
}

}  // namespace

std::vector<std::string> Raw::module;

Raw::Raw(const char* modules) {
  if (module.empty()) module = ModuleNames(modules ? modules : "");
  if (module.empty()) {
    std::printf("Unable to initialise module list");
    std::exit(EXIT_FAILURE);
  }
}

Raw::~Raw() = default;

// The loaded module and `current` stay with this scan: a Module cannot be copied, and the two must
// go on matching each other. The last result and its reasons are not copied either.
Raw& Raw::operator=(const Raw& other) {
  if (this == &other) return *this;
  codes = other.codes;
  channels = other.channels;
  columns = other.columns;
  dspacing = other.dspacing;
  deadtime = other.deadtime;
  return *this;
}

void Raw::Clear() {
  codes.clear();
  channels.clear();
  columns.clear();
  // Read begins with Clear, so a dead time given through SetValue has to be given again after each
  // Read.
  dspacing = deadtime = 0;
}

int Raw::Read(const char* filename) {
  std::printf("In Raw::Read, passed %s\n", Printable(filename));
  Clear();
  if (!filename) return 0;
  if (current != 0 && TryModule(current, filename)) return 1;
  for (int position = 1; position <= std::ssize(module); ++position) {
    // The held module had its turn above. With three modules and `current` at 2, the order is 2,
    // 1, 3.
    if (position != current && LoadModule(position) && TryModule(position, filename)) {
      current = position;
      return 1;
    }
  }
  // The library loaded last need not be the one that `current` named, so the place is forgotten
  // and the next Read loads afresh.
  current = 0;
  return 0;
}

bool Raw::LoadModule(int position) {
  const std::string& name = module[position - 1];
  const bool loaded = CHmodule.Load(name);
  if (CHmodule.Error()) {
    std::printf("Error loading module %d (%s): %d\n", position, name.c_str(), CHmodule.Error());
    std::printf("CHmodule is 0x%" PRIxPTR "\n", Address(CHmodule.Handle()));
  }
  return loaded;
}

// CHmodule must already hold the module at `position`, which serves here only for the trace.
bool Raw::TryModule(int position, const char* filename) {
  std::printf("Trying module %s\n", module[position - 1].c_str());
  auto* read = Obtain<decltype(ReadD)>(CHmodule, "ReadD");
  auto* release = Obtain<decltype(FreeD)>(CHmodule, "FreeD");
  if (!read) return false;
  // Only the module that allocated the array may release it.
  const auto hand_back = [release](DLLdata* array) {
    if (release) release(array);
  };
  // The deleter runs on each way out, even if Store throws, but not for a null array. Store has to
  // copy the values, since the array is given up when this function ends.
  const std::unique_ptr<DLLdata, decltype(hand_back)> entries(read(filename), hand_back);
  if (!entries) return false;
  Store(entries.get());
  Rationalise();
  return true;
}

void Raw::Store(const DLLdata* entries) {
  for (const DLLdata* entry = entries; entry->contents != EndOfData; ++entry) {
    const auto* values = static_cast<const double*>(entry->data);
    // An entry with null data counts as empty, whatever count it states.
    const int count = values ? entry->count : 0;
    if (entry->contents == MonochromatorSpacing) {
      if (count > 0) dspacing = values[0];
    } else if (entry->contents != IgnoredEntry) {
      columns.emplace_back(count) << values;
      codes.push_back(entry->contents);
      channels.push_back(entry->channel);
    }
  }
}

// The pointer leads into `columns` and is good only until the store is next cleared, filled or
// assigned.
Columnvector* Raw::Find(int code, int channel) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == code && (channel < 0 || channels[i] == channel)) return &columns[i];
  }
  return nullptr;
}

// Of the columns that share a channel number, the n-th signal pairs with the n-th secondary.
void Raw::Rationalise() {
  struct Members {
    std::vector<std::size_t> signals;
    std::vector<std::size_t> secondaries;
  };
  // Places are collected before a number changes, and the map yields the channels in ascending
  // order. Signals on 3, 3 and 7 with one secondary on 3 become 0, 1 and 2, with the secondary on
  // 0.
  std::map<int, Members> by_channel;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == FluorescenceSignal) by_channel[channels[i]].signals.push_back(i);
    if (codes[i] == FluorescenceSecondary) by_channel[channels[i]].secondaries.push_back(i);
  }
  int number = 0;
  for (const auto& [channel, members] : by_channel) {
    const auto& [signals, secondaries] = members;
    for (std::size_t n = 0; n < std::max(signals.size(), secondaries.size()); ++n, ++number) {
      if (n < signals.size()) channels[signals[n]] = number;
      if (n < secondaries.size()) channels[secondaries[n]] = number;
    }
  }
}
