// Every benchmark program runs with the allocator set as the window and the
// exporter set it in their main(), so the figures are those of the program.
#include "model/bigbuffer.h"

namespace {
[[maybe_unused]] const bool kAllocatorSet = (pralvex::keepFreedMemoryMapped(), true);
} // namespace
