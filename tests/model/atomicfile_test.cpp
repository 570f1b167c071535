#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/atomicfile.h"
#include "testutil.h"

namespace pralvex {
namespace {

namespace fs = std::filesystem;
using testutil::slurp;
using testutil::spit;
using testutil::TempDir;

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode;
}

std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
pid_t deadPid() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// Runs `f` in a child process as the unprivileged user "nobody" when the
// test runs as root (for whom file permissions do not bind), otherwise
// directly. True when `f` returned true.
template <class F> bool withoutPrivileges(F f) {
    if (::geteuid() != 0) return f();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return false;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        ::_exit(f() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(AtomicFile, SymlinksAreFollowedAndKept) {
    TempDir dir;
    fs::create_directory(dir.path / "real");
    spit(dir.path / "real" / "JOB.CNC", "old");
    // out.CNC -> hop.CNC -> real/JOB.CNC, both relative to their own directory
    fs::create_symlink("real/JOB.CNC", dir.path / "hop.CNC");
    fs::create_symlink("hop.CNC", dir.path / "out.CNC");
    std::error_code ec;
    ASSERT_TRUE(writeFileAtomic(dir.path / "out.CNC", "new", ec)) << ec.message();
    EXPECT_TRUE(fs::is_symlink(dir.path / "out.CNC"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "hop.CNC"));
    EXPECT_EQ(slurp(dir.path / "real" / "JOB.CNC"), "new");
    EXPECT_EQ(entries(dir.path / "real"), std::vector<std::string>{"JOB.CNC"});

    // A dangling link names the file to create; the link stays a link.
    fs::create_symlink("made.CNC", dir.path / "dangling.CNC");
    ASSERT_TRUE(writeFileAtomic(dir.path / "dangling.CNC", "made", ec)) << ec.message();
    EXPECT_TRUE(fs::is_symlink(dir.path / "dangling.CNC"));
    EXPECT_EQ(slurp(dir.path / "made.CNC"), "made");

    // A loop of links is an error, not a hang.
    fs::create_symlink("b", dir.path / "a");
    fs::create_symlink("a", dir.path / "b");
    EXPECT_FALSE(writeFileAtomic(dir.path / "a", "x", ec));
    EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
}

TEST(AtomicFile, ModeAndHardLinksAreKept) {
    TempDir dir;
    const fs::path file = dir.path / "insFile.bin";
    spit(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(writeFileAtomic(file, "new"));
    EXPECT_EQ(modeOf(file) & 07777, 0600u);
    EXPECT_EQ(slurp(file), "new");

    // A new file gets the usual mode, not the temporary's.
    const mode_t old = ::umask(022);
    ASSERT_TRUE(writeFileAtomic(dir.path / "new.CNC", "x"));
    ::umask(old);
    EXPECT_EQ(modeOf(dir.path / "new.CNC") & 07777, 0644u);

    fs::create_hard_link(file, dir.path / "second.bin");
    ASSERT_TRUE(writeFileAtomic(file, "both"));
    EXPECT_EQ(slurp(dir.path / "second.bin"), "both");
    EXPECT_EQ(fs::hard_link_count(file), 2u);
}

TEST(AtomicFile, DevicesAndPipesAreWrittenNotReplaced) {
    TempDir dir;
    std::error_code ec;
    ASSERT_TRUE(writeFileAtomic("/dev/null", "program", ec)) << ec.message();
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));

    const fs::path fifo = dir.path / "pipe.CNC";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads the pipe: an error, not a hang.
    EXPECT_FALSE(writeFileAtomic(fifo, "G0 X1\r\n", ec));
    EXPECT_EQ(ec, std::errc::no_such_device_or_address);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(writeFileAtomic(fifo, "G0 X1\r\n", ec)) << ec.message();
    char received[16] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 7);
    ::close(reader);
    EXPECT_EQ(std::string(received), "G0 X1\r\n");
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{"pipe.CNC"});

