#pragma once
// The contour editor's "Check": whether a point list is usable as the
// boundary of a pocket, island, side or engraving, whether the tool fits it
// and whether a path can be generated from it. The contour is judged in its
// own coordinates: the record's CenterX, CenterY, StartZ and Rotate are taken
// as 0 for the check (on a copy; the caller's record is never changed). The
// checks are those of the validation (nc/contourlists.h) on the first depth
// level, with the editor's messages.

#include <cstdint>
#include <string>
#include <vector>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/workspace.h"
#include "nc/contourlists.h"
#include "nc/validate.h"
#include "path/pathjob.h"

namespace pralvex {

struct ContourCheckResult {
    std::vector<std::string> messages; // errors, or (hasErrors false) slot warnings
    bool hasErrors = false;
    double toolR = 0;      // the tool radius the check used
    bool pathMade = false; // a path was generated (chkPath replaced)
    Path chkPath;          // the path for the preview
    PntList markPnts;      // segments to mark: point pairs (k - 1, k) at the slot points
};

// Checks the list of a Contour Pocket (5), Contour Side (23) or Contour
// Engraving (24) object whose record is `rec`, or, for Contour Island (9),
// the pair `outer` / `inner` (the editor's copies of the object's two lists;
// `list` is ignored). `editorToolR` is the tool radius the editor holds,
// used when the record names no tool (ToolNumber 0). Any other kind gives an
// empty result.
ContourCheckResult runContourCheck(InsKind kind, const void* rec, const PntList& list,
                                   const PntList& outer, const PntList& inner, const Workspace& ws,
                                   double editorToolR = 0, MsgLookup tr = nullptr);

} // namespace pralvex
