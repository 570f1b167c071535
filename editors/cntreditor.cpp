#include "editors/cntreditor.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/busyrun.h"
#include "app/dlgcommon.h"
#include "app/errparadlg.h"
#include "app/fieldinput.h"
#include "app/filefolders.h"
#include "app/filereport.h"
#include "dxf/dxfimport.h"
#include "editors/dxfpickdlg.h"
#include "model/numfmt.h"
#include "model/pointtext.h"
#include "model/recordaccess.h"
#include "model/records.h"
#include "model/station.h"
#include "nc/contourcheck.h"
#include "nc/validate.h"
#include "path/geometry.h"
#include "path/tolerance.h"
#include "simu/inssimu.h"
#include "ui_cntreditor.h"

namespace pralvex {

namespace {

// Names shown to the operator, indexed by PntType and VecMode.
const char* const kPntTypeNames[] = {
    QT_TRANSLATE_NOOP("CntrEditor", "Init"),
    QT_TRANSLATE_NOOP("CntrEditor", "Line"),
    QT_TRANSLATE_NOOP("CntrEditor", "CW"),
    QT_TRANSLATE_NOOP("CntrEditor", "CCW"),
};
const char* const kVecModeNames[] = {
    QT_TRANSLATE_NOOP("CntrEditor", "Abs-Cartesian"),
    QT_TRANSLATE_NOOP("CntrEditor", "Rel-Cartesian"),
    QT_TRANSLATE_NOOP("CntrEditor", "Abs-Polar"),
    QT_TRANSLATE_NOOP("CntrEditor", "Rel-Polar"),
};

QString trEditor(const char* source) {
    return QCoreApplication::translate("CntrEditor", source);
}

// The check's messages are translated in the same context as every other
// parameter message, before the check composes its lines from them.
std::string translateCheckMessage(const char* source) {
    return QCoreApplication::translate("QObject", source).toStdString();
}

// Line layers of the editor's view.
constexpr int kListLayer = 0;    // the edited list
constexpr int kPathLayer = 2;    // the path of the last check
constexpr int kCurrentLayer = 3; // the selected segment or hole; the path's start
constexpr int kPartnerLayer = 4; // the other contour of a Contour Island
constexpr int kSlotLayer = 5;    // segments the tool does not fit
constexpr int kDrawnLayers[] = {0, 2, 3, 4, 5, 6};

constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kDarkBlue = qRgb(0, 0, 179);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr P3 kUp{0, 0, 1};

// The look of the parameter pages: row labels and editors in Consolas 14
// bold, labels dark blue, editors white on dark blue.
const char* const kEditStyle = "background-color: rgb(0, 0, 127);\ncolor: rgb(255, 255, 255);";
QFont pageFont() {
    QFont f(QStringLiteral("Consolas"), 14);
    f.setBold(true);
    return f;
}
const QColor kLabelColor(0, 0, 127);

const QRegularExpression& signedPattern() {
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+\\.?[0-9]*$"));
    return re;
}
const QRegularExpression& unsignedPattern() {
    static const QRegularExpression re(QStringLiteral("^[0-9]+\\.?[0-9]*$"));
    return re;
}

// Extreme X and Y of a list; `valid` is false while nothing was taken.
struct Box {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool valid = false;
    void take(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!valid) {
            minX = maxX = x;
            minY = maxY = y;
            valid = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void take(const Box& b) {
        if (!b.valid) return;
        take(b.minX, b.minY);
        take(b.maxX, b.maxY);
    }
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};

Box pointBox(const PntList& l) {
    Box b;
    for (const CntrPnt& p : l)
        b.take(p.posX, p.posY);
    return b;
}

// The points and the arc extremes. The kernel's bounds need a segment, so a
// single point (a fresh list) is its own box.
Box contourBox(const PntList& l) {
    const Bounds k = contourBounds(l);
    if (!(k.minX <= k.maxX && k.minY <= k.maxY)) return pointBox(l);
    Box b;
    b.take(k.minX, k.minY);
    b.take(k.maxX, k.maxY);
    return b;
}

// Centres the view on the box and fits its size plus `margin`.
void frameBox(InsSimu& v, const Box& b, double margin) {
    if (!b.valid) {
        v.setViewCenter(0, 0, 0);
        v.setViewExtent(margin, margin);
        return;
    }
    v.setViewCenter((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, 0);
    v.setViewExtent(b.width() + margin, b.height() + margin);
}

// The segment that ends at b, at Z 0: a line, an arc of b's radius (a
// non-positive radius draws a line), nothing when b starts the list.
void drawSegment(InsSimu& v, const CntrPnt& a, const CntrPnt& b, int layer) {
    const P3 p1{a.posX, a.posY, 0}, p2{b.posX, b.posY, 0};
    switch (b.pntType) {
    case kPntLine:
        v.addLine(p1, p2, layer);
        break;
    case kPntCW:
    case kPntCCW:
        if (b.radius > 0)
            v.addArc(p1, p2, b.pntType == kPntCW, b.radius, kUp, layer);
        else
            v.addLine(p1, p2, layer);
        break;
    default:
        break;
    }
}

void drawList(InsSimu& v, const PntList& l, int layer) {
    for (std::size_t k = 1; k < l.size(); ++k)
        drawSegment(v, l[k - 1], l[k], layer);
}

// A circle of radius r and a cross of two lines 2r long through (x, y).
void drawToolMark(InsSimu& v, double x, double y, double r, int layer) {
    v.addCircle({x, y, 0}, r, kUp, layer);
    v.addLine({x - r, y, 0}, {x + r, y, 0}, layer);
    v.addLine({x, y - r, 0}, {x, y + r, 0}, layer);
}

QString fixedText(double v, bool inch) {
    return QString::fromStdString(formatFixed(v, inch ? 4 : 3));
}

QLineEdit* makeEdit(const QRegularExpression& pattern, const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setValidator(new QRegularExpressionValidator(pattern, e));
    e->setFont(pageFont());
    e->setStyleSheet(QLatin1String(kEditStyle));
    selectTextOnKeyboardEntry(e);
    return e;
}

bool isArc(std::int32_t type) {
    return type == kPntCW || type == kPntCCW;
}

} // namespace

// ---- construction ---------------------------------------------------------

CntrEditor::CntrEditor(QWidget* parent) : QDialog(parent), ui(new Ui::CntrEditor) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
    viewer = new InsSimu(ui->verticalLayoutWidget);
    viewer->setModeLocked(true);
    ui->cvLayout->addWidget(viewer);
    ui->paraTable->setColumnCount(1);

