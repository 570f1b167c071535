/*
 * Finds or creates the simulation view inside a host widget, fills it from one workspace object
 * and repaints it.
 */
#include "simu/simulation.h"

#include <QLayout>
#include <QVBoxLayout>

#include "simu/previews.h"

namespace pralvex {

InsSimu* showSimulation(QWidget* host, InsKind kind, int objNo, const Workspace& ws,
                        const SideData& side) {
    if (host == nullptr) return nullptr;
    const void* rec = ws.record(kind, objNo);
    if (rec == nullptr) return nullptr;
    // Only direct children are searched, so a view nested deeper is not reused and another one is
    // created.
    auto* view = host->findChild<InsSimu*>(QString(), Qt::FindDirectChildrenOnly);
    if (view == nullptr) {
        view = new InsSimu(host);
        QLayout* layout = host->layout();
        // A host without a layout gets a margin-free vertical one, so the view fills it.
        if (layout == nullptr) {
            layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(view);
    }
    view->setStock(ws.mtrl);
    drawPreview(*view, kind, rec, ws, side, objNo);
    view->show();
    view->update();
    return view;
}

} // namespace pralvex
