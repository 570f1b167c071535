#pragma once
// How the editors of the parameter tables and of the point and text editors
// take the keyboard and the wheel. Every editor factory sets this up, so all
// pages behave alike:
// - a line edit entered by the keyboard (Tab, Backtab, a shortcut, or the
//   table moving its current cell there) selects its text, so what the
//   operator types replaces the value instead of being appended to it; a
//   click still puts the cursor where it lands;
// - an option box takes the wheel only while it has the focus; otherwise the
//   wheel scrolls the table under it, so scrolling a long page never changes
//   a value on the way.

class QComboBox;
class QLineEdit;

namespace pralvex {

void selectTextOnKeyboardEntry(QLineEdit* edit);
void wheelOnlyWhenFocused(QComboBox* box);

} // namespace pralvex
