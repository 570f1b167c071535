/*
 * Builds the parameter page of one machining object as a one-column table whose rows come from the
 * kind's row table, and moves values between the row editors and the workspace record. buildPage
 * fills each editor from its record field, storePage parses the editors back into the record, and
 * sanitizeAndRefresh passes the record to storeRecord and rewrites every editor, so the page shows
 * what was stored. Point lists and the engraving text live in stationSide(): they are read from
 * side files when the page is made, and written back after each editor run or copy, with the
 * button captions updated.
 */
#include "pages/tableinspara.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <stdexcept>

#include "app/filereport.h"
#include "app/vocabulary.h"
#include "model/numfmt.h"
#include "model/sanitize.h"
#include "model/sidefiles.h"
#include "nc/validate.h"
#include "simu/inssimu.h"
#include "simu/previews.h"

namespace pralvex {

namespace {

// Whether two lists make the same side file.
bool sameSideFile(const PntList& a, const PntList& b) {
    // The four-iterator form of std::equal returns false for lists of different length; points
    // count as equal when they would write the same line to the side file, so differences too
    // small to show in that text are ignored.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const CntrPnt& p, const CntrPnt& q) { return cntrPntToLine(p) == cntrPntToLine(q); });
}

// Messages of the checks are translated in the context "QObject" before the
// core composes its lines from them.
std::string translateMessage(const char* source) {
    // prepareCheck passes a pointer to this function into checkObject.
    return QCoreApplication::translate("QObject", source).toStdString();
}

// Picks the vocabulary list an option box shows for a row. RowWords::None, and any value the
// switch does not name, gets the static empty list, so the returned reference always stays valid.
const QStringList& wordsOf(RowWords words) {
    static const QStringList none;
    const Vocabulary& v = vocabulary();
    switch (words) {
    case RowWords::SpindleDir:
        return v.spindleDirNames;
    case RowWords::FaceMode:
        return v.faceModeNames;
    case RowWords::CutDir:
        return v.cutDirNames;
    case RowWords::Circle:
        return v.circleNames;
    case RowWords::SideMode:
        return v.sideModeNames;
    case RowWords::CompDir:
        return v.compDirNames;
    case RowWords::DrillMode:
        return v.drillModeNames;
    case RowWords::TapMode:
        return v.tapModeNames;
    case RowWords::Alignment:
        return v.alignmentNames;
    case RowWords::None:
        break;
    }
    return none;
}

// The handler a button row runs: the editor of the side data it shows.
using SideEditorSlot = void (TableInsPara::*)();
// buildPage connects a button row's clicked signal to the slot returned here; RowSide::None gives
// nullptr, and such a button is left unconnected.
SideEditorSlot sideEditorOf(RowSide side) {
    switch (side) {
    case RowSide::List:
        return &TableInsPara::initCntrEdt;
    case RowSide::Outer:
        return &TableInsPara::initCntrOutEdt;
    case RowSide::Inner:
        return &TableInsPara::initCntrInEdt;
    case RowSide::Text:
        return &TableInsPara::initStrEdt;
    case RowSide::None:
        break;
    }
    return nullptr;
}

// The box index of a stored code and back: tapping codes start at 3.
int codeBase(RowWords words) {
    // Stored code minus this base is the box index. With kTapModeBase, tap code kTapModeBase shows
    // as index 0; every other list maps code 0 to index 0.
    return words == RowWords::TapMode ? kTapModeBase : 0;
}

// A side file that could not be written is reported; the list or text
// stays in memory as edited.
void reportSideSave(QWidget* parent, const std::string& base, const char* ext, bool saved,
                    const std::error_code& ec) {
    // The message names the file as base plus extension; a successful save shows nothing.
    if (!saved) showWriteError(parent, base + ext, ec);
}

} // namespace

// recData must point at the workspace's record before sanitizeAndRefresh, which returns at once
// while it is null. The record is then stored once before any page is built, and the side files
// are read last.
TableInsPara::TableInsPara(QWidget* parent, Workspace& w, InsKind k, int objNo)
    : AbstrInsPara(parent, w, k, objNo) {
    recData = w.record(k, objNo);
    sanitizeAndRefresh();
    loadSideData();
}

// Inside the destructor the call resolves to TableInsPara::clearCells, which only forwards to the
// base class.
TableInsPara::~TableInsPara() {
    clearCells();
}

// The row's accessor turns kind and record into a pointer to its field, so the reference refers
// into recData itself. A row without a real accessor is a table fault and throws std::logic_error.
double& TableInsPara::realAt(const RowDesc& row) const {
    if (!row.real) throw std::logic_error("row edits no real field");
    return *row.real(kind, recData);
}

// Same as realAt, for the row's integer accessor.
std::int32_t& TableInsPara::intAt(const RowDesc& row) const {
    if (!row.integer) throw std::logic_error("row edits no integer field");
    return *row.integer(kind, recData);
}

// The tool number is the integer field of the kind's tool row; a kind without one throws
// std::logic_error.
std::int32_t& TableInsPara::toolNumber() const {
    const RowDesc* row = toolNumberRow(kind);
    if (!row) throw std::logic_error("kind without a tool row");
    return intAt(*row);
}

// ---- side data ------------------------------------------------------------

PntList* TableInsPara::sideList(RowSide side, int objNo) const {
    // List gives this kind's list and Outer always gives the Contour Island list of the object;
    // Text and None give nullptr, so callers must check.
    SideData& s = stationSide();
    switch (side) {
    case RowSide::List:
        return &s.list(kind, objNo);
    case RowSide::Outer:
        return &s.list(kContourIsland, objNo);
    case RowSide::Inner:
        return &s.inner(objNo);
    default:
        return nullptr;
    }
}

void TableInsPara::loadSideData() {
    // Point-list kinds read their list file, Contour Island also the inner list from the base name
    // marked true; Text Engraving reads its text; any other kind reads nothing.
    SideData& s = stationSide();
    if (hasPointList(kind)) {
        loadCntrFile(sideFileBase(kind, objNoOfPage), s.list(kind, objNoOfPage));
        if (kind == kContourIsland)
            loadCntrFile(sideFileBase(kind, objNoOfPage, true), s.inner(objNoOfPage));
    } else if (kind == kTextEngraving) {
        loadStrFile(sideFileBase(kind, objNoOfPage), s.text(objNoOfPage));
    }
}

QString TableInsPara::buttonText(RowSide side) const {
    // A text button shows the text itself; a list button shows the point count, 0 when the side
    // has no list.
    if (side == RowSide::Text) return QString::fromStdString(stationSide().text(objNoOfPage));
    const PntList* list = sideList(side, objNoOfPage);
    return pointCaption(list ? static_cast<int>(list->size()) : 0);
}

void TableInsPara::sideDataEdited(RowSide side) {
    // Text is written as ".STR" and lists as ".CNTR", the inner contour under the base name marked
    // true. After the save, every button on the current page that shows this side gets its new
    // caption; the loop stops at the table's row count, so rows not yet built are skipped.
    SideData& s = stationSide();
    std::error_code ec;
    if (side == RowSide::Text) {
        const std::string base = sideFileBase(kind, objNoOfPage);
        reportSideSave(this, base, ".STR", saveStrFile(base, s.text(objNoOfPage), ".", ec), ec);
    } else if (const PntList* list = sideList(side, objNoOfPage)) {
        const std::string base = sideFileBase(kind, objNoOfPage, side == RowSide::Inner);
        reportSideSave(this, base, ".CNTR", saveCntrFile(base, *list, ".", ec), ec);
    }
    const PageTable t = pageTable(kind, page);
    for (int i = 0; i < t.count && i < table()->rowCount(); ++i) {
        if (t.rows[i].side != side) continue;
        if (auto* btn = qobject_cast<QPushButton*>(table()->cellWidget(i, 0)))
            btn->setText(buttonText(side));
    }
}

void TableInsPara::initCntrEdt() {
    // The file is rewritten and the caption refreshed once the editor returns, whatever it did to
    // the list.
    if (PntList* list = sideList(RowSide::List, objNoOfPage)) runPointListEditor(*list, false);
    sideDataEdited(RowSide::List);
}

// An import from a drawing in the editor of either contour of an island
// replaces both: the other one is saved (and its caption updated) too when
// it changed.
void TableInsPara::initCntrOutEdt() {
    // The inner contour is copied before the editor runs, so that a change made to it during the
    // edit can be found afterwards.
    const PntList inner = stationSide().inner(objNoOfPage);
    runPointListEditor(stationSide().list(kContourIsland, objNoOfPage), false);
    sideDataEdited(RowSide::Outer);
    if (!sameSideFile(inner, stationSide().inner(objNoOfPage))) sideDataEdited(RowSide::Inner);
}

void TableInsPara::initCntrInEdt() {
    // Mirror of initCntrOutEdt: the outer contour is copied first and saved again only when the
    // edit changed it.
    const PntList outer = stationSide().list(kContourIsland, objNoOfPage);
    runPointListEditor(stationSide().inner(objNoOfPage), true);
    sideDataEdited(RowSide::Inner);
    if (!sameSideFile(outer, stationSide().list(kContourIsland, objNoOfPage)))
        sideDataEdited(RowSide::Outer);
}

void TableInsPara::initStrEdt() {
    // The editor works on a copy, so cancelling leaves the stored text untouched.
    std::string text = stationSide().text(objNoOfPage);
    if (!runTextEditor(text)) return; // cancelled: text, file and caption stay
    stationSide().text(objNoOfPage) = text;
    sideDataEdited(RowSide::Text);
}

void TableInsPara::copySideList(int n) {
    // n must name another object, 1 to 4. Only the files of object n are written; no caption on
    // this page changes, since this page shows its own object's lists.
    if (!hasPointList(kind) || n < 1 || n > 4 || n == objNoOfPage) return;
    SideData& s = stationSide();
    // The target list is overwritten, not merged.
    s.list(kind, n) = s.list(kind, objNoOfPage);
    std::error_code ec;
    reportSideSave(this, sideFileBase(kind, n), ".CNTR",
                   saveCntrFile(sideFileBase(kind, n), s.list(kind, n), ".", ec), ec);
    if (kind == kContourIsland) {
        // A Contour Island also copies its inner contour, saved under the inner base name.
        s.inner(n) = s.inner(objNoOfPage);
        reportSideSave(this, sideFileBase(kind, n, true), ".CNTR",
                       saveCntrFile(sideFileBase(kind, n, true), s.inner(n), ".", ec), ec);
    }
}

void TableInsPara::copySideText(int n) {
    // Same rules as copySideList, for the engraving text.
    if (kind != kTextEngraving || n < 1 || n > 4 || n == objNoOfPage) return;
    SideData& s = stationSide();
    s.text(n) = s.text(objNoOfPage);
    std::error_code ec;
    reportSideSave(this, sideFileBase(kind, n), ".STR",
                   saveStrFile(sideFileBase(kind, n), s.text(n), ".", ec), ec);
}

// ---- rows -----------------------------------------------------------------

QWidget* TableInsPara::createEditor(const RowDesc& row) const {
    // Each editor starts from the row's current field value; the number edits differ only in how
    // the value is formatted and parsed.
    switch (row.editor) {
    case RowEditor::SignedReal:
        return signedRealEdit(realAt(row));
    case RowEditor::Real:
        return realEdit(realAt(row));
    case RowEditor::Int:
        return intEdit(intAt(row));
    case RowEditor::Feed:
        return feedEdit(realAt(row));
    case RowEditor::Option:
        // The box index is the code minus the list's base; createEditor does not range-check the
        // index the way refreshEditor does.
        return optionBox(wordsOf(row.words), intAt(row) - codeBase(row.words));
    case RowEditor::Button: {
        // The button gets its caption after it is created, from the side data of this object.
        QPushButton* btn = sideButton(QString());
        btn->setText(buttonText(row.side));
        return btn;
    }
    }
    return nullptr;
}

void TableInsPara::refreshEditor(QWidget* editor, const RowDesc& row) const {
    switch (row.editor) {
    case RowEditor::SignedReal:
    case RowEditor::Real:
        // Signed and unsigned reals show the same text; the difference between them lies in the
        // editor, not in the format.
        if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(realText(realAt(row)));
        break;
    case RowEditor::Int:
        if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(QString::number(intAt(row)));
        break;
    case RowEditor::Feed:
        if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(feedText(realAt(row)));
        break;
    case RowEditor::Option:
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const int index = intAt(row) - codeBase(row.words);
            // A code outside the list clears the selection (-1): a stored tap code 2 with base 3
            // gives -1, and storePage then leaves that code as it is.
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        }
        break;
    case RowEditor::Button:
        break;
    }
}

