#pragma once
// Large buffers that are filled once, front to back (a tool path, a
// program text). Faulting them in page by page costs more than filling
// them: on a virtual machine each of the three thousand faults of a 12 MB
// export is a trip through the hypervisor. So the kernel is asked to back
// the whole 2 MB stretches with huge pages and to map the rest of the
// buffer in one call. Where the system knows neither request, it ignores
// them and nothing changes but the time.

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pralvex {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Below this a buffer faults in quickly enough on its own.
constexpr std::size_t kPrefaultBytes = std::size_t{256} << 10;

// Maps the pages of `bytes` at `data` now, huge pages where whole 2 MB
// stretches fit.
inline void mapBigBuffer(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < kPrefaultBytes) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const auto alignDown = [](std::uintptr_t a, std::uintptr_t to) { return a & ~(to - 1); };
    const std::uintptr_t first = alignDown(begin + kHugePageBytes - 1, kHugePageBytes);
    const std::uintptr_t last = alignDown(begin + bytes, kHugePageBytes);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
    // Only whole pages inside the buffer: its neighbours' pages are left as
    // they are. The contents are untouched; the pages are only mapped.
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = alignDown(begin + page - 1, page);
    const std::uintptr_t to = alignDown(begin + bytes, page);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
#else
    (void)data;
    (void)bytes;
#endif
}

// For a process that checks and generates again and again (the window, a
// benchmark): blocks up to 32 MB come from the heap, and memory freed there
// stays mapped up to 512 MB, so the next check reuses pages already faulted
// in instead of returning them to the system and faulting them in again.
// (Not for the exporter, which runs once: there it only adds half a
// megabyte of heap to its peak.) Called once, first thing in main().
inline void keepFreedMemoryMapped() {
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

// Room for `n` elements in a vector or a string, the room beyond what it
// holds mapped in one call when it is large.
template <class C> void reserveBig(C& c, std::size_t n) {
    c.reserve(n);
    mapBigBuffer(c.data() + c.size(), (c.capacity() - c.size()) * sizeof(typename C::value_type));
}

// `n` copies of `value`, the memory mapped in one call first.
template <class T> void assignBig(std::vector<T>& v, std::size_t n, const T& value) {
    v.clear();
    reserveBig(v, n);
    v.assign(n, value);
}

} // namespace pralvex