    fs::create_directory(dir.path / "folder.CNC");
    EXPECT_FALSE(writeFileAtomic(dir.path / "folder.CNC", "x", ec));
    EXPECT_EQ(ec, std::errc::is_a_directory);
    EXPECT_FALSE(writeFileAtomic(dir.path / "missing" / "OUT.CNC", "x", ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(AtomicFile, PermissionsOfFileAndDirectoryAreHonoured) {
    TempDir dir;
    fs::create_directory(dir.path / "locked");
    const fs::path file = dir.path / "locked" / "insFile.bin";
    const fs::path readOnly = dir.path / "locked" / "JOB.CNC";
    spit(file, "old");
    spit(readOnly, "kept");
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) GTEST_SKIP() << "no unprivileged user to run as";
        ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::chmod((dir.path / "locked").c_str(), 0555), 0);

    // The directory takes no temporary, but the file itself is writable.
    EXPECT_TRUE(withoutPrivileges([&] { return writeFileAtomic(file, "saved"); }));
    EXPECT_EQ(slurp(file), "saved");
    EXPECT_EQ(modeOf(file) & 07777, 0644u);
    // A read-only file is refused with the system's reason.
    EXPECT_TRUE(withoutPrivileges([&] {
        std::error_code ec;
        return !writeFileAtomic(readOnly, "x", ec) && ec == std::errc::permission_denied;
    }));
    EXPECT_EQ(slurp(readOnly), "kept");
    // A new file where nothing can be created.
    EXPECT_TRUE(withoutPrivileges([&] {
        std::error_code ec;
        return !writeFileAtomic(dir.path / "locked" / "new.CNC", "x", ec) &&
               ec == std::errc::permission_denied;
    }));
    ::chmod((dir.path / "locked").c_str(), 0755);
    EXPECT_EQ(entries(dir.path / "locked"), (std::vector<std::string>{"JOB.CNC", "insFile.bin"}));
}

// Temporaries are hidden, named after their file and this process, and
// carry a random part; a link planted at a name the writer might use (the
// old "NAME.tmpPID_N" names, the name one write used) is never followed.
TEST(AtomicFile, TemporariesAreExclusiveAndUnguessable) {
    TempDir dir;
    const fs::path out = dir.path / "OUT.CNC";
    const fs::path victim = dir.path / "victim.txt";
    spit(victim, "victim");
    const std::string pid = std::to_string(::getpid());
    for (int n = 0; n < 20; ++n)
        fs::create_symlink(victim, dir.path / ("OUT.CNC.tmp" + pid + "_" + std::to_string(n)));

    static std::vector<std::string> seen;
    static fs::path watched;
    seen.clear();
    watched = dir.path;
    setCommitHookForTest([](std::size_t) {
        for (const auto& e : fs::directory_iterator(watched)) {
            std::string name = e.path().filename().string();
            if (name.rfind(".OUT.CNC.pralvex-", 0) == 0) seen.push_back(name);
        }
    });
    std::error_code ec;
    fs::path failed;
    ASSERT_TRUE(writeFilesAtomic({{out, "one"}}, ec, failed)) << ec.message();
    ASSERT_EQ(seen.size(), 1u);
    const std::string first = seen.front();
    EXPECT_EQ(first.size(), std::string(".OUT.CNC.pralvex-").size() + pid.size() + 1 + 12) << first;
    EXPECT_EQ(first.rfind(".OUT.CNC.pralvex-" + pid + "-", 0), 0u) << first;

    ::unlink((dir.path / first).c_str());
    fs::create_symlink(victim, dir.path / first);
    ASSERT_TRUE(writeFilesAtomic({{out, "two"}}, ec, failed)) << ec.message();
    setCommitHookForTest(nullptr);
    ASSERT_EQ(seen.size(), 3u); // the planted link and the second temporary
    EXPECT_NE(seen[1] == first ? seen[2] : seen[1], first);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writeFileAtomic(out, "again"));
    EXPECT_EQ(slurp(victim), "victim");
    EXPECT_EQ(slurp(out), "again");
    EXPECT_TRUE(fs::is_symlink(dir.path / first));
}

TEST(AtomicFile, StaleTemporariesOfGoneProcessesAreRemoved) {
    TempDir dir;
    const std::string dead = std::to_string(deadPid());
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> stale = {".OUT.CNC.pralvex-" + dead + "-AbCdEfGhIjKl"};
    const std::vector<std::string> kept = {
        ".OUT.CNC.pralvex-" + self + "-AbCdEfGhIjKl",   // a write of this process
        ".OUT.CNC.pralvex-1-AbCdEfGhIjKl",              // a process that runs
        ".OTHER.CNC.pralvex-" + dead + "-AbCdEfGhIjKl", // another file's
        ".OUT.CNC.pralvex-x" + dead + "-AbCdEfGhIjKl",  // not our pattern
        "OUT.CNC.pralvex-" + dead + "-AbCdEfGhIjKl",
    };
    for (const auto& n : stale)
        spit(dir.path / n, std::string(1000, 'x'));
    for (const auto& n : kept)
        spit(dir.path / n, "x");
    // A link of that name is not ours to remove.
    fs::create_symlink("OTHER.CNC", dir.path / (".OUT.CNC.pralvex-" + dead + "-LinkLinkLink"));

    ASSERT_TRUE(writeFileAtomic(dir.path / "OUT.CNC", "program"));
    for (const auto& n : stale)
        EXPECT_FALSE(fs::exists(dir.path / n)) << n;
    for (const auto& n : kept)
        EXPECT_TRUE(fs::exists(dir.path / n)) << n;
    EXPECT_TRUE(fs::is_symlink(dir.path / (".OUT.CNC.pralvex-" + dead + "-LinkLinkLink")));
}

