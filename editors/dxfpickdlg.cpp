/*
 * The pick dialog of a DXF import. A view draws every outline of a read drawing at one scale,
 * lights the one under the mouse and reports clicks on it. The dialog shows one prompt per pick
 * and refuses an outline that is picked already or has reasons against it. It accepts once there
 * are as many picks as prompts. The view's hoverChanged and clicked signals drive the dialog's
 * hint label and pick(), and the dialog hands the view its refused and picked sets to colour.
 */
#include "editors/dxfpickdlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/vocabulary.h"
#include "path/geometry.h"

namespace pralvex {

namespace {

// The core's message texts (dxf/dxfimport.h, namespace dxfmsg), listed
// here so that the translation tools find them.
[[maybe_unused]] const char* const kImportTexts[] = {
    QT_TRANSLATE_NOOP("DxfImport", "The file %1 cannot be read."),
    QT_TRANSLATE_NOOP("DxfImport", "The file %1 is not a DXF drawing."),
    QT_TRANSLATE_NOOP("DxfImport",
                      "The file %1 is damaged: it announces more points than it holds."),
    QT_TRANSLATE_NOOP("DxfImport", "The drawing's unit (code %1) is not one the station converts."),
    QT_TRANSLATE_NOOP("DxfImport",
                      "The drawing holds no line, arc, circle or polyline in its model space."),
    QT_TRANSLATE_NOOP("DxfImport", "The contour holds entities that cannot be converted:"),
    QT_TRANSLATE_NOOP("DxfImport",
                      "The contour is not closed: a gap of %1 between (%2, %3) and (%4, %5)."),
    QT_TRANSLATE_NOOP("DxfImport", "The contour is not closed: it ends at (%1, %2)."),
    QT_TRANSLATE_NOOP(
        "DxfImport",
        "The contour is not closed: %1 ends meet at (%2, %3), the way on is not clear."),
    QT_TRANSLATE_NOOP("DxfImport", "The contour has %1 points; a list holds at most %2."),
    QT_TRANSLATE_NOOP("DxfImport", "   %1: %2"),
    QT_TRANSLATE_NOOP("DxfImport", "   %1 not in the XY plane: %2"),
    QT_TRANSLATE_NOOP("DxfImport", "   %1 fitted to a spline: %2"),
    QT_TRANSLATE_NOOP("DxfImport", "   %1 with a coordinate that is no number: %2"),
    QT_TRANSLATE_NOOP("DxfImport", "The drawing states no unit; its numbers are taken as %1."),
    QT_TRANSLATE_NOOP("DxfImport", "The drawing is in %1, converted to %2."),
    QT_TRANSLATE_NOOP("DxfImport", "The drawing is in %1."),
    QT_TRANSLATE_NOOP("DxfImport", "Not read:"),
    QT_TRANSLATE_NOOP("DxfImport", "%1 entities drawn twice were read once."),
    QT_TRANSLATE_NOOP("DxfImport", "inch"),
    QT_TRANSLATE_NOOP("DxfImport", "foot"),
    QT_TRANSLATE_NOOP("DxfImport", "mm"),
    QT_TRANSLATE_NOOP("DxfImport", "cm"),
    QT_TRANSLATE_NOOP("DxfImport", "dm"),
    QT_TRANSLATE_NOOP("DxfImport", "m"),
};

// Texts of the dialog itself, in the "DxfPickDlg" context; each call site wraps its literal in
// QT_TRANSLATE_NOOP so the translation tools find it.
QString trPick(const char* source) {
    return QCoreApplication::translate("DxfPickDlg", source);
}

// Colours on the black ground of the editor's view.
const QColor kGround(0, 0, 0);
const QColor kOutline(220, 220, 220);
// Refused outlines are grey and dashed, traced ranges and break marks red, the outline under the
// mouse cyan, picked ones orange.
const QColor kRefused(110, 110, 110);
const QColor kTraced(255, 0, 0);
const QColor kHover(0, 255, 255);
const QColor kPicked(255, 170, 0);

// A line within this many pixels of the mouse is under it.
constexpr double kHitPixels = 6;
// Room around the drawing, pixels.
constexpr double kMargin = 12;

// Continues `path` from its current position, which must already be the segment's start. A line
// goes straight to its end; an arc becomes chords, e.g. a 90° sweep gives ceil(90/5) = 18 steps,
// 17 inner points plus the end. At least 2 steps, so even a tiny arc gets a middle point.
void addSegment(QPainterPath& path, const Seg& s) {
    if (!s.isArc()) {
        path.lineTo(s.x1, s.y1);
        return;
    }
    // Points 5° apart at most: smooth at any size the dialog has.
    const int steps =
        std::max(2, static_cast<int>(std::ceil(std::fabs(s.sweep) / (5 * kDegToRad))));
    for (int i = 1; i < steps; ++i) {
        const double a = s.a0 + s.sweep * i / steps;
        path.lineTo(s.cx + s.radius * std::cos(a), s.cy + s.radius * std::sin(a));
    }
    path.lineTo(s.x1, s.y1);
}

// Path through points first..last, each segment made by makeSeg from a point and the one before
// it. An empty list gives an empty path; otherwise both indices must lie in the list.
QPainterPath pathOf(const PntList& l, int first, int last) {
    QPainterPath path;
    if (l.empty()) return path;
    path.moveTo(l[static_cast<std::size_t>(first)].posX, l[static_cast<std::size_t>(first)].posY);
    for (int k = first + 1; k <= last; ++k)
        addSegment(path,
                   makeSeg(l[static_cast<std::size_t>(k - 1)], l[static_cast<std::size_t>(k)]));
    return path;
}

} // namespace

// The translation callback handed to the core's text builders (unitLine, countLines,
// outlineRefusal), in the "DxfImport" context of the texts listed above.
std::string translateDxfText(const char* source) {
    return QCoreApplication::translate("DxfImport", source).toStdString();
}

// ---- the view -------------------------------------------------------------

DxfPickView::DxfPickView(const DxfDrawing& drawing, QWidget* parent)
    : QWidget(parent), d(drawing), picked(), refused(drawing.outlines.size(), 0) {
    // Per outline it keeps the whole path, a path of its traced ranges, its area (0 when open) and
    // grows the common box that toScreen fits. refused starts as one zero flag per outline.
    setObjectName(QStringLiteral("pickView"));
    setMouseTracking(true);
    setMinimumSize(320, 240);
    for (const DxfOutline& o : d.outlines) {
        const int n = static_cast<int>(o.points.size());
        paths.push_back(pathOf(o.points, 0, n - 1));
        QPainterPath traced;
        for (const auto& [first, last] : o.traced)
            traced.addPath(pathOf(o.points, first, last));
        traces.push_back(traced);
        areas.push_back(o.closed ? std::fabs(contourArea(o.points)) : 0.0);
        // The box starts null; while it is still null, the next outline's rect replaces it instead
        // of being united with it.
        box = box.isNull() ? paths.back().boundingRect() : box.united(paths.back().boundingRect());
    }
}

void DxfPickView::setPicked(const std::vector<int>& p) {
    picked = p;
    update();
}

// Resized to the outline count, so paintEvent can index it for every outline even when given a
// shorter vector.
void DxfPickView::setRefused(std::vector<char> r) {
    refused = std::move(r);
    refused.resize(d.outlines.size(), 0);
    update();
}

// The whole drawing at one scale, Y up, centred; a drawing that is a
// line along an axis fills the widget along that line.
QTransform DxfPickView::toScreen() const {
    const double roomW = std::max(1.0, width() - 2 * kMargin);
    const double roomH = std::max(1.0, height() - 2 * kMargin);
    // Both extents set: the smaller ratio, so the whole drawing fits; one extent zero: the other
    // one fills; a point or nothing: scale 1. E.g. a 100×50 box in 640×480 leaves room 616×456,
    // ratios 6.16 and 9.12, so s = 6.16.
    double s = 1;
    if (box.width() > 0 && box.height() > 0)
        s = std::min(roomW / box.width(), roomH / box.height());
    else if (box.width() > 0)
        s = roomW / box.width();
    else if (box.height() > 0)
        s = roomH / box.height();
    QTransform t;
    t.translate(width() / 2.0, height() / 2.0);
    // The negative Y scale turns the drawing's Y up on the widget's Y down.
    t.scale(s, -s);
    t.translate(-box.center().x(), -box.center().y());
    return t;
}

QPoint DxfPickView::toWidget(double x, double y) const {
    return toScreen().map(QPointF(x, y)).toPoint();
}

// First, the outline with the nearest line within kHitPixels, testing only outlines whose box is
// within reach; a tie keeps the earlier outline. With none that near, the smallest closed outline
// around the point wins, so a click inside nested contours gets the innermost. -1 when neither
// finds one.
int DxfPickView::outlineAt(QPointF pos) const {
    bool invertible = false;
    const QTransform t = toScreen();
    const QPointF at = t.inverted(&invertible).map(pos);
    if (!invertible) return -1;
    // m11 is the scale, so the pixel reach becomes drawing units: at s = 6.16 it is about 0.97.
    // The floor keeps the division finite.
    const double reach = kHitPixels / std::max(1e-12, t.m11());
    int best = -1;
    double bestDist = reach;
    for (std::size_t i = 0; i < d.outlines.size(); ++i) {
        if (!paths[i].controlPointRect().adjusted(-reach, -reach, reach, reach).contains(at))
            continue;
        for (const Seg& s : contourSegments(d.outlines[i].points, false)) {
            const double dist = pointSegDistance(s, at.x(), at.y());
            if (dist < bestDist) {
                bestDist = dist;
                best = static_cast<int>(i);
            }
        }
    }
    if (best >= 0) return best;
    double smallest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < d.outlines.size(); ++i) {
        const DxfOutline& o = d.outlines[i];
        // Only a strictly smaller area can replace the outline found so far.
        if (!o.closed || areas[i] >= smallest) continue;
        if (insideContour(o.points, at.x(), at.y(), true)) {
            smallest = areas[i];
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Repaints and emits only on a change, so moving along one outline does not rewrite the label.
void DxfPickView::setHover(int outline) {
    if (outline == hover) return;
    hover = outline;
    update();
    emit hoverChanged(hover);
}

void DxfPickView::mouseMoveEvent(QMouseEvent* e) {
    setHover(outlineAt(e->position()));
}

// Only a left release over an outline counts; the hover is updated first so the label matches the
// pick.
void DxfPickView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int o = outlineAt(e->position());
    setHover(o);
    if (o >= 0) emit clicked(o);
}

// Leaving the widget clears the hover and shows the general hint again.
void DxfPickView::leaveEvent(QEvent*) {
    setHover(-1);
}

// Outlines are drawn in drawing coordinates with cosmetic pens, so their widths stay in pixels at
// any scale. The rings are drawn after resetting the transform, 5 pixels at any zoom.
void DxfPickView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGround);
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform t = toScreen();
    auto pen = [](const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(c, width, style, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        return pen;
    };
    auto isPicked = [&](std::size_t i) {
        return std::find(picked.begin(), picked.end(), static_cast<int>(i)) != picked.end();
    };
    for (std::size_t i = 0; i < paths.size(); ++i) {
        p.setTransform(t);
        const bool lit = static_cast<int>(i) == hover;
        // Hover wins over picked, picked over refused; a lit refused outline loses its dashes.
        const QColor c = lit ? kHover : isPicked(i) ? kPicked : refused[i] ? kRefused : kOutline;
        p.setPen(pen(c, lit || isPicked(i) ? 3 : 1.5,
                     refused[i] && !lit ? Qt::DashLine : Qt::SolidLine));
        p.drawPath(paths[i]);
        if (!traces[i].isEmpty()) {
            p.setPen(pen(kTraced, lit ? 3 : 1.5, Qt::DashLine));
            p.drawPath(traces[i]);
        }
        // Loose ends and forks as red rings, where the contour breaks.
        p.resetTransform();
        p.setPen(pen(kTraced, 1.5));
        const DxfOutline& o = d.outlines[i];
        for (const DxfGap& g : o.gaps)
            p.drawEllipse(t.map(QPointF(g.x, g.y)), 5, 5);
        for (const DxfBranch& b : o.branches)
            p.drawEllipse(t.map(QPointF(b.x, b.y)), 5, 5);
    }
}

// ---- the dialog -----------------------------------------------------------

DxfPickDlg::DxfPickDlg(const DxfDrawing& drawing, const QStringList& prompts_, bool openAllowed_,
                       bool inch_, QWidget* parent)
    : QDialog(parent), d(drawing), prompts(prompts_), openAllowed(openAllowed_), inch(inch_) {
    // Each prompt asks for one pick; `openAllowed` and `inch` go into the refusal checks and their
    // texts.
    setObjectName(QStringLiteral("DxfPickDlg"));
    setWindowTitle(trPick(QT_TRANSLATE_NOOP("DxfPickDlg", "Import DXF")));
    auto* layout = new QVBoxLayout(this);

    promptLbl = new QLabel;
    promptLbl->setObjectName(QStringLiteral("promptLbl"));
    QFont bold = promptLbl->font();
    bold.setBold(true);
    promptLbl->setFont(bold);
    layout->addWidget(promptLbl);

    // The unit: a drawing that states none is taken in the station's unit,
    // and the operator is told so where he cannot miss it.
    auto* unitLbl = new QLabel(QString::fromStdString(unitLine(d, &translateDxfText)));
    unitLbl->setObjectName(QStringLiteral("unitLbl"));
    // Orange and bold when the drawing states no unit and its numbers are taken in the station's
    // unit.
    if (!d.unitStated)
        unitLbl->setStyleSheet(QStringLiteral("color: rgb(255, 85, 0); font-weight: bold;"));
    layout->addWidget(unitLbl);

    pickView = new DxfPickView(d, this);
    layout->addWidget(pickView, 1);

    hoverLbl = new QLabel;
    hoverLbl->setObjectName(QStringLiteral("hoverLbl"));
    hoverLbl->setWordWrap(true);
    // Three lines of room so the dialog does not jump between the one-line hint and longer
    // refusals.
    hoverLbl->setMinimumHeight(hoverLbl->fontMetrics().lineSpacing() * 3);
    hoverLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(hoverLbl);

    // The not-read counts are joined onto one line with their indent removed; the duplicate count
    // follows. The label is hidden when neither applies.
    QStringList notes;
    if (!d.notRead.empty())
        notes << QString::fromStdString(translateDxfText(dxfmsg::NotRead)) + QLatin1Char(' ') +
                     toQt(countLines(d.notRead, &translateDxfText))
                         .replaceInStrings(QStringLiteral("   "), QString())
                         .join(QStringLiteral(", "));
    if (d.duplicates > 0)
        notes << QString::fromStdString(
            fillArgs(translateDxfText(dxfmsg::Duplicates), {std::to_string(d.duplicates)}));
    auto* notesLbl = new QLabel(notes.join(QLatin1Char('\n')));
    notesLbl->setObjectName(QStringLiteral("notesLbl"));
    notesLbl->setWordWrap(true);
    notesLbl->setVisible(!notes.isEmpty());
    layout->addWidget(notesLbl);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelBtn = new QPushButton(trPick(QT_TRANSLATE_NOOP("DxfPickDlg", "Cancel")));
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    // Cancel does not become the default button, so Return does not close the dialog through it.
    cancelBtn->setAutoDefault(false);
    buttons->addWidget(cancelBtn);
    layout->addLayout(buttons);

    // Flags from outlineFault, so the view can grey out refused outlines before any hover.
    std::vector<char> refusedOnes(d.outlines.size(), 0);
    for (std::size_t i = 0; i < d.outlines.size(); ++i)
        refusedOnes[i] = outlineFault(d.outlines[i], openAllowed) != OutlineFault::None;
    pickView->setRefused(refusedOnes);

    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(pickView, &DxfPickView::hoverChanged, this, &DxfPickDlg::showHover);
    connect(pickView, &DxfPickView::clicked, this, [this](int o) { pick(o); });
    showPrompt();
    showHover(-1);
    resize(640, 560);
}

// The reasons against picking an outline; an empty list means it may be picked.
QStringList DxfPickDlg::refusal(int outline) const {
    return toQt(outlineRefusal(d.outlines[static_cast<std::size_t>(outline)], openAllowed, inch,
                               &translateDxfText));
}

void DxfPickDlg::showPrompt() {
    // The prompt for the next pick is the one indexed by the pick count, held at the last prompt
    // once all are used.
    const std::size_t step = std::min(picked.size(), static_cast<std::size_t>(prompts.size()) - 1);
    promptLbl->setText(prompts.value(static_cast<qsizetype>(step)));
}

// -1 shows the general hint. A refused outline shows its reasons in red; otherwise whether it is
// closed and its point count. The style sheet is reset on each way so the red does not stay.
void DxfPickDlg::showHover(int outline) {
    if (outline < 0) {
        hoverLbl->setStyleSheet(QString());
        hoverLbl->setText(trPick(
            QT_TRANSLATE_NOOP("DxfPickDlg", "Point at a contour to see it, click to pick it.")));
        return;
    }
    const DxfOutline& o = d.outlines[static_cast<std::size_t>(outline)];
    const QStringList why = refusal(outline);
    if (!why.isEmpty()) {
        hoverLbl->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
        hoverLbl->setText(why.join(QLatin1Char('\n')));
        return;
    }
    hoverLbl->setStyleSheet(QString());
    hoverLbl->setText((o.closed
                           ? trPick(QT_TRANSLATE_NOOP("DxfPickDlg", "Closed contour of %1 points."))
                           : trPick(QT_TRANSLATE_NOOP("DxfPickDlg", "Open contour of %1 points.")))
                          .arg(o.points.size()));
}

// An index outside the drawing is false without a message; one picked already, or refused, gets a
// warning and false. Otherwise it is appended in click order and shown orange. With two prompts,
// the first valid click shows the second prompt and the second accepts the dialog.
bool DxfPickDlg::pick(int outline) {
    if (outline < 0 || outline >= static_cast<int>(d.outlines.size())) return false;
    if (std::find(picked.begin(), picked.end(), outline) != picked.end()) {
        QMessageBox::warning(
            this, windowTitle(),
            trPick(QT_TRANSLATE_NOOP("DxfPickDlg", "This contour is picked already.")));
        return false;
    }
    const QStringList why = refusal(outline);
    if (!why.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), why.join(QLatin1Char('\n')));
        return false;
    }
    picked.push_back(outline);
    pickView->setPicked(picked);
    if (picked.size() >= static_cast<std::size_t>(prompts.size())) {
        accept();
        return true;
    }
    showPrompt();
    return true;
}

} // namespace pralvex
