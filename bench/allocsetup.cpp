// Every benchmark program runs with the allocator set as the window sets it
// in its main(), so the in-process figures are those of the window (the
// exporter's own process is measured by BM_Process as it is).
#include "model/bigbuffer.h"

namespace {
[[maybe_unused]] const bool kAllocatorSet = (pralvex::keepFreedMemoryMapped(), true);
} // namespace
