#pragma once
// The steps of program start that come before the main window: the language
// word of the state file, the translator and the application font.

#include <QString>

#include <cstdint>

class QApplication;
class QTranslator;

namespace pralvex {

inline constexpr const char* kChineseFontFamily = "Microsoft JhengHei";

// Language 0 leaves the translators empty. Any other value loads the
// station's translation file (translationFile() in app/stationdirs.h) into
// `translator`, Qt's own Traditional Chinese texts (standard buttons) into
// `qtTranslator`, and switches the application font family; a file that
// cannot be loaded leaves the texts English, the font still changes. Both translators are installed
// in either case. Returns whether the program's translation was loaded.
bool installLanguage(QApplication& app, QTranslator& translator, QTranslator& qtTranslator,
                     std::int32_t language);

// Program start before the window, in this order: the language word of
// "insFile.bin" in the working directory (the station's folder, entered
// before), the translator, the vocabulary lists (so they come out
// translated). Returns the language word.
std::int32_t startLanguage(QApplication& app, QTranslator& translator, QTranslator& qtTranslator);

} // namespace pralvex
