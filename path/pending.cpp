// These kinds have no generator yet: each definition below yields an empty
// path until the kind's generator is written. Whoever writes a generator
// removes its definition from this file in the same change.

#include "path/generators.h"

namespace pralvex {

Path genFaceMilling(PathJob&, const Workspace&) { return {}; }
Path genRectPocket(PathJob&, const Workspace&) { return {}; }
Path genRoundPocket(PathJob&, const Workspace&) { return {}; }
Path genPolygonPocket(PathJob&, const Workspace&) { return {}; }
Path genContourPocket(PathJob&, const Workspace&, bool, bool) { return {}; }

}  // namespace pralvex
