#pragma once
// The station's folders for this run (model/stationdirs.h): decided once in
// main() before anything reads the state file, then asked by the start-up
// (the translation file) and the file dialogs (the folder they first open in).

#include <QString>

#include <system_error>

#include "model/stationdirs.h"

namespace pralvex {

// The station of this run; until enterStation is called, the build tree's:
// the working directory, with the translation in "Language/" below it.
const StationDirs& stationDirs();

// The station of the running program, from where it lies and from
// XDG_DATA_HOME and HOME.
StationDirs stationDirsOfThisProgram();

// Makes `dirs` the station of this run. An installed station's state folder
// is made on its first start and becomes the working directory, so that every
// file the station reads and writes by its plain name (the state file, side
// files, "Pralvex.ini", "PralvexFtp.ini") lies there; the folder the program
// was started in is kept for the file dialogs. A build tree's station changes
// nothing. Returns false, with the reason in `ec`, when the folder cannot be
// made or entered; the run's station is then left as it was.
bool enterStation(const StationDirs& dirs, std::error_code& ec);

// Tells the operator that the station's folder cannot be used (the program
// then ends: it has nowhere to keep its work).
void showStationError(const StationDirs& dirs, const std::error_code& ec);

// The translation file of this run ("Language/SIM_PRALVEX.qm" in a build tree).
QString translationFile();

// The folder a file dialog opens in while none was remembered for its kind
// of file: the folder an installed program was started in (its working
// directory is its state folder); empty in a build tree, where the working
// directory is that folder.
QString startFolder();

} // namespace pralvex
