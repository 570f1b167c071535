/*
 * Keeps the station's folders for the run in one function-local static, together with the folder
 * the program was started in. stationDirsOfThisProgram derives the folders from the executable's
 * path and two environment variables. enterStation creates the state folder and, for an installed
 * station, makes it the working directory before storing both. stationDirs, translationFile and
 * startFolder only read what was stored.
 */
#include "app/stationdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/filereport.h"

namespace pralvex {

namespace {

struct Station {
    StationDirs dirs;
    QString startFolder;
};

// Created on first use and default-constructed, so before enterStation succeeds every reader sees
// a default StationDirs and an empty start folder.
Station& station() {
    static Station s;
    return s;
}

// An unset variable yields an empty string, which chooseStationDirs receives as it is; the bytes
// are in the file system's local encoding.
std::string environment(const char* name) {
    return QFile::encodeName(qEnvironmentVariable(name)).toStdString();
}

} // namespace

const StationDirs& stationDirs() {
    return station().dirs;
}

StationDirs stationDirsOfThisProgram() {
    const std::filesystem::path program =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    return chooseStationDirs(program, environment("XDG_DATA_HOME"), environment("HOME"));
}

bool enterStation(const StationDirs& dirs, std::error_code& ec) {
    if (!makeStationDir(dirs, ec)) return false;
    QString started;
    if (dirs.installed) {
        // Read before current_path changes it, so this is the folder the program was launched
        // from.
        started = QDir::currentPath();
        std::filesystem::current_path(dirs.stateDir, ec);
        if (ec) return false;
    }
    // Assigned only after every step succeeded, so any early return leaves the previous station in
    // place.
    station() = {dirs, started};
    return true;
}

void showStationError(const StationDirs& dirs, const std::error_code& ec) {
    const QString what =
        dirs.stateDir.empty()
            ? QCoreApplication::translate("FileReport",
                                          "There is no folder for the station's data: neither "
                                          "XDG_DATA_HOME nor HOME names one.")
            : QCoreApplication::translate("FileReport",
                                          "The folder %1 for the station's data cannot be used.")
                  .arg(displayName(dirs.stateDir));
    showFileError(nullptr, what, ec);
}

QString translationFile() {
    const std::filesystem::path file = stationDirs().languageDir / kTranslationFileName;
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
}

QString startFolder() {
    return station().startFolder;
}

} // namespace pralvex
