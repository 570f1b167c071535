#pragma once
// Large buffers that are filled once, front to back (a tool path, a
// program text): the kernel is asked to back them with huge pages, so that
// filling 12 MB takes a handful of page faults rather than three thousand,
// which cost more than the filling itself. Only the whole 2 MB stretches
// inside the buffer are advised; where the system has no such pages the
// advice is ignored and nothing changes but the time.

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pralvex {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

inline void adviseHugePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < 2 * kHugePageBytes) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePageBytes - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace pralvex
