#pragma once
// Where a station keeps its state and finds its translation.
//
// Started from a build tree, the station is its working directory: the state
// file, the side files and the settings files lie there, and the translation
// in "Language/" below it. An installed program cannot use the folder it was
// started from (a desktop menu starts it in the home folder, a package's
// folders are read-only), so it keeps its state in the user's data folder and
// reads the translation from the package's data folder:
//
//   <prefix>/bin/pralvex                       the program
//   <prefix>/share/pralvex/Language/           the translation
//   $XDG_DATA_HOME/pralvex/                    the state (~/.local/share/pralvex/)
//
// The install rules (app/CMakeLists.txt, app/translations.cmake) put the files
// at exactly these places below the prefix.

#include <filesystem>
#include <string>
#include <system_error>

namespace pralvex {

// The folders below the install prefix, as the install rules lay them out.
inline constexpr const char* kInstallBinDir = "bin";
inline constexpr const char* kInstallDataDir = "share/pralvex";
// The station's folder below the user's data folder.
inline constexpr const char* kStationDirName = "pralvex";
// The translation's folder below the build tree or the installed data folder.
inline constexpr const char* kLanguageDirName = "Language";
inline constexpr const char* kTranslationFileName = "SIM_PRALVEX.qm";

struct StationDirs {
    bool installed = false;
    // The state file, side files, "Pralvex.ini" and "PralvexFtp.ini". Empty
    // when an installed program finds neither XDG_DATA_HOME nor HOME.
    std::filesystem::path stateDir = ".";
    // The folder holding the translation file.
    std::filesystem::path languageDir = kLanguageDirName;
};

// The program counts as installed when it lies in a folder named "bin" and the
// data folder "share/pralvex" exists beside that folder, below the same
// prefix; wherever it is copied as a whole (another prefix, a DESTDIR), the
// layout holds. Anything else, a build tree in particular, is the working
// directory as before.
//
// `program` is the absolute path of the running program, links resolved.
// `xdgDataHome` and `home` are the environment's values ("" when unset). As
// the XDG base directory rules say, an XDG_DATA_HOME that is empty or not an
// absolute path is ignored and "$HOME/.local/share" used instead; a relative
// or empty HOME leaves no state folder (stateDir empty).
StationDirs chooseStationDirs(const std::filesystem::path& program, const std::string& xdgDataHome,
                              const std::string& home);

// Creates the state folder of an installed station where it is missing (the
// first start), each new folder readable by its owner only, as the XDG rules
// ask of data folders. A folder that exists is left as it is; the build tree's
// working directory is never touched. Returns false, with the reason in `ec`,
// when there is no state folder or it cannot be made (something else is in
// the way, no permission).
bool makeStationDir(const StationDirs& dirs, std::error_code& ec);

} // namespace pralvex
