// These kinds have no generator yet: each definition below yields an empty
// path until the kind's generator is written. Whoever writes a generator
// removes its definition from this file in the same change.

#include "path/generators.h"

namespace pralvex {

Path genContourPocket(PathJob&, const Workspace&, bool, bool) { return {}; }

}  // namespace pralvex
