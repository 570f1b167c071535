#pragma once
// The station's side data: the point lists and engraving texts of the whole
// run, held beside the Workspace. The parameter pages read their side files
// into it when they open and the point-list and text editors edit it in
// place; the schedule export and the project import read their own copies
// from the side files of the working directory.

#include "model/workspace.h"

namespace pralvex {

// The one instance for the run, created empty on first use.
SideData& stationSide();

} // namespace pralvex
