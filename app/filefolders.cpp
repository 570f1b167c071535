#include "app/filefolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app/stationdirs.h"

namespace pralvex {

namespace {

QString settingsKey(FileFolder kind) {
    switch (kind) {
    case FileFolder::Projects:
        return QStringLiteral("Folders/Projects");
    case FileFolder::Drawings:
        return QStringLiteral("Folders/Drawings");
    case FileFolder::Programs:
        break;
    }
    return QStringLiteral("Folders/Programs");
}

} // namespace

QString stationSettingsFile() {
    return QDir::current().filePath(QStringLiteral("Pralvex.ini"));
}

QString lastFolder(FileFolder kind) {
    const QSettings settings(stationSettingsFile(), QSettings::IniFormat);
    const QString folder = settings.value(settingsKey(kind)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString dialogFolder(FileFolder kind) {
    const QString folder = lastFolder(kind);
    return folder.isEmpty() ? startFolder() : folder;
}

void rememberFolder(FileFolder kind, const QString& file) {
    if (file.isEmpty()) return;
    QSettings settings(stationSettingsFile(), QSettings::IniFormat);
    settings.setValue(settingsKey(kind), QFileInfo(file).absolutePath());
    settings.sync();
}

} // namespace pralvex
