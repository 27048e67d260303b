// Releases what ReadMervox returns, the way its header tells a host to.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/mervox.h"

struct ReleaseProject {
  void operator()(ProjectData* project) const {
    for (ProjectScan* scan = project->scans; scan != project->scans + project->nscans; ++scan) {
      FreeVector(scan->mask);
      std::free(scan->file);
    }
    for (void* block :
         std::initializer_list<void*>{project->scans, project->absorber, project->edge, project}) {
      std::free(block);
    }
  }
};
using OwnedProject = std::unique_ptr<ProjectData, ReleaseProject>;
