#pragma once
#include <filesystem>
#include <string_view>

namespace pralvex {

// Replaces `file` with `bytes`: the bytes go to a temporary file beside it,
// which is then renamed over the old one, so a crash mid-write leaves either
// the old file or the new one, never half of either. Returns false (and
// leaves the old file alone) when the directory cannot be written.
bool writeFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// Reads a whole file; false when it cannot be opened. At most `limit` bytes.
bool readFile(const std::filesystem::path& file, std::string& bytes,
              std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace pralvex
