#pragma once
// The vocabulary lists as the operator sees them: every word of the core's
// source lists (model/kinds.h) passed through the translation lookup in the
// context "QObject". Built once, after the translator is installed and before
// the main window exists; read-only afterwards. The index of a word is the
// code stored in a record.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace pralvex {

struct Vocabulary {
    QStringList kindNames;
    QStringList pageNames;
    QStringList shapeNames;
    QStringList spindleDirNames;
    QStringList faceModeNames;
    QStringList cutDirNames;
    QStringList circleNames;
    QStringList sideModeNames;
    QStringList compDirNames;
    QStringList drillModeNames;
    QStringList tapModeNames;
    QStringList alignmentNames;
    QStringList pointTypeNames;
    QStringList vecModeNames;
};

// Translates the core's source lists with the translator now installed and
// keeps the result for the rest of the run. A second call rebuilds the lists.
void buildVocabulary();

// The lists last built (English source words before the first build).
const Vocabulary& vocabulary();

// One source list translated in the context "QObject".
QStringList translateList(const std::vector<std::string>& source);

// Lines the core has already composed (and translated), as they are.
QStringList toQt(const std::vector<std::string>& lines);

// Display name of a kind, "" for a kind outside 0..25.
QString kindName(int kind);

} // namespace pralvex
