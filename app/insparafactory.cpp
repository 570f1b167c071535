#include "app/insparafactory.h"

#include "pages/abstrinspara.h"

namespace pralvex {

// No kind has a parameter page class yet: every kind yields nullptr, and the
// main window then stays in the object list exactly as for an unknown kind.
// The page classes plug in here, one case per kind.
AbstrInsPara* createInsPara(InsKind kind, QWidget* parent, Workspace& ws, int objNo) {
    (void)kind;
    (void)parent;
    (void)ws;
    (void)objNo;
    return nullptr;
}

}  // namespace pralvex
