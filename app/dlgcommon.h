#pragma once
// Window flags shared by the auxiliary dialogs: a title bar and nothing else
// (no system menu, no close or help button), so a dialog ends only through
// its own buttons.

#include <Qt>

namespace pralvex {

constexpr Qt::WindowFlags kTitleOnlyDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace pralvex
