/*
 * Holds the displayed vocabulary in one function-local static. translated() passes each core
 * source list through translateList, and instance() builds the lists on first use. buildVocabulary
 * replaces them once the translator is installed, so later reads see translated words.
 * vocabulary() and kindName read the stored lists; toQt converts lines the core already composed,
 * without any lookup.
 */
#include "app/vocabulary.h"

#include <QCoreApplication>

#include "model/kinds.h"

namespace pralvex {

namespace {

Vocabulary translated() {
    Vocabulary v;
    v.kindNames = translateList(vocab::kindNames);
    v.pageNames = translateList(vocab::pageNames);
    v.shapeNames = translateList(vocab::shapeNames);
    v.spindleDirNames = translateList(vocab::spindleDirNames);
    v.faceModeNames = translateList(vocab::faceModeNames);
    v.cutDirNames = translateList(vocab::cutDirNames);
    v.circleNames = translateList(vocab::circleNames);
    v.sideModeNames = translateList(vocab::sideModeNames);
    v.compDirNames = translateList(vocab::compDirNames);
    v.drillModeNames = translateList(vocab::drillModeNames);
    v.tapModeNames = translateList(vocab::tapModeNames);
    v.alignmentNames = translateList(vocab::alignmentNames);
    v.pointTypeNames = translateList(vocab::pointTypeNames);
    v.vecModeNames = translateList(vocab::vecModeNames);
    return v;
}

Vocabulary& instance() {
    // Without an application object nothing is translated, which is what a
    // use before the build should see anyway: the source words.
    static Vocabulary v = translated();
    return v;
}

} // namespace

QStringList translateList(const std::vector<std::string>& source) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(source.size()));
    for (const std::string& word : source)
        out << QCoreApplication::translate("QObject", word.c_str());
    return out;
}

QStringList toQt(const std::vector<std::string>& lines) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

void buildVocabulary() {
    // If this is the first use, instance() builds the lists once before they are replaced, so the
    // lookup runs twice.
    instance() = translated();
}

const Vocabulary& vocabulary() {
    return instance();
}

QString kindName(int kind) {
    const QStringList& names = vocabulary().kindNames;
    // A negative kind or one past the list's end gives an empty string instead of an out-of-range
    // read.
    return kind >= 0 && kind < names.size() ? names[kind] : QString();
}

} // namespace pralvex
