#pragma once
// The folder each kind of file was last chosen in, so the next file dialog
// for that kind opens there instead of in the working directory. Kept in the
// station's settings file beside "insFile.bin"; a folder that is gone (a
// removed stick, a renamed share) is not offered.

#include <QString>

namespace pralvex {

enum class FileFolder { Projects, Programs, Drawings }; // ".INS", ".CNC" and ".dxf" files

// "Pralvex.ini" in the working directory (the station's folder).
QString stationSettingsFile();

// The folder of the last file chosen for this kind; empty when none was
// chosen yet or the folder no longer exists.
QString lastFolder(FileFolder kind);
// The folder a file dialog for this kind opens in: the last one, else the
// folder the program was started in (startFolder() in app/stationdirs.h);
// empty means the working directory.
QString dialogFolder(FileFolder kind);
// Remembers the folder of `file` (a path as the file dialog returned it).
void rememberFolder(FileFolder kind, const QString& file);

} // namespace pralvex
