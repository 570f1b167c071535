#pragma once
// What the Traditional Chinese interface needs beyond its translation file.
// The start-up (installLanguage in app/startup.h) calls both functions when
// the language word is nonzero.

class QTranslator;

namespace pralvex {

// Forms that name their own family ("Consolas" group boxes and text boxes,
// "Courier" paging buttons, "Arial" object letters) do not inherit the
// application's families, and fontconfig's fallback for Han characters under
// a C locale draws Japanese shapes. Each of these families is substituted by
// the face it resolves to now (for Latin text), then "Noto Sans CJK TC" for
// Chinese. Affects every font created or re-resolved afterwards.
void useTraditionalChineseFonts();

// Loads Qt's own Traditional Chinese texts (the standard buttons of message
// boxes and file dialogs) into `qtTranslator`; the caller installs it.
// Returns whether they were found.
bool loadQtChineseTexts(QTranslator& qtTranslator);

} // namespace pralvex
