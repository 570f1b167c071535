#pragma once
// The question asked before an action that replaces what the operator has
// made: a copy onto an object that holds values, clearing the whole
// schedule, an import over a station in use, a unit switch. A modal message
// box without icon, with Yes and No (the toolkit's translated button texts)
// and No as the default, so a stray Enter keeps the work.

#include <QString>

class QWidget;

namespace pralvex {

// True when the operator answered Yes. `detail` (may be empty) is shown
// under the question.
bool askYesNo(QWidget* parent, const QString& title, const QString& question,
              const QString& detail = QString());

} // namespace pralvex
