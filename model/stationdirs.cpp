/*
 * Decides where an installed station keeps its state and finds its translation, and creates that
 * state folder. chooseStationDirs first tests the program's layout with isInstalledProgram, then
 * picks a data home from the environment values with dataHome. A program that is not installed
 * gets StationDirs' defaults. makeStationDir takes the result and creates only the folders that
 * are missing.
 */
#include "model/stationdirs.h"

namespace pralvex {

namespace fs = std::filesystem;

namespace {

bool isInstalledProgram(const fs::path& program) {
    const fs::path binDir = program.parent_path();
    // For example, /usr/bin/pralvex counts as installed only when /usr/share/pralvex is a
    // directory.
    if (binDir.filename() != kInstallBinDir) return false;
    std::error_code ec;
    // The error-code form does not throw; an error reports false, so the program counts as not
    // installed.
    return fs::is_directory(binDir.parent_path() / kInstallDataDir, ec);
}

fs::path dataHome(const std::string& xdgDataHome, const std::string& home) {
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) return xdgDataHome;
    if (!home.empty() && fs::path(home).is_absolute()) return fs::path(home) / ".local/share";
    return {};
}

} // namespace

StationDirs chooseStationDirs(const fs::path& program, const std::string& xdgDataHome,
                              const std::string& home) {
    // The default-constructed result keeps "." as the state folder and "Language" as the
    // translation folder.
    if (!isInstalledProgram(program)) return {};
    StationDirs dirs;
    dirs.installed = true;
    const fs::path base = dataHome(xdgDataHome, home);
    dirs.stateDir = base.empty() ? fs::path() : (base / kStationDirName).lexically_normal();
    dirs.languageDir = (program.parent_path().parent_path() / kInstallDataDir / kLanguageDirName)
                           .lexically_normal();
    return dirs;
}

bool makeStationDir(const StationDirs& dirs, std::error_code& ec) {
    ec.clear();
    if (!dirs.installed) return true;
    if (dirs.stateDir.empty()) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    // Folder by folder, so that each one made here, and only those, gets the
    // owner-only mode.
    fs::path folder;
    // Iterating an absolute path yields the root and then each name, so
    // /home/u/.local/share/pralvex is built up one level at a time.
    for (const fs::path& part : dirs.stateDir) {
        folder /= part;
        if (fs::exists(folder, ec)) continue;
        if (ec) return false;
        if (!fs::create_directory(folder, ec) && ec) return false;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) return false;
    }
    // Catches a file standing at the last name, which the exists test in the loop let through.
    if (!fs::is_directory(dirs.stateDir, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

} // namespace pralvex