void TableInsPara::buildPage(int n) {
    // The base page is built first; the tool diameter shown comes from the record's tool number.
    AbstrInsPara::buildPage(n);
    showToolDiameter(toolNumber());

    const PageTable t = pageTable(kind, n);
    QTableWidget* tbl = table();
    // One row per table entry, one column for the editor; the row labels are translated in the
    // context "QObject".
    tbl->setRowCount(t.count);
    tbl->setColumnCount(1);
    QStringList labels;
    for (int i = 0; i < t.count; ++i)
        labels << QCoreApplication::translate("QObject", t.rows[i].label);
    tbl->setVerticalHeaderLabels(labels);

    for (int i = 0; i < t.count; ++i) {
        const RowDesc& row = t.rows[i];
        QWidget* editor = createEditor(row);
        tbl->setCellWidget(i, 0, editor);
        // Only button rows whose side has an editor are connected; the slot runs on this page.
        if (row.editor == RowEditor::Button)
            if (const auto open = sideEditorOf(row.side))
                connect(static_cast<QPushButton*>(editor), &QPushButton::clicked, this, open);
    }
    // On page 1 the first row, when it is a line edit, is taken to be the tool number: finishing
    // an edit there calls toolNoChanged.
    if (n == 1 && t.count > 0) {
        if (auto* toolEdit = qobject_cast<QLineEdit*>(tbl->cellWidget(0, 0)))
            connect(toolEdit, &QLineEdit::editingFinished, this, &AbstrInsPara::toolNoChanged);
    }
    styleRowHeaders();
}

