#pragma once
// Sanitising: the ranges and defaults a record is forced into every time it
// is shown, stored or checked. Pure data work, no messages. NaN in a field
// that a rule names is out of range and takes the rule's replacement, so no
// NaN reaches a generator or a file through a sanitised field. The hole
// spacings (DeltaX, DeltaY, DeltaR) and the text height are held to the
// record range like every other length.

#include <cstdint>

#include "model/records.h"
#include "model/workspace.h"

namespace pralvex {

constexpr double kMaxCoord = 99999.999;

// Below lo (or NaN) becomes lo; then above hi becomes hi. Returns whether the
// value changed.
bool clampReal(double& v, double lo, double hi);
bool clampInt(std::int32_t& v, std::int32_t lo, std::int32_t hi);

// The tool radius is read from the workspace's tool table (for the
// fine-width limit of the milling kinds).
void sanitize(MtrlRec& r, const Workspace& ws);
void sanitize(FMRec& r, const Workspace& ws);
void sanitize(RPRec& r, const Workspace& ws);
void sanitize(OPRec& r, const Workspace& ws);
void sanitize(PPRec& r, const Workspace& ws);
void sanitize(CPRec& r, const Workspace& ws);
void sanitize(RDRec& r, const Workspace& ws);
void sanitize(ODRec& r, const Workspace& ws);
void sanitize(PDRec& r, const Workspace& ws);
void sanitize(CDRec& r, const Workspace& ws);
void sanitize(RSRec& r, const Workspace& ws);
void sanitize(OSRec& r, const Workspace& ws);
void sanitize(PSRec& r, const Workspace& ws);
void sanitize(CSRec& r, const Workspace& ws);
void sanitize(CCRec& r, const Workspace& ws);
void sanitize(SCRec& r, const Workspace& ws);
// Hole records: drilling and tapping share layouts, so the kind says which
// rules apply (the tapping Pitch rule, the drilling ZDirFeed default).
void sanitize(LDrRec& r, const Workspace& ws, InsKind kind);
void sanitize(ADrRec& r, const Workspace& ws, InsKind kind);
void sanitize(MDrRec& r, const Workspace& ws, InsKind kind);
void sanitize(CDrRec& r, const Workspace& ws, InsKind kind);
void sanitize(IDrRec& r, const Workspace& ws, InsKind kind);

// Sanitises the record of (kind, objNo) in place; the material included.
// Does nothing for a kind or number that names no record.
void sanitizeRecord(Workspace& ws, InsKind kind, int objNo);

// A feed as its page row keeps it: a whole number, truncated toward zero and
// kept as a real, so a value beyond the 32-bit range stays what it is (the
// check refuses it) instead of wrapping. Not a number gives 0, which the
// feed defaults of sanitising then replace.
double wholeFeed(double v);

// What storing a page does to its record, without the page: every feed
// becomes a whole number, a tapping HoleMode that is none of the tapping
// cycles becomes SimpleR (the page's own default), then the record is
// sanitised. The page and the schedule export both run it before a check, so
// an object is checked and printed exactly as the operator would see it.
void storeRecord(Workspace& ws, InsKind kind, int objNo);

} // namespace pralvex
