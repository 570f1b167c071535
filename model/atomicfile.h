#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pralvex {

// Replaces the contents of `file` with `bytes`, harming nothing else.
//
// A regular file (or a missing one) is replaced atomically: the bytes go to
// a new temporary file beside it, which is then renamed over it, so a crash
// mid-write leaves either the old file or the new one, never half of either.
// The replacement keeps the old file's mode (and owner, where the process
// may set it). A symbolic link is followed and its final target replaced; the
// link stays. A file with several hard links, and a writable file in a
// directory where no temporary can be made, are written in place, so every
// name keeps seeing the same file. Anything that is not a regular file (a
// device, a pipe) is never replaced: it is opened and written as a stream (a
// pipe that nobody reads is an error). A directory or a read-only file is
// refused.
//
// Temporaries are named ".NAME.pralvex-PID-RANDOM", created exclusively and
// never through a link; temporaries of this name whose process is gone are
// removed before the next write of NAME.
//
// Returns false, with the system's reason in `ec`, when it fails; the old
// file is then left as it was (except for an in-place write cut short).
bool writeFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                     std::error_code& ec);
bool writeFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// The same for a text too large to be built whole first: `bytes` hands the
// file's contents to `put` piece by piece, in order, and returns false as
// soon as `put` does. It is called once.
using BytePut = std::function<bool(std::string_view piece)>;
using ByteSource = std::function<bool(const BytePut& put)>;
bool writeFileAtomic(const std::filesystem::path& file, const ByteSource& bytes,
                     std::error_code& ec);

// One file of a group written together.
struct FileWrite {
    std::filesystem::path file;
    std::string bytes;
};

// Writes every file of the group or none: each is first staged as a
// temporary (and the old contents kept), then all are put in place; when one
// fails, those already put in place get their old contents back and the
// files that did not exist are removed. On failure `ec` holds the system's
// reason and `failed` the file it concerns. (A device or pipe in the group is
// written last and cannot be taken back.)
bool writeFilesAtomic(const std::vector<FileWrite>& files, std::error_code& ec,
                      std::filesystem::path& failed);

// Reads a whole file; false (with the system's reason) when it cannot be
// opened or read. At most `limit` bytes.
bool readFile(const std::filesystem::path& file, std::string& bytes, std::error_code& ec,
              std::size_t limit = static_cast<std::size_t>(-1));
bool readFile(const std::filesystem::path& file, std::string& bytes,
              std::size_t limit = static_cast<std::size_t>(-1));

// For tests: called with the index of each file of writeFilesAtomic just
// before it is put in place, so a test can make that step fail. nullptr
// (the default) calls nothing.
void setCommitHookForTest(void (*hook)(std::size_t index));

} // namespace pralvex