void TableInsPara::storePage() {
    const PageTable t = pageTable(kind, page);
    QTableWidget* tbl = table();
    // Rows without a widget are skipped, and the loop stops at the built row count.
    for (int i = 0; i < t.count && i < tbl->rowCount(); ++i) {
        const RowDesc& row = t.rows[i];
        QWidget* editor = tbl->cellWidget(i, 0);
        if (!editor) continue;
        switch (row.editor) {
        case RowEditor::SignedReal:
        case RowEditor::Real:
            if (auto* e = qobject_cast<QLineEdit*>(editor))
                realAt(row) = lenientReal(e->text().toStdString());
            break;
        case RowEditor::Int:
            if (auto* e = qobject_cast<QLineEdit*>(editor))
                intAt(row) = saturatingInt(e->text().toStdString());
            break;
        case RowEditor::Feed:
            if (auto* e = qobject_cast<QLineEdit*>(editor))
                realAt(row) = wholeFeed(lenientReal(e->text().toStdString()));
            break;
        case RowEditor::Option:
            // A box without a selection stores nothing: -1 (or -1 + 3 for
            // tapping) is no code of any list.
            if (auto* box = qobject_cast<QComboBox*>(editor); box && box->currentIndex() >= 0)
                intAt(row) = box->currentIndex() + codeBase(row.words);
            break;
        case RowEditor::Button:
            break;
        }
    }
    // Storing the record may correct values, so the editors are rewritten straight away and show
    // the stored record.
    sanitizeAndRefresh();
}

