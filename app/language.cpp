#include "app/language.h"

#include <QFont>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace pralvex {

namespace {
constexpr const char* kTraditionalFace = "Noto Sans CJK TC";

void addTraditionalFallback(const QString& family) {
    if (QFont::substitutes(family).contains(QLatin1String(kTraditionalFace))) return;
    // The face the system draws the family with today keeps the Latin text
    // as it looks in English (DejaVu Sans Mono for "Consolas", say).
    const QString latinFace = QFontInfo(QFont(family)).family();
    QStringList subs{latinFace, QLatin1String(kTraditionalFace)};
    subs.removeDuplicates();
    QFont::insertSubstitutions(family, subs);
}
} // namespace

void useTraditionalChineseFonts() {
    for (const char* family : {"Consolas", "Courier", "Arial"})
        addTraditionalFallback(QLatin1String(family));
}

bool loadQtChineseTexts(QTranslator& qtTranslator) {
    return qtTranslator.load(
        QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan),
        QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace pralvex