    // Ctrl+V (or the list's context menu) pastes points from the clipboard.
    pasteAct = new QAction(trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Paste Points")), this);
    pasteAct->setObjectName(QStringLiteral("pasteAct"));
    pasteAct->setShortcut(QKeySequence::Paste);
    pasteAct->setShortcutContext(Qt::WidgetShortcut);
    ui->pntList->addAction(pasteAct);
    ui->pntList->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(pasteAct, &QAction::triggered, this, &CntrEditor::pasteFromClipboard);
}

CntrEditor::~CntrEditor() {
    // The point editors go with the dialog's children, after this class is
    // gone: none of them may reach getPntData on the way.
    for (QObject* w : {static_cast<QObject*>(xEdt), static_cast<QObject*>(yEdt),
                       static_cast<QObject*>(radiusEdt), static_cast<QObject*>(typeCmb)})
        if (w) disconnect(w, nullptr, this, nullptr);
    delete ui;
}

void CntrEditor::setCntrData(PntList& list, InsKind kind, const void* rec, bool inch, bool inner,
                             const Workspace& w, int n) {
    cntrData = &list;
    insKind = kind;
    insPara = rec;
    inchUnit = inch;
    innerCntr = inner;
    ws = &w;
    objNo = n;
    curPnt = prevPnt = nullptr;
    ui->majorStack->setCurrentIndex(0);
    ui->barStack->setCurrentIndex(listBarPage());
    normalizeList();
    refillList(0);
}

bool CntrEditor::holeList() const {
    return insKind == kIrregularDrilling || insKind == kIrregularTapping;
}

// ---- the list page --------------------------------------------------------

void CntrEditor::normalizeList() {
    if (!cntrData) return;
    PntList& l = *cntrData;
    if (l.empty()) l.push_back(CntrPnt{});
    l[0].pntType = kPntInit;
    l[0].radius = 0;
    for (std::size_t i = 0; i < l.size(); ++i)
        l[i].pntNo = static_cast<std::int32_t>(i);
}

void CntrEditor::refillList(int row) {
    if (!cntrData) return;
    normalizeList();
    const PntList& l = *cntrData;
    {
        // One redraw for the whole refill, not one per emptied or added row.
        const QSignalBlocker block(ui->pntList);
        ui->pntList->clear();
        for (std::size_t i = 0; i < l.size(); ++i) {
            const CntrPnt& p = l[i];
            const QString no = QString::number(i).rightJustified(2, QLatin1Char('0'));
            const QString x = fixedText(p.posX, inchUnit), y = fixedText(p.posY, inchUnit);
            if (holeList()) {
                ui->pntList->addItem(QStringLiteral("P%1(%2, %3)").arg(no, x, y));
            } else {
                const QString type = p.pntType >= kPntInit && p.pntType <= kPntCCW
                                         ? trEditor(kPntTypeNames[p.pntType])
                                         : QString::number(p.pntType);
                ui->pntList->addItem(QStringLiteral("P%1 %2(%3, %4)").arg(no, type, x, y));
            }
        }
        curRow = std::clamp(row, 0, static_cast<int>(l.size()) - 1);
        ui->pntList->setCurrentRow(curRow);
    }
    redrawView(false);
}

void CntrEditor::on_pntList_currentRowChanged(int row) {
    curRow = row;
    redrawView(false);
}

int CntrEditor::newPointAfter(int row) {
    if (!cntrData) return -1;
    PntList& l = *cntrData;
    const int n = static_cast<int>(l.size());
    if (n >= kMaxCntrPoints || row < 0 || row >= n) return -1;
    // A contour's point after the last row closes the contour on point 0;
    // elsewhere it starts on the point before it, ready to be moved. A hole
    // always starts on the hole before it: the one entered last, not a
    // silent second hole on point 0.
    const CntrPnt& at = l[static_cast<std::size_t>(row)];
    const CntrPnt& from = row == n - 1 && !holeList() ? l.front() : at;
    CntrPnt p;
    p.pntType = kPntLine;
    p.vecMode = at.vecMode;
    p.posX = from.posX;
    p.posY = from.posY;
    l.insert(l.begin() + row + 1, p);
    normalizeList();
    return row + 1;
}

void CntrEditor::on_appendBtn_clicked() {
    if (!cntrData) return;
    const int row = newPointAfter(static_cast<int>(cntrData->size()) - 1);
    if (row < 0) return;
    refillList(row);
    if (holeList()) openPoint(row);
}

void CntrEditor::on_insertBtn_clicked() {
    const int row = newPointAfter(curRow);
    if (row < 0) return;
    refillList(row);
    if (holeList()) openPoint(row);
}

void CntrEditor::on_removeBtn_clicked() {
    if (!cntrData) return;
    PntList& l = *cntrData;
    if (curRow < 0 || curRow >= static_cast<int>(l.size())) return;
    l.erase(l.begin() + curRow);
    if (l.empty()) {
        l.push_back(CntrPnt{});
        curRow = 0;
    }
    if (curRow == 0) l[0].pntType = kPntInit;
    if (curRow >= static_cast<int>(l.size())) curRow = static_cast<int>(l.size()) - 1;
    normalizeList();
    refillList(curRow);
}

void CntrEditor::on_enterBtn_clicked() {
    if (!cntrData || curRow < 0 || curRow >= static_cast<int>(cntrData->size())) return;
    openPoint(curRow);
}

void CntrEditor::on_cntrRetBtn_clicked() {
    accept();
}

// ---- the point page -------------------------------------------------------

void CntrEditor::openPoint(int row) {
    PntList& l = *cntrData;
    curPnt = &l[static_cast<std::size_t>(row)];
    madeByReturn = nullptr;

    // The editors of the point before go later, with the table's cell
    // widgets (one of them may still be delivering the Return that opened
    // this point): until then they neither reach the point opened now nor
    // answer to the names of its editors.
    for (QObject* w : {static_cast<QObject*>(xEdt), static_cast<QObject*>(yEdt),
                       static_cast<QObject*>(radiusEdt), static_cast<QObject*>(typeCmb)})
        if (w) {
            disconnect(w, nullptr, this, nullptr);
            w->setObjectName(QString());
        }
    QTableWidget* t = ui->paraTable;
    for (int r = 0; r < t->rowCount(); ++r)
        t->removeCellWidget(r, 0);
    xEdt = yEdt = radiusEdt = nullptr;
    typeCmb = nullptr;
    const bool holes = holeList();
    t->setRowCount(holes ? 2 : 4);
    xEdt = makeEdit(signedPattern(), "xEdt");
    yEdt = makeEdit(signedPattern(), "yEdt");
    t->setCellWidget(0, 0, xEdt);
    t->setCellWidget(1, 0, yEdt);
    connect(xEdt, &QLineEdit::editingFinished, this, &CntrEditor::getPntData);
    connect(yEdt, &QLineEdit::editingFinished, this, &CntrEditor::getPntData);
    if (!holes) {
        typeCmb = new QComboBox;
        typeCmb->setObjectName(QStringLiteral("typeCmb"));
        typeCmb->setFont(pageFont());
        typeCmb->setStyleSheet(QLatin1String(kEditStyle));
        wheelOnlyWhenFocused(typeCmb);
        if (row == 0) {
            typeCmb->addItem(trEditor(kPntTypeNames[kPntInit]));
        } else {
            for (int type = kPntLine; type <= kPntCCW; ++type)
                typeCmb->addItem(trEditor(kPntTypeNames[type]));
        }
        radiusEdt = makeEdit(unsignedPattern(), "radiusEdt");
        t->setCellWidget(2, 0, typeCmb);
        t->setCellWidget(3, 0, radiusEdt);
        connect(radiusEdt, &QLineEdit::editingFinished, this, &CntrEditor::getPntData);
        connect(typeCmb, &QComboBox::activated, this, &CntrEditor::getPntData);
    }
    connect(holes ? yEdt : radiusEdt, &QLineEdit::returnPressed, this, &CntrEditor::nextPoint);

    ui->pntNoLbl->setText(QString::asprintf("P%02d", curPnt->pntNo));
    prevPnt = row > 0 ? &l[static_cast<std::size_t>(row - 1)] : nullptr;
    if (curPnt->vecMode < kAbsCart || curPnt->vecMode > kRelPolar) curPnt->vecMode = kAbsCart;
    toEntry(curPnt->vecMode);
    fromEntry();
    showEntries();

    ui->majorStack->setCurrentIndex(1);
    ui->barStack->setCurrentIndex(2);
    focusEntry();
}

void CntrEditor::closePoint() {
    curPnt = prevPnt = nullptr;
    madeByReturn = nullptr;
    ui->majorStack->setCurrentIndex(0);
    ui->barStack->setCurrentIndex(listBarPage());
    focusEntry();
}

void CntrEditor::focusEntry() {
    if (ui->majorStack->currentIndex() == 1 && xEdt) {
        xEdt->setFocus();
        xEdt->selectAll();
    } else {
        ui->pntList->setFocus();
    }
}

void CntrEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focusEntry();
}

void CntrEditor::setRowLabels(bool polar) {
    QTableWidget* t = ui->paraTable;
    const char* const cartesian[] = {QT_TRANSLATE_NOOP("CntrEditor", "X"),
                                     QT_TRANSLATE_NOOP("CntrEditor", "Y")};
    const char* const polarNames[] = {QT_TRANSLATE_NOOP("CntrEditor", "R"),
                                      QT_TRANSLATE_NOOP("CntrEditor", "Theta")};
    QStringList labels;
    labels << trEditor(polar ? polarNames[0] : cartesian[0])
           << trEditor(polar ? polarNames[1] : cartesian[1])
           << trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Type"))
           << trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Radius"));
    t->setVerticalHeaderLabels(labels.mid(0, t->rowCount()));
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* item = t->verticalHeaderItem(r);
        if (!item) continue;
        item->setSizeHint(QSize(150, 36));
        item->setFont(pageFont());
        item->setForeground(kLabelColor);
    }
}

// Position -> entry values in `mode`. On point 0 the relative modes measure
// from the origin, as their absolute twins.
void CntrEditor::toEntry(int mode) {
    if (!curPnt) return;
    CntrPnt& p = *curPnt;
    double dx = p.posX, dy = p.posY;
    if ((mode == kRelCart || mode == kRelPolar) && prevPnt) {
        dx -= prevPnt->posX;
        dy -= prevPnt->posY;
    }
    const bool polar = mode == kAbsPolar || mode == kRelPolar;
    if (polar) {
        p.inputA = std::hypot(dx, dy);
        p.inputB = dx == 0 && dy == 0 ? 0.0 : std::atan2(dy, dx) * kRadToDeg;
    } else {
        p.inputA = dx;
        p.inputB = dy;
    }
    p.vecMode = mode;
    ui->vectorLbl->setText(trEditor(kVecModeNames[mode]));
    setRowLabels(polar);
}

// Entry values -> position, by the point's mode.
void CntrEditor::fromEntry() {
    if (!curPnt) return;
    CntrPnt& p = *curPnt;
    const int mode = p.vecMode;
    double baseX = 0, baseY = 0;
    if ((mode == kRelCart || mode == kRelPolar) && prevPnt) {
        baseX = prevPnt->posX;
        baseY = prevPnt->posY;
    }
    double x = p.inputA, y = p.inputB;
    if (mode == kAbsPolar || mode == kRelPolar) {
        x = std::cos(p.inputB * kDegToRad) * p.inputA;
        y = std::sin(p.inputB * kDegToRad) * p.inputA;
    }
    x += baseX;
    y += baseY;
    // Entries far beyond any machine overflow; the point then stays put.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    p.posX = x;
    p.posY = y;
}

// The display step: entries and radius with the unit's decimals, the type
// in the combo (index 0 for point 0).
void CntrEditor::showEntries() {
    if (!curPnt || !xEdt || !yEdt) return;
    const CntrPnt& p = *curPnt;
    shownA = fixedText(p.inputA, inchUnit);
    shownB = fixedText(p.inputB, inchUnit);
    xEdt->setText(shownA);
    yEdt->setText(shownB);
    if (radiusEdt) {
        shownRadius = fixedText(p.radius, inchUnit);
        radiusEdt->setText(shownRadius);
    }
    if (typeCmb) typeCmb->setCurrentIndex(p.pntNo == 0 ? 0 : p.pntType - 1);
}

void CntrEditor::getPntData() {
    if (!curPnt || !xEdt || !yEdt) return;
    CntrPnt& p = *curPnt;
    if (xEdt->text() != shownA) p.inputA = lenientReal(xEdt->text().toStdString());
    if (yEdt->text() != shownB) p.inputB = lenientReal(yEdt->text().toStdString());
    if (radiusEdt && radiusEdt->text() != shownRadius)
        p.radius = lenientReal(radiusEdt->text().toStdString());
    if (!prevPnt) {
        p.pntType = kPntInit;
        p.radius = 0;
    } else if (typeCmb) {
        p.pntType = typeCmb->currentIndex() + 1;
        if (p.pntType == kPntLine) p.radius = 0;
    }
    fromEntry();
    showEntries();
}

void CntrEditor::on_vectorBtn_clicked() {
    if (!curPnt) return;
    getPntData(); // what was typed but not yet taken
    toEntry((curPnt->vecMode + 1) % 4);
    fromEntry();
    showEntries();
}

namespace {

// An arc whose chord is longer than its diameter does not exist. A chord
// equal to the diameter within the tolerance is the half circle the kernel
// draws.
bool arcCannotReach(const CntrPnt& from, const CntrPnt& to) {
    if (!isArc(to.pntType)) return false;
    return greaterTol(std::hypot(to.posX - from.posX, to.posY - from.posY), 2 * to.radius);
}

// The hint under a refused arc: the smallest radius that reaches, by the
// same test.
QString smallestArcRadius(const CntrPnt& from, CntrPnt to, bool inch) {
    const double chord = std::hypot(to.posX - from.posX, to.posY - from.posY);
    const auto r = passingValue(chord / 2, 1, inch, [&](double v) {
        to.radius = v;
        return !arcCannotReach(from, to);
    });
    if (!r) return {};
    return QCoreApplication::translate("QObject", hint::AtLeast)
        .arg(QString::fromStdString(formatLimit(*r, inch)));
}

} // namespace

bool CntrEditor::radiusTooSmall(QString* smallest) const {
    if (holeList() || !curPnt || !prevPnt || !arcCannotReach(*prevPnt, *curPnt)) return false;
    if (smallest) *smallest = smallestArcRadius(*prevPnt, *curPnt, inchUnit);
    return true;
}

void CntrEditor::on_pntRetBtn_clicked() {
    if (!curPnt) return;
    getPntData();
    QString smallest;
    if (radiusTooSmall(&smallest)) {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("CntrEditor", "Error"),
                        QCoreApplication::translate("CntrEditor", "Radius Error          "),
                        QMessageBox::Ok, this);
        box.setInformativeText(smallest);
        box.exec();
        return;
    }
    int row = static_cast<int>(curPnt - cntrData->data());
    const bool dropIt =
        curPnt == madeByReturn && prevPnt && curPnt->pntType == kPntLine &&
        std::hypot(curPnt->posX - prevPnt->posX, curPnt->posY - prevPnt->posY) < kTol;
    closePoint();
    if (dropIt) {
        cntrData->erase(cntrData->begin() + row);
        --row;
    }
    refillList(row);
}