void TableInsPara::sanitizeAndRefresh() {
    // Returns while recData is still null, that is, before the constructor has set it.
    if (!recData) return;
    storeRecord(*ws, kind, objNoOfPage);
    const PageTable t = pageTable(kind, page);
    QTableWidget* tbl = table();
    for (int i = 0; i < t.count && i < tbl->rowCount(); ++i)
        if (QWidget* editor = tbl->cellWidget(i, 0)) refreshEditor(editor, t.rows[i]);
}

void TableInsPara::clearCells() {
    AbstrInsPara::clearCells();
}

int TableInsPara::currentTool() {
    // Only page 1 shows the tool edit in row 0; on other pages the record's tool number is used as
    // it stands.
    std::int32_t& tool = toolNumber();
    QLineEdit* toolEdit = page == 1 ? qobject_cast<QLineEdit*>(table()->cellWidget(0, 0)) : nullptr;
    if (toolEdit) tool = lenientInt(toolEdit->text().toStdString());
    // A tool outside 1 to kToolCount falls back to 1 in the record and in the edit: entering 0 or
    // kToolCount + 1 gives 1.
    if (tool < 1 || tool > kToolCount) {
        tool = 1;
        if (toolEdit) toolEdit->setText(QString::number(tool));
    }
    return tool;
}

// ---- checks ---------------------------------------------------------------

