#include "model/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pralvex {

namespace fs = std::filesystem;

namespace {

void (*commitHook)(std::size_t) = nullptr;

std::error_code errnoCode(int e) {
    return {e, std::generic_category()};
}
std::error_code lastError() {
    return errnoCode(errno);
}

// What is at a path once its symbolic links are followed.
struct Target {
    fs::path path; // the final target (the path itself when it is no link)
    bool exists = false;
    struct stat st {};
};

// Follows the links of the last component only: a link is replaced by what
// it points at, relative to the link's own directory. A dangling link names
// the file that is to be created.
bool resolveTarget(const fs::path& file, Target& t, std::error_code& ec) {
    fs::path p = file;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(p.c_str(), &t.st) != 0) {
            if (errno != ENOENT) {
                ec = lastError();
                return false;
            }
            t.path = p;
            t.exists = false;
            return true;
        }
        if (!S_ISLNK(t.st.st_mode)) {
            t.path = p;
            t.exists = true;
            return true;
        }
        std::string link(PATH_MAX, '\0');
        ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) {
            ec = lastError();
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        fs::path to(link);
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    ec = errnoCode(ELOOP);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeAll(int fd, const ByteSource& bytes) {
    return bytes([fd](std::string_view piece) { return writeAll(fd, piece); });
}

ByteSource whole(std::string_view bytes) {
    return [bytes](const BytePut& put) { return put(bytes); };
}

// Writes into what is already there: a stream for a device or a pipe, the
// file itself (truncated) for a regular file that cannot be replaced.
bool writeInPlace(const Target& t, const ByteSource& bytes, std::error_code& ec) {
    const bool regular = S_ISREG(t.st.st_mode);
    // A pipe nobody reads would block the open for ever: it fails at once
    // (ENXIO) instead; the writes themselves wait for the reader.
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? O_TRUNC | O_NOFOLLOW : O_NONBLOCK);
    int fd = ::open(t.path.c_str(), flags);
    if (fd < 0) {
        ec = lastError();
        return false;
    }
    if (!regular) {
        int fl = ::fcntl(fd, F_GETFL);
        if (fl != -1) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    }
    bool ok = writeAll(fd, bytes);
    // A pipe or a terminal cannot be synced; a regular file must be.
    if (ok && regular && ::fsync(fd) != 0) ok = false;
    if (!ok) ec = lastError();
    if (::close(fd) != 0 && ok) {
        ec = lastError();
        ok = false;
    }
    return ok;
}

fs::path directoryOf(const fs::path& p) {
    fs::path d = p.parent_path();
    return d.empty() ? fs::path(".") : d;
}

// ".NAME.pralvex-": every temporary for NAME starts so. Hidden, and named
// after its file so that it is recognisably ours. A name too long for the
// file system is shortened; the same shortening finds the stale ones.
std::string tempPrefix(const fs::path& target) {
    constexpr std::size_t kNameMax = 255;
    constexpr std::size_t kTail = 1 + 9 + 10 + 1 + 12; // ".", ".pralvex-", pid, "-", random
    std::string name = target.filename().string();
    if (name.size() + kTail > kNameMax) name.resize(kNameMax - kTail);
    return "." + name + ".pralvex-";
}

std::string randomPart() {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[12];
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        std::random_device rd;
        for (unsigned char& c : raw)
            c = static_cast<unsigned char>(rd());
    }
    std::string s;
    for (unsigned char c : raw)
        s += kAlphabet[c % 62];
    return s;
}

// Removes our temporaries for `target` that a process left behind when it
// was killed mid-write. Only regular files of this user with our name whose
// writing process no longer exists are removed: a temporary of a process
// that still runs (this one included) may be in the middle of its write.
void removeStaleTemps(const fs::path& dir, const std::string& prefix) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        std::string_view rest = name.substr(prefix.size());
        std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
        long long pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9') digits = false;
            pid = pid * 10 + (c - '0');
        }
        if (!digits || pid <= 0 || pid == self) continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

