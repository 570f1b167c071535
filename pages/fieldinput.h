#pragma once
// How the editors of the parameter tables and of the point and text editors
// take the keyboard. Every editor factory sets this up, so all pages behave
// alike: a line edit entered by the keyboard (Tab, Backtab, a shortcut, or
// the table moving its current cell there) selects its text, so what the
// operator types replaces the value instead of being appended to it; a click
// still puts the cursor where it lands.

class QLineEdit;

namespace pralvex {

void selectTextOnKeyboardEntry(QLineEdit* edit);

}  // namespace pralvex
