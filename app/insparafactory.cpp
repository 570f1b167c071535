#include "app/insparafactory.h"

#include "pages/mtrlinspara.h"
#include "pages/tableinspara.h"

namespace pralvex {

// Kind 0 is the material page; 1..25 each have their own page class. An
// unknown kind yields nullptr, and the main window then stays in the object
// list.
AbstrInsPara* createInsPara(InsKind kind, QWidget* parent, Workspace& ws, int objNo) {
    if (kind == kMaterial) return new MtrlInsPara(parent, ws);
    return createKindPage(kind, parent, ws, objNo);
}

} // namespace pralvex