QStringList TableInsPara::checkParams(bool& hasErrors, QStringList& ncLines, int mode) {
    // The check work is run at once here, in line form. Hints replace those of the previous check;
    // NC lines are appended only when no error was found.
    const CheckResult r = prepareCheck(mode, ProgramForm::kLines)();
    hasErrors = r.hasErrors;
    QStringList messages;
    for (const std::string& m : r.messages)
        messages << QString::fromStdString(m);
    checkHints.clear();
    for (const std::string& h : r.hints)
        checkHints << QString::fromStdString(h);
    if (!r.hasErrors)
        for (const std::string& line : r.ncLines)
            ncLines << QString::fromStdString(line);
    return messages;
}

AbstrInsPara::CheckWork TableInsPara::prepareCheck(int mode, ProgramForm form) {
    // Both the page and the record are brought up to date before the work is made, so the closure
    // checks what the user sees.
    storePage();
    sanitizeAndRefresh();
    // Mode 1 checks the object as part of a schedule; any other mode checks it alone.
    const CheckMode checkMode = mode == 1 ? kScheduleObject : kSingleObject;
    // The closure captures this: it reads recData and the side data when it runs, writes
    // pathEstimate, and must not outlive the page.
    return [this, checkMode, form] {
        CheckResult r = checkObject(kind, objNoOfPage, recData, *ws, stationSide(), checkMode,
                                    &translateMessage, std::nullopt, form);
        pathEstimate = r.pathEstimate;
        return r;
    };
}

void TableInsPara::drawPreview() {
    // Without a preview view nothing is drawn.
    if (previewView)
        pralvex::drawPreview(*previewView, kind, recData, *ws, stationSide(), objNoOfPage);
}

void TableInsPara::estimatePaths() {
    // Uses the record as it is, without reading the editors first.
    pathEstimate = pralvex::estimatePaths(kind, objNoOfPage, recData, *ws, stationSide());
}

// ---- factory --------------------------------------------------------------

AbstrInsPara* createKindPage(InsKind kind, QWidget* parent, Workspace& ws, int objNo) {
    // Objects are numbered 1 to 4; any other number, or a kind not listed below, gives nullptr.
    if (objNo < 1 || objNo > 4) return nullptr;
    switch (kind) {
    case kFaceMilling:
        return new FMInsPara(parent, ws, objNo);
    case kRectPocket:
        return new RPInsPara(parent, ws, objNo);
    case kRoundPocket:
        return new OPInsPara(parent, ws, objNo);
    case kPolygonPocket:
        return new PPInsPara(parent, ws, objNo);
    case kContourPocket:
        return new CPInsPara(parent, ws, objNo);
    case kRectIsland:
        return new RDInsPara(parent, ws, objNo);
    case kRoundIsland:
        return new ODInsPara(parent, ws, objNo);
    case kPolygonIsland:
        return new PDInsPara(parent, ws, objNo);
    case kContourIsland:
        return new CDInsPara(parent, ws, objNo);
    case kLineDrilling:
        return new LDrInsPara(parent, ws, objNo);
    case kArcDrilling:
        return new ADrInsPara(parent, ws, objNo);
    case kMatrixDrilling:
        return new MDrInsPara(parent, ws, objNo);
    case kCircularDrilling:
        return new CDrInsPara(parent, ws, objNo);
    case kIrregularDrilling:
        return new IDrInsPara(parent, ws, objNo);
    case kLineTapping:
        return new LTpInsPara(parent, ws, objNo);
    case kArcTapping:
        return new ATpInsPara(parent, ws, objNo);
    case kMatrixTapping:
        return new MTpInsPara(parent, ws, objNo);
    case kCircularTapping:
        return new CTpInsPara(parent, ws, objNo);
    case kIrregularTapping:
        return new ITpInsPara(parent, ws, objNo);
    case kRectSide:
        return new RSInsPara(parent, ws, objNo);
    case kRoundSide:
        return new OSInsPara(parent, ws, objNo);
    case kPolygonSide:
        return new PSInsPara(parent, ws, objNo);
    case kContourSide:
        return new CSInsPara(parent, ws, objNo);
    case kContourEngraving:
        return new CCInsPara(parent, ws, objNo);
    case kTextEngraving:
        return new SCInsPara(parent, ws, objNo);
    default:
        return nullptr;
    }
}

} // namespace pralvex
