#include "app/language.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pralvex {

namespace {
constexpr const char* kChineseUiFamily = "Microsoft JhengHei";
constexpr const char* kTraditionalFace = "Noto Sans CJK TC";
}  // namespace

QStringList chineseFamilies(const QString& requested) {
    QStringList families{requested};
    if (requested != QLatin1String(kTraditionalFace)) families << QLatin1String(kTraditionalFace);
    return families;
}

void addChineseFallback(const QString& family) {
    // The substitute list is consulted after the family itself; keep the
    // family's usual substitute first so Latin text keeps its look.
    QStringList subs = QFont::substitutes(family);
    if (!subs.contains(QLatin1String(kTraditionalFace))) {
        subs << QLatin1String(kTraditionalFace);
        QFont::insertSubstitutions(family, subs);
    }
}

bool installLanguage(QApplication& app, QTranslator& translator, std::int32_t language,
                     QTranslator* qtTranslator, const QString& dir) {
    bool loaded = false;
    if (language != 0) {
        loaded = translator.load(QDir(dir).filePath(QLatin1String(kTranslationFile)));
        if (qtTranslator)
            (void)qtTranslator->load(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan),
                                     QStringLiteral("qtbase"), QStringLiteral("_"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        QFont font = QApplication::font();
        font.setFamilies(chineseFamilies(QLatin1String(kChineseUiFamily)));
        QApplication::setFont(font);
        for (const char* family : {"Consolas", "Courier", "Arial"}) addChineseFallback(QLatin1String(family));
    }
    if (qtTranslator) app.installTranslator(qtTranslator);
    app.installTranslator(&translator);
    return loaded;
}

}  // namespace pralvex
