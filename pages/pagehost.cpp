/*
 * Finds a widget's page host by casting its top-level window; a null widget gives nullptr.
 */
#include "pages/pagehost.h"

#include <QWidget>

namespace pralvex {

PageHost* PageHost::of(const QWidget* w) {
    return w ? dynamic_cast<PageHost*>(w->window()) : nullptr;
}

} // namespace pralvex
