#include "app/filterobj.h"

#include <QKeyEvent>

namespace pralvex {

bool FilterObj::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace pralvex