void CntrEditor::nextPoint() {
    if (!curPnt) return;
    getPntData();
    QString smallest;
    if (radiusTooSmall(&smallest)) {
        // No box here: the cursor stays in the radius, which says why.
        radiusEdt->selectAll();
        QToolTip::showText(
            radiusEdt->mapToGlobal(QPoint(0, radiusEdt->height())),
            QCoreApplication::translate("CntrEditor", "Radius Error          ").trimmed() +
                QLatin1Char('\n') + smallest.trimmed(),
            radiusEdt);
        return;
    }
    const int row = static_cast<int>(curPnt - cntrData->data());
    closePoint();
    const int next = newPointAfter(row);
    if (next < 0) {
        refillList(row);
        return;
    }
    refillList(next);
    openPoint(next);
    madeByReturn = curPnt;
}

void CntrEditor::pasteFromClipboard() {
    pastePoints(QGuiApplication::clipboard()->text());
}

bool CntrEditor::pastePoints(const QString& text) {
    if (!cntrData || curPnt) return false;
    const auto refuse = [this](const QString& why) {
        QMessageBox::warning(this, trEditor("Paste Points"), why);
        return false;
    };
    const PointText pasted = parsePointText(text.toStdString(), holeList());
    if (!pasted.ok()) {
        const QString form =
            holeList() ? trEditor(QT_TRANSLATE_NOOP("CntrEditor", "One hole per line: X Y."))
                       : trEditor(QT_TRANSLATE_NOOP(
                             "CntrEditor", "One point per line: X Y, or X Y radius CW / CCW."));
        return refuse(trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Line %1 is not a point: %2"))
                          .arg(pasted.badLine)
                          .arg(QString::fromStdString(pasted.badText).trimmed()) +
                      QLatin1Char('\n') + form);
    }
    if (pasted.points.empty())
        return refuse(trEditor(QT_TRANSLATE_NOOP("CntrEditor", "The clipboard holds no points.")));
    PntList& l = *cntrData;
    const std::size_t total = l.size() + pasted.points.size();
    if (total > static_cast<std::size_t>(kMaxCntrPoints))
        return refuse(
            trEditor(QT_TRANSLATE_NOOP("CntrEditor",
                                       "Pasting %1 points would make %2; a list holds at most %3."))
                .arg(pasted.points.size())
                .arg(total)
                .arg(kMaxCntrPoints));
    const CntrPnt* before = &l.back();
    for (std::size_t i = 0; i < pasted.points.size(); ++i) {
        const CntrPnt& p = pasted.points[i];
        if (arcCannotReach(*before, p))
            return refuse(trEditor(QT_TRANSLATE_NOOP(
                                       "CntrEditor",
                                       "Line %1: the arc cannot reach from the point before it."))
                              .arg(pasted.lines[i]) +
                          QLatin1Char('\n') + smallestArcRadius(*before, p, inchUnit));
        before = &p;
    }
    l.insert(l.end(), pasted.points.begin(), pasted.points.end());
    normalizeList();
    refillList(static_cast<int>(l.size()) - 1);
    return true;
}