// A group of files is written whole or not at all: a failure while staging
// (a directory in the way) and one while putting files in place (the third
// target turned into a directory just before its turn) both leave every
// file as it was, and no temporary behind.
TEST(AtomicFile, GroupIsAllOrNothing) {
    TempDir dir;
    spit(dir.path / "CP1.CNTR", "old 1");
    spit(dir.path / "insFile.bin", "old state");
    ASSERT_EQ(::chmod((dir.path / "CP1.CNTR").c_str(), 0640), 0);
    auto group = [&](const char* third) {
        return std::vector<FileWrite>{{dir.path / "CP1.CNTR", "new 1"},
                                      {dir.path / "CP2.CNTR", "new 2"},
                                      {dir.path / third, "new 3"},
                                      {dir.path / "insFile.bin", "new state"}};
    };
    auto unchanged = [&] {
        EXPECT_EQ(slurp(dir.path / "CP1.CNTR"), "old 1");
        EXPECT_EQ(modeOf(dir.path / "CP1.CNTR") & 07777, 0640u);
        EXPECT_FALSE(fs::exists(dir.path / "CP2.CNTR"));
        EXPECT_EQ(slurp(dir.path / "insFile.bin"), "old state");
    };
    std::error_code ec;
    fs::path failed;

    fs::create_directory(dir.path / "CP3.CNTR");
    EXPECT_FALSE(writeFilesAtomic(group("CP3.CNTR"), ec, failed));
    EXPECT_EQ(failed, dir.path / "CP3.CNTR");
    EXPECT_EQ(ec, std::errc::is_a_directory);
    unchanged();
    EXPECT_EQ(entries(dir.path), (std::vector<std::string>{"CP1.CNTR", "CP3.CNTR", "insFile.bin"}));

    static fs::path inTheWay;
    inTheWay = dir.path / "CP4.CNTR";
    setCommitHookForTest([](std::size_t index) {
        if (index != 2) return;
        fs::create_directory(inTheWay);
        spit(inTheWay / "keep", "x");
    });
    EXPECT_FALSE(writeFilesAtomic(group("CP4.CNTR"), ec, failed));
    setCommitHookForTest(nullptr);
    EXPECT_EQ(failed, dir.path / "CP4.CNTR");
    EXPECT_TRUE(ec);
    unchanged();
    EXPECT_EQ(entries(dir.path),
              (std::vector<std::string>{"CP1.CNTR", "CP3.CNTR", "CP4.CNTR", "insFile.bin"}));

    fs::remove_all(dir.path / "CP4.CNTR");
    ASSERT_TRUE(writeFilesAtomic(group("CP4.CNTR"), ec, failed)) << ec.message();
    EXPECT_EQ(slurp(dir.path / "CP1.CNTR"), "new 1");
    EXPECT_EQ(slurp(dir.path / "CP4.CNTR"), "new 3");
    EXPECT_EQ(slurp(dir.path / "insFile.bin"), "new state");
}

// A text handed over in pieces lands whole; a source that gives up or
// throws half way leaves the old file and no temporary behind.
TEST(AtomicFile, PiecewiseSourceIsAllOrNothing) {
    TempDir dir;
    const fs::path file = dir.path / "OUT.CNC";
    spit(file, "old");
    const auto pieces = [](int failAt) {
        return [failAt](const BytePut& put) {
            for (int i = 0; i < 4; ++i) {
                if (i == failAt) return false;
                if (i == failAt + 10) throw std::bad_alloc();
                if (!put(std::string(70000, static_cast<char>('a' + i)))) return false;
            }
            return true;
        };
    };
    std::error_code ec;
    EXPECT_FALSE(writeFileAtomic(file, ByteSource(pieces(2)), ec));
    EXPECT_EQ(slurp(file), "old");
    EXPECT_THROW(writeFileAtomic(file, ByteSource(pieces(-8)), ec), std::bad_alloc);
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{"OUT.CNC"});

    ASSERT_TRUE(writeFileAtomic(file, ByteSource(pieces(-1)), ec)) << ec.message();
    const std::string got = slurp(file);
    ASSERT_EQ(got.size(), 280000u);
    EXPECT_EQ(got.substr(69999, 2), "ab");
    EXPECT_EQ(got.back(), 'd');
}

TEST(AtomicFile, ReadingTellsWhy) {
    TempDir dir;
    std::string bytes;
    std::error_code ec;
    EXPECT_FALSE(readFile(dir.path / "none.INS", bytes, ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(readFile(dir.path, bytes, ec));
    EXPECT_EQ(ec, std::errc::is_a_directory);
    spit(dir.path / "job.INS", "0190 1.0000\r\n");
    ASSERT_TRUE(readFile(dir.path / "job.INS", bytes, ec, 4));
    EXPECT_EQ(bytes, "0190");
    EXPECT_FALSE(ec);
}

} // namespace
} // namespace pralvex
