// Any file through ReadMervox. If what it gives can be saved, its scans must read back.
#include <cstring>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = AsFile(data, size);
  const OwnedProject project(ReadMervox(path.c_str()));
  if (!project || !SaveMervox(project.get(), path.c_str())) return 0;
  const OwnedProject again(ReadMervox(path.c_str()));
  const int count = again ? again->nscans : 0;
  int matched = 0;
  for (int i = 0; i < project->nscans; ++i) {
    const char* name = project->scans[i].file;
    if (*name) Require(matched < count && std::strcmp(name, again->scans[matched++].file) == 0);
  }
  Require(matched == count);
  return 0;
}
