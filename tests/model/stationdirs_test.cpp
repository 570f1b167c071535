#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "model/stationdirs.h"
#include "testutil.h"

namespace pralvex {
namespace {

namespace fs = std::filesystem;
using testutil::slurp;
using testutil::spit;
using testutil::TempDir;

// Four places a program may be started from, below one temporary folder:
//   usr/bin/pralvex + usr/share/pralvex/Language   installed
//   build/pralvex + build/Language                  a build tree
//   bare/bin/pralvex                                 a copied program, no data folder
//   odd/pralvex + odd/share/pralvex                  data folder, but not in bin
struct Layout {
    TempDir tmp;
    Layout() {
        for (const char* dir : {"usr/bin", "usr/share/pralvex/Language", "build/Language",
                                "bare/bin", "odd/share/pralvex"})
            fs::create_directories(tmp.path / dir);
        for (const char* program :
             {"usr/bin/pralvex", "build/pralvex", "bare/bin/pralvex", "odd/pralvex"})
            spit(tmp.path / program, "program");
    }
};

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

TEST(StationDirs, ChoiceByWhereTheProgramLies) {
    Layout layout;
    const fs::path root = layout.tmp.path;
    const fs::path installedLanguage = root / "usr/share/pralvex/Language";
    const struct {
        const char* name;
        const char* program;
        std::string xdgDataHome, home;
        bool installed;
        fs::path stateDir, languageDir;
    } kCases[] = {
        {"build tree", "build/pralvex", "/data", "/home/op", false, ".", "Language"},
        {"program in a bin folder without data folder", "bare/bin/pralvex", "/data", "/home/op",
         false, ".", "Language"},
        {"data folder beside a program outside bin", "odd/pralvex", "/data", "/home/op", false, ".",
         "Language"},
        {"installed, XDG_DATA_HOME set", "usr/bin/pralvex", "/data", "/home/op", true,
         "/data/pralvex", installedLanguage},
        {"installed, XDG_DATA_HOME with a final slash", "usr/bin/pralvex", "/data/", "/home/op",
         true, "/data/pralvex", installedLanguage},
        {"installed, XDG_DATA_HOME unset", "usr/bin/pralvex", "", "/home/op", true,
         "/home/op/.local/share/pralvex", installedLanguage},
        {"installed, relative XDG_DATA_HOME is ignored", "usr/bin/pralvex", "data", "/home/op",
         true, "/home/op/.local/share/pralvex", installedLanguage},
        {"installed, no data home and no home", "usr/bin/pralvex", "", "", true, "",
         installedLanguage},
        {"installed, relative home", "usr/bin/pralvex", "", "op", true, "", installedLanguage},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const StationDirs dirs = chooseStationDirs(root / c.program, c.xdgDataHome, c.home);
        EXPECT_EQ(dirs.installed, c.installed);
        EXPECT_EQ(dirs.stateDir, c.stateDir);
        EXPECT_EQ(dirs.languageDir, c.languageDir);
    }
}

// The first start of an installed station: neither the data home nor the
// station folder exist yet.
TEST(StationDirs, FirstStartCreatesTheStateFolderOwnerOnly) {
    Layout layout;
    const fs::path dataHome = layout.tmp.path / "home/.local/share";
    // A usual umask, so that "owner only" is the function's doing.
    const mode_t oldMask = ::umask(022);
    const mode_t rootMode = modeOf(layout.tmp.path);
    const StationDirs dirs =
        chooseStationDirs(layout.tmp.path / "usr/bin/pralvex", dataHome.string(), "/nowhere");
    ASSERT_EQ(dirs.stateDir, dataHome / "pralvex");

    std::error_code ec;
    ASSERT_TRUE(makeStationDir(dirs, ec)) << ec.message();
    EXPECT_TRUE(fs::is_directory(dirs.stateDir));
    EXPECT_EQ(modeOf(dirs.stateDir), 0700u);
    EXPECT_EQ(modeOf(dataHome), 0700u);
    EXPECT_EQ(modeOf(layout.tmp.path / "home"), 0700u);
    // A folder that existed keeps its mode.
    EXPECT_EQ(modeOf(layout.tmp.path), rootMode);

    // The next start finds its state as it left it.
    spit(dirs.stateDir / "insFile.bin", "state");
    fs::permissions(dirs.stateDir,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_TRUE(makeStationDir(dirs, ec)) << ec.message();
    EXPECT_EQ(slurp(dirs.stateDir / "insFile.bin"), "state");
    EXPECT_EQ(modeOf(dirs.stateDir), 0750u);
    ::umask(oldMask);
}

TEST(StationDirs, StateFolderThatCannotBeMade) {
    Layout layout;
    const fs::path program = layout.tmp.path / "usr/bin/pralvex";
    std::error_code ec;

    // A file where the station folder should be, and one where a parent should be.
    spit(layout.tmp.path / "pralvex", "not a folder");
    EXPECT_FALSE(makeStationDir(chooseStationDirs(program, layout.tmp.path.string(), ""), ec));
    EXPECT_TRUE(ec);
    spit(layout.tmp.path / "file", "not a folder");
    EXPECT_FALSE(makeStationDir(
        chooseStationDirs(program, (layout.tmp.path / "file/share").string(), ""), ec));
    EXPECT_TRUE(ec);

    // No home at all.
    EXPECT_FALSE(makeStationDir(chooseStationDirs(program, "", ""), ec));
    EXPECT_TRUE(ec);
}

// Started from a build tree the working directory is the station and nothing
// is made, even where the data home is missing.
TEST(StationDirs, BuildTreeMakesNothing) {
    Layout layout;
    const fs::path dataHome = layout.tmp.path / "data";
    const StationDirs dirs =
        chooseStationDirs(layout.tmp.path / "build/pralvex", dataHome.string(), "/nowhere");
    std::error_code ec;
    EXPECT_TRUE(makeStationDir(dirs, ec));
    EXPECT_FALSE(ec);
    EXPECT_FALSE(fs::exists(dataHome));
}

} // namespace
} // namespace pralvex
