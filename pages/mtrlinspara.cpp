/*
 * Builds the material page's one-column table from a per-shape row list, each row tying a label to
 * a double member of the workpiece record with a signed or unsigned real editor. Finishing an edit
 * in any cell runs update. That stores every cell into the record and writes Shape, runs sanitize
 * and puts the resulting values back in the cells, then draws the material. The page index doubles
 * as the shape, and any index other than kCuboid counts as the cylinder.
 */
#include "pages/mtrlinspara.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>

#include "model/numfmt.h"
#include "model/sanitize.h"
#include "simu/inssimu.h"
#include "simu/previews.h"

namespace pralvex {

namespace {

// Label lists of the two shapes; "Probe R" closes both lists but is never
// shown: ProbeR is edited nowhere and keeps what the files gave it.
[[maybe_unused]] const char* const kCylinderLabels[] = {
    QT_TRANSLATE_NOOP("QObject", "Radius"),   QT_TRANSLATE_NOOP("QObject", "Height"),
    QT_TRANSLATE_NOOP("QObject", "Offset X"), QT_TRANSLATE_NOOP("QObject", "Offset Y"),
    QT_TRANSLATE_NOOP("QObject", "Offset Z"), QT_TRANSLATE_NOOP("QObject", "Probe R"),
};
[[maybe_unused]] const char* const kCuboidLabels[] = {
    QT_TRANSLATE_NOOP("QObject", "Width"),    QT_TRANSLATE_NOOP("QObject", "Length"),
    QT_TRANSLATE_NOOP("QObject", "Height"),   QT_TRANSLATE_NOOP("QObject", "Offset X"),
    QT_TRANSLATE_NOOP("QObject", "Offset Y"), QT_TRANSLATE_NOOP("QObject", "Offset Z"),
    QT_TRANSLATE_NOOP("QObject", "Probe R"),
};

} // namespace

// Returns one of two static arrays, so the pointer outlives the call; any shape other than kCuboid
// yields the cylinder list, with count set to 6 or 5.
const MtrlInsPara::Row* MtrlInsPara::rowsOf(int shape, int& count) {
    static const Row cylinder[] = {
        {"Radius", &MtrlRec::Radius, false},   {"Height", &MtrlRec::Height, false},
        {"Offset X", &MtrlRec::OffsetX, true}, {"Offset Y", &MtrlRec::OffsetY, true},
        {"Offset Z", &MtrlRec::OffsetZ, true},
    };
    static const Row cuboid[] = {
        {"Width", &MtrlRec::Width, false},     {"Length", &MtrlRec::Length, false},
        {"Height", &MtrlRec::Height, false},   {"Offset X", &MtrlRec::OffsetX, true},
        {"Offset Y", &MtrlRec::OffsetY, true}, {"Offset Z", &MtrlRec::OffsetZ, true},
    };
    if (shape == kCuboid) {
        count = static_cast<int>(std::size(cuboid));
        return cuboid;
    }
    count = static_cast<int>(std::size(cylinder));
    return cylinder;
}

MtrlInsPara::MtrlInsPara(QWidget* parent, Workspace& w)
    : AbstrInsPara(parent, w, kMaterial, 0), rec(w.mtrl) {}

MtrlInsPara::~MtrlInsPara() {
    clearCells();
}

void MtrlInsPara::buildPage(int n) {
    // Any n other than kCuboid is passed on as kCylinder, e.g. n = 3 builds the cylinder page.
    AbstrInsPara::buildPage(n == kCuboid ? kCuboid : kCylinder);
    int count = 0;
    const Row* rows = rowsOf(page, count);
    QTableWidget* tbl = table();
    tbl->setRowCount(count);
    tbl->setColumnCount(1);
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << QCoreApplication::translate("QObject", rows[i].label);
    tbl->setVerticalHeaderLabels(labels);
    for (int i = 0; i < count; ++i) {
        FltLineEdit* e =
            rows[i].isSigned ? signedRealEdit(rec.*rows[i].field) : realEdit(rec.*rows[i].field);
        tbl->setCellWidget(i, 0, e);
        // Each cell ends its edit in update, which stores the whole page, not just this row, and
        // then redraws.
        connect(e, &QLineEdit::editingFinished, this, &MtrlInsPara::update);
    }
    styleRowHeaders();
}

void MtrlInsPara::storePage() {
    rec.Shape = static_cast<std::uint8_t>(page == kCuboid ? kCuboid : kCylinder);
    int count = 0;
    const Row* rows = rowsOf(page, count);
    QTableWidget* tbl = table();
    // Bounded by the table's row count as well as the list's; cells that are not line edits are
    // skipped.
    for (int i = 0; i < count && i < tbl->rowCount(); ++i)
        if (auto* e = qobject_cast<QLineEdit*>(tbl->cellWidget(i, 0)))
            rec.*rows[i].field = lenientReal(e->text().toStdString());
    // sanitize may change what was typed, so the cells are rewritten from the record right after
    // storing.
    sanitizeAndRefresh();
}

void MtrlInsPara::sanitizeAndRefresh() {
    sanitize(rec, *ws);
    int count = 0;
    const Row* rows = rowsOf(page, count);
    QTableWidget* tbl = table();
    for (int i = 0; i < count && i < tbl->rowCount(); ++i)
        if (auto* e = qobject_cast<QLineEdit*>(tbl->cellWidget(i, 0)))
            e->setText(realText(rec.*rows[i].field));
}

void MtrlInsPara::clearCells() {
    AbstrInsPara::clearCells();
}

// The shape shown is `page`: the record's Shape follows at the next store.
void MtrlInsPara::drawPreview() {
    // Without a preview view nothing is drawn and the call is harmless.
    if (!previewView) return;
    drawMaterialPreview(*previewView, rec, page == kCuboid);
}

void MtrlInsPara::update() {
    // Storing first makes the preview draw the values just edited and sanitized.
    storePage();
    drawPreview();
}

} // namespace pralvex