// ---- import from a drawing -----------------------------------------------

void CntrEditor::on_dxfBtn_clicked() {
    const QString file = QFileDialog::getOpenFileName(
        this, trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Import DXF")),
        lastFolder(FileFolder::Drawings),
        trEditor(QT_TRANSLATE_NOOP("CntrEditor", "DXF Drawings (*.dxf *.DXF)")));
    if (file.isEmpty()) return;
    rememberFolder(FileFolder::Drawings, file);
    importDxf(file);
}

bool CntrEditor::importDxf(const QString& file) {
    if (!cntrData || holeList() || curPnt) return false;
    const auto refuse = [this](const QString& why) {
        QMessageBox::warning(this, trEditor("Import DXF"), why);
        return false;
    };
    const bool inch = inchUnit;
    const std::filesystem::path path = QFile::encodeName(file).toStdString();
    const DxfDrawing d = runBusy(this, [&] { return readDxf(path, inch); });
    const std::string unread =
        drawingRefusal(d, QFileInfo(file).fileName().toStdString(), &translateDxfText);
    if (!unread.empty()) {
        QString why = QString::fromStdString(unread);
        if (d.error) why += QLatin1Char('\n') + systemReason(d.error);
        return refuse(why);
    }

    // A Contour Island takes both its contours from the drawing, the outer
    // one first; a Contour Engraving may follow an open line.
    const bool island = insKind == kContourIsland;
    const bool openAllowed = insKind == kContourEngraving;
    std::vector<int> picks;
    if (island || d.outlines.size() > 1 || !d.unitStated) {
        const QStringList prompts =
            island
                ? QStringList{trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Pick the outer contour.")),
                              trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Pick the inner contour."))}
                : QStringList{
                      trEditor(QT_TRANSLATE_NOOP("CntrEditor", "Pick the contour to import."))};
        DxfPickDlg dlg(d, prompts, openAllowed, inch, this);
        if (dlg.exec() != QDialog::Accepted ||
            dlg.picks().size() != static_cast<std::size_t>(prompts.size()))
            return false;
        picks = dlg.picks();
    } else {
        const std::vector<std::string> why =
            outlineRefusal(d.outlines[0], openAllowed, inch, &translateDxfText);
        if (!why.empty()) {
            QStringList lines;
            for (const std::string& l : why)
                lines << QString::fromStdString(l);
            return refuse(lines.join(QLatin1Char('\n')));
        }
        picks = {0};
    }

    const auto listOf = [&](std::size_t k) {
        return d.outlines[static_cast<std::size_t>(picks[k])].points;
    };
    if (island && objNo >= 1 && objNo <= 4) {
        SideData& side = stationSide();
        PntList& outer = innerCntr ? side.list(kContourIsland, objNo) : *cntrData;
        PntList& inner = innerCntr ? *cntrData : side.inner(objNo);
        outer = listOf(0);
        inner = listOf(1);
    } else {
        *cntrData = listOf(0);
    }
    normalizeList();
    refillList(0);
    return true;
}

// ---- the view -------------------------------------------------------------

void CntrEditor::redrawView(bool check) {
    chkPath.clear();
    markPnts.clear();
    toolR = 0;
    if (!cntrData || cntrData->empty() || !ws) return;
    if (holeList()) {
        drawHoles();
        return;
    }
    if (check && !runCheck()) return;
    drawContour(check && !chkPath.empty());
}

// Runs the contour check and shows its messages. False when the picture is
// to stay as it is: errors, or warnings the operator did not accept.
bool CntrEditor::runCheck() {
    static const PntList kNone;
    const PntList* outer = &kNone;
    const PntList* inner = &kNone;
    if (insKind == kContourIsland && objNo >= 1 && objNo <= 4) {
        SideData& side = stationSide();
        outer = innerCntr ? &side.list(kContourIsland, objNo) : cntrData;
        inner = innerCntr ? cntrData : &side.inner(objNo);
    }
    // A contour drawn with tens of thousands of points takes a while to
    // check and generate: the editor stays drawn meanwhile.
    ContourCheckResult r = runBusy(this, [&] {
        return runContourCheck(insKind, insPara, *cntrData, *outer, *inner, *ws, toolR,
                               &translateCheckMessage);
    });
    toolR = r.toolR;
    if (r.pathMade) chkPath = std::move(r.chkPath);
    markPnts = std::move(r.markPnts);
    if (r.messages.empty()) return true;

    QStringList lines{ErrParaDlg::objectHeading(insKind, objNo)};
    for (const std::string& m : r.messages)
        lines << QString::fromStdString(m);
    const bool accepted = ErrParaDlg::showMessages(r.hasErrors, lines, this);
    if (accepted && !r.hasErrors) return true;
    chkPath.clear();
    markPnts.clear();
    return false;
}

void CntrEditor::drawHoles() {
    const PntList& l = *cntrData;
    if (insPara) toolR = ws->toolRadius(recordAs<IDrRec>(insKind, insPara).ToolNumber);
    const Box box = pointBox(l);
    for (int layer : kDrawnLayers)
        viewer->clearLayer(layer);
    viewer->setLayerColor(kCurrentLayer, kCyan);
    viewer->setViewMode(kViewTop);
    frameBox(*viewer, box, 2 * toolR);

    // A tool table without this tool's radius would make every hole vanish;
    // such holes show as small crosses instead.
    const double crossArm = std::max({box.width(), box.height(), 2.0}) / 50;
    auto hole = [&](const CntrPnt& p, int layer) {
        if (toolR >= kTol) {
            viewer->addCircle({p.posX, p.posY, 0}, toolR, kUp, layer);
        } else {
            viewer->addLine({p.posX - crossArm, p.posY, 0}, {p.posX + crossArm, p.posY, 0}, layer);
            viewer->addLine({p.posX, p.posY - crossArm, 0}, {p.posX, p.posY + crossArm, 0}, layer);
        }
    };
    for (const CntrPnt& p : l)
        hole(p, kListLayer);
    if (curRow >= 0 && curRow < static_cast<int>(l.size()))
        hole(l[static_cast<std::size_t>(curRow)], kCurrentLayer);
    viewer->update();
}

void CntrEditor::drawContour(bool checked) {
    const PntList& l = *cntrData;
    const PntList* partner = nullptr;
    if (insKind == kContourIsland && objNo >= 1 && objNo <= 4) {
        SideData& side = stationSide();
        partner = innerCntr ? &side.list(kContourIsland, objNo) : &side.inner(objNo);
    }
    Box box = contourBox(l);
    if (partner) box.take(contourBox(*partner));

    for (int layer : kDrawnLayers)
        viewer->clearLayer(layer);
    viewer->setLayerColor(kCurrentLayer, kCyan);
    viewer->setViewMode(kViewTop);
    frameBox(*viewer, box, 2.0);

    if (partner) {
        viewer->setLayerColor(kPartnerLayer, kDarkBlue);
        drawList(*viewer, *partner, kPartnerLayer);
    }
    drawList(*viewer, l, kListLayer);
    if (checked) {
        drawCheckPath();
    } else if (curRow >= 1 && curRow < static_cast<int>(l.size())) {
        drawSegment(*viewer, l[static_cast<std::size_t>(curRow - 1)],
                    l[static_cast<std::size_t>(curRow)], kCurrentLayer);
    }
    if (!markPnts.empty()) {
        viewer->setLayerColor(kSlotLayer, kRed);
        for (std::size_t i = 0; i + 1 < markPnts.size(); i += 2)
            drawSegment(*viewer, markPnts[i], markPnts[i + 1], kSlotLayer);
    }
    viewer->update();
}

// The check's path in the plane: Z moves are skipped; rapids are not drawn
// but carry the tool to their end, and the first one marks where the tool
// starts; cuts are lines and arcs from where the tool is.
void CntrEditor::drawCheckPath() {
    bool placed = false, marked = false;
    CntrPnt at;
    for (const PathElem& e : chkPath) {
        if ((e.words & (kWordZ | kWordMachineZ | kWordCycle)) != 0 || (e.words & kWordXY) == 0)
            continue;
        const CntrPnt& p = e.pnt;
        if (e.rapid) {
            if (!marked) {
                drawToolMark(*viewer, p.posX, p.posY, toolR, kCurrentLayer);
                marked = true;
            }
            at.posX = p.posX;
            at.posY = p.posY;
            placed = true;
            continue;
        }
        if (!placed) {
            at.posX = p.posX;
            at.posY = p.posY;
            placed = true;
            continue;
        }
        if (e.cycleType != 0 && isArc(p.pntType)) {
            // A whole circle in the centre-offset form: I, J from where the
            // tool is; it ends where it began.
            viewer->addCircle({at.posX + p.posX, at.posY + p.posY, 0}, std::hypot(p.posX, p.posY),
                              kUp, kPathLayer);
            continue;
        }
        CntrPnt to = p;
        if (!isArc(to.pntType)) to.pntType = kPntLine;
        drawSegment(*viewer, at, to, kPathLayer);
        at.posX = p.posX;
        at.posY = p.posY;
    }
}

} // namespace pralvex
