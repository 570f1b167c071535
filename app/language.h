#pragma once
// The user interface language, chosen by the language word of the state file
// before any window exists: 0 English (the source texts), 1 Traditional
// Chinese from "Language/SIM_PRALVEX.qm" in the working directory.

#include <QString>
#include <QStringList>

#include <cstdint>

class QApplication;
class QTranslator;

namespace pralvex {

constexpr const char* kTranslationFile = "Language/SIM_PRALVEX.qm";

// Loads the translation when `language` is nonzero and switches the
// application font to the Chinese family; installs `translator` (and
// `qtTranslator`, Qt's own texts of standard buttons, when given) in either
// case. A file that cannot be loaded leaves the texts English; the font is
// still switched. Returns whether the translation file was loaded.
bool installLanguage(QApplication& app, QTranslator& translator, std::int32_t language,
                     QTranslator* qtTranslator = nullptr, const QString& dir = QStringLiteral("."));

// Font families for Chinese texts: the requested family first (its Latin
// glyphs), then the Traditional Chinese face, so Han characters are drawn
// with Traditional shapes rather than the fallback's Japanese ones.
QStringList chineseFamilies(const QString& requested);

// Widgets whose form sets its own family (the "Consolas" group boxes, text
// boxes and labels) would otherwise fall back to the Japanese face for Han
// characters. Called once when Chinese is active; affects every font that
// names `family` afterwards.
void addChineseFallback(const QString& family);

}  // namespace pralvex
