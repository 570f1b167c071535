#include "app/startup.h"

#include <QApplication>
#include <QFont>
#include <QTranslator>

#include "app/language.h"
#include "app/stationdirs.h"
#include "app/vocabulary.h"
#include "model/workspace.h"

namespace pralvex {

bool installLanguage(QApplication& app, QTranslator& translator, QTranslator& qtTranslator,
                     std::int32_t language) {
    bool loaded = false;
    if (language != 0) {
        loaded = translator.load(translationFile());
        (void)loadQtChineseTexts(qtTranslator);
        useTraditionalChineseFonts();
        QFont font = QApplication::font();
        // The requested family first; where it is not installed, a font with
        // Traditional Chinese glyph shapes rather than the system's default
        // CJK fallback (which may draw Japanese shapes).
        font.setFamilies(
            {QString::fromLatin1(kChineseFontFamily), QStringLiteral("Noto Sans CJK TC")});
        QApplication::setFont(font);
    }
    app.installTranslator(&qtTranslator);
    app.installTranslator(&translator);
    return loaded;
}

std::int32_t startLanguage(QApplication& app, QTranslator& translator, QTranslator& qtTranslator) {
    const std::int32_t language = readStateLanguage();
    installLanguage(app, translator, qtTranslator, language);
    buildVocabulary();
    return language;
}

} // namespace pralvex