// A new temporary beside `target`: an unguessable name, created exclusively
// (O_EXCL also refuses a link planted at that name) with the default mode.
int createTemp(const fs::path& target, fs::path& tmp, std::error_code& ec) {
    const fs::path dir = directoryOf(target);
    const std::string prefix = tempPrefix(target);
    removeStaleTemps(dir, prefix);
    const std::string pid = std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = dir / (prefix + pid + "-" + randomPart());
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    ec = lastError();
    return -1;
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// One file on its way: how it is to be written and what to restore.
struct Staged {
    enum class How { Replace, InPlace } how = How::Replace;
    Target target;
    fs::path tmp;         // Replace: the staged temporary
    std::string oldBytes; // for taking a committed file back
    bool committed = false;
};

// Checks the target and, for a replacement, writes the staged temporary
// (bytes, mode, owner, synced). `keepOld` reads the old contents for a
// later roll-back.
bool stage(const fs::path& file, const ByteSource& bytes, bool keepOld, Staged& s,
           std::error_code& ec) {
    if (!resolveTarget(file, s.target, ec)) return false;
    const Target& t = s.target;
    if (t.exists && S_ISDIR(t.st.st_mode)) {
        ec = errnoCode(EISDIR);
        return false;
    }
    if (t.exists && !S_ISREG(t.st.st_mode)) {
        s.how = Staged::How::InPlace;
        return true;
    }
    // Replacing would succeed on a read-only file in a writable directory;
    // the operator marked it read-only, so it is not written.
    if (t.exists && ::faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0) {
        ec = lastError();
        return false;
    }
    if (t.exists && keepOld && !readFile(t.path, s.oldBytes, ec)) return false;
    if (t.exists && t.st.st_nlink > 1) {
        // Every name of the file must see the new contents.
        s.how = Staged::How::InPlace;
        return true;
    }
    int fd = createTemp(t.path, s.tmp, ec);
    if (fd < 0) {
        // No temporary can be made beside it in a directory the user may not
        // write, but the file itself may be written: do that. (Not when the
        // disk is full: truncating the file would lose it.)
        if (!t.exists || (ec.value() != EACCES && ec.value() != EPERM)) return false;
        s.how = Staged::How::InPlace;
        ec.clear();
        return true;
    }
    bool ok = true;
    if (t.exists) {
        // Owner first: changing it may clear set-id bits that the mode restores.
        (void)::fchown(fd, t.st.st_uid, t.st.st_gid);
        ok = ::fchmod(fd, t.st.st_mode & 07777) == 0;
    }
    try {
        ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    } catch (...) {
        // The text could not be made (out of memory): no temporary is left.
        ::close(fd);
        ::unlink(s.tmp.c_str());
        s.tmp.clear();
        throw;
    }
    if (!ok) ec = lastError();
    if (::close(fd) != 0 && ok) {
        ec = lastError();
        ok = false;
    }
    if (!ok) {
        ::unlink(s.tmp.c_str());
        s.tmp.clear();
    }
    return ok;
}

bool commit(Staged& s, const ByteSource& bytes, std::error_code& ec) {
    if (s.how == Staged::How::InPlace) {
        // Even a failed in-place write may have changed the file.
        s.committed = true;
        return writeInPlace(s.target, bytes, ec);
    } else {
        if (::rename(s.tmp.c_str(), s.target.path.c_str()) != 0) {
            ec = lastError();
            return false;
        }
        s.tmp.clear();
        syncDirectory(directoryOf(s.target.path));
    }
    s.committed = true;
    return true;
}

void discard(Staged& s) {
    if (!s.tmp.empty()) ::unlink(s.tmp.c_str());
    s.tmp.clear();
}

// Puts a committed file back as it was before the group was written.
void rollBack(Staged& s) {
    std::error_code ignored;
    if (!s.target.exists) {
        ::unlink(s.target.path.c_str());
    } else if (s.how == Staged::How::InPlace) {
        if (S_ISREG(s.target.st.st_mode)) writeInPlace(s.target, whole(s.oldBytes), ignored);
    } else {
        writeFileAtomic(s.target.path, s.oldBytes, ignored);
    }
}

} // namespace

bool writeFileAtomic(const fs::path& file, std::string_view bytes, std::error_code& ec) {
    return writeFileAtomic(file, whole(bytes), ec);
}

bool writeFileAtomic(const fs::path& file, const ByteSource& bytes, std::error_code& ec) {
    ec.clear();
    Staged s;
    if (!stage(file, bytes, false, s, ec)) return false;
    if (commit(s, bytes, ec)) return true;
    discard(s);
    return false;
}

bool writeFileAtomic(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    return writeFileAtomic(file, bytes, ec);
}

bool writeFilesAtomic(const std::vector<FileWrite>& files, std::error_code& ec, fs::path& failed) {
    ec.clear();
    failed.clear();
    std::vector<Staged> staged(files.size());
    auto undo = [&](std::size_t failedAt, std::error_code why) {
        for (std::size_t j = staged.size(); j-- > 0;) {
            if (staged[j].committed) rollBack(staged[j]);
            discard(staged[j]);
        }
        ec = why;
        failed = files[failedAt].file;
        return false;
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code why;
        if (!stage(files[i].file, whole(files[i].bytes), true, staged[i], why)) return undo(i, why);
    }
    // Replacements first, in-place writes after them, devices and pipes
    // last: the later a step is, the harder it is to take back.
    auto rank = [&](std::size_t i) {
        const Staged& s = staged[i];
        if (s.how == Staged::How::Replace) return 0;
        return S_ISREG(s.target.st.st_mode) ? 1 : 2;
    };
    std::vector<std::size_t> order(files.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    for (std::size_t i : order) {
        if (commitHook) commitHook(i);
        std::error_code why;
        if (!commit(staged[i], whole(files[i].bytes), why)) return undo(i, why);
    }
    return true;
}

bool readFile(const fs::path& file, std::string& bytes, std::error_code& ec, std::size_t limit) {
    ec.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        ec = lastError();
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        ec = errnoCode(EISDIR);
        return false;
    }
    bytes.clear();
    char buf[65536];
    while (bytes.size() < limit) {
        std::size_t want = std::min(sizeof buf, limit - bytes.size());
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            ec = lastError();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool readFile(const fs::path& file, std::string& bytes, std::size_t limit) {
    std::error_code ec;
    return readFile(file, bytes, ec, limit);
}

void setCommitHookForTest(void (*hook)(std::size_t)) {
    commitHook = hook;
}

} // namespace pralvex
