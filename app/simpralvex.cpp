/*
 * Hosts the main window: a list view that shows five object kinds at a time, an object view that
 * holds one parameter page made by pageFactory, and a row of fifteen schedule buttons. All of them
 * edit the one Workspace `ws`. savedWs holds the bytes last loaded or saved, and hasUnsavedWork
 * compares the two. An open page must be closed, which stores it into ws, before another opens.
 * Schedule edits and copies first record an undo step, then change ws, then refresh the buttons
 * and save.
 */
#include "app/simpralvex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "app/askyesno.h"
#include "app/busyrun.h"
#include "app/copydlg.h"
#include "app/errparadlg.h"
#include "app/fieldinput.h"
#include "app/filereport.h"
#include "app/filterobj.h"
#include "app/ftpdlg.h"
#include "app/objschdlg.h"
#include "app/othersdlg.h"
#include "app/tooltabledlg.h"
#include "app/vocabulary.h"
#include "model/recordaccess.h"
#include "model/units.h"
#include "pages/abstrinspara.h"
#include "ui_simpralvex.h"

namespace pralvex {

// Set by the constructor, and cleared by the destructor only if it still points at that window.
SimPralvex* theMainWindow = nullptr;
// The object number of the page last opened by openObjectPage.
int curObjNo = 0;

namespace {

// Replaced through setPageFactory; a null factory restores createInsPara.
InsParaFactory pageFactory = &createInsPara;

// With five kinds per list, 21 is the last first kind that keeps the shown kinds within 21..25.
constexpr int kFirstKindMax = 21; // the list shows five kinds: 21..25 at most
// Paging right from kind 1 shows kinds 5..9, so kind 5 stays on screen.
constexpr int kPageStep = 4;      // the last item of a page becomes the first of the next

// majorStack, barStack and sketchStack pages.
constexpr int kListView = 0;
constexpr int kObjectView = 1;
constexpr int kObjectBar = 1;
constexpr int kMaterialBar = 2;
constexpr int kSimulationBar = 3;
constexpr int kSketch = 0;
constexpr int kPreview = 1;

// A kind's picture opens this object, as choosing it in the combo box does.
constexpr int kPictureObjNo = 1;

// An object that was never opened, copied to or imported is all zero bytes
// (a first start zeroes the block); opening its page sanitises it, so any
// object the operator has worked on holds a nonzero byte.
bool objectHoldsValues(const Workspace& ws, InsKind kind, int objNo) {
    // A kind with no record (a null pointer) counts as holding no values.
    const auto* bytes = static_cast<const unsigned char*>(ws.record(kind, objNo));
    return bytes &&
           std::any_of(bytes, bytes + recordSize(kind), [](unsigned char b) { return b != 0; });
}

} // namespace

void SimPralvex::setPageFactory(InsParaFactory factory) {
    pageFactory = factory ? factory : &createInsPara;
}

SimPralvex::SimPralvex(QWidget* parent) : QWidget(parent), ui(new Ui::SimPralvex) {
    // Set before setupUi and before any page exists, so code reached from here can already find
    // the window.
    theMainWindow = this;
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/ico/ORMAV_logo.ico")));
    setWindowTitle(QStringLiteral("Pralvex"));
    // The state file is read before initMainWindow because the list, the schedule buttons and the
    // unit labels are all drawn from ws.
    loadStateFile();
    initMainWindow();
}

SimPralvex::~SimPralvex() {
    // The open page is deleted without storePage; storing and saving on exit happen in closeEvent.
    delete curPage;
    curPage = nullptr;
    delete ui;
    if (theMainWindow == this) theMainWindow = nullptr;
}

void SimPralvex::initMainWindow() {
    ui->majorStack->setCurrentIndex(kListView);
    ui->barStack->setCurrentIndex(kListView);

    // These arrays map list slot 0..4 to its widgets; slot i shows kind firstKind + i.
    objItemLbl = {ui->objItemLbl1, ui->objItemLbl2, ui->objItemLbl3, ui->objItemLbl4,
                  ui->objItemLbl5};
    objItemFig = {ui->objItemFig1, ui->objItemFig2, ui->objItemFig3, ui->objItemFig4,
                  ui->objItemFig5};
    objItemIdx = {ui->objItemIdx1, ui->objItemIdx2, ui->objItemIdx3, ui->objItemIdx4,
                  ui->objItemIdx5};
    for (QLabel* lbl : objItemLbl)
        lbl->setStyleSheet(QStringLiteral("color: rgb(0, 0, 127);"));
    for (QComboBox* box : objItemIdx) {
        box->setStyleSheet(
            QStringLiteral("background-color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 127);"));
        wheelOnlyWhenFocused(box); // a change opens an object
    }
    for (QLabel* fig : objItemFig) {
        fig->setCursor(Qt::PointingHandCursor);
        // Picture clicks reach eventFilter, which opens the object.
        fig->installEventFilter(this);
    }

    schBtn = {ui->schBtn01, ui->schBtn02, ui->schBtn03, ui->schBtn04, ui->schBtn05,
              ui->schBtn06, ui->schBtn07, ui->schBtn08, ui->schBtn09, ui->schBtn10,
              ui->schBtn11, ui->schBtn12, ui->schBtn13, ui->schBtn14, ui->schBtn15};
    for (int pos = 1; pos <= kSchedSize; ++pos) {
        QPushButton* btn = schBtn[pos - 1];
        btn->setStyleSheet(
            QStringLiteral("background-color: rgb(0, 0, 127);\ncolor: rgb(255, 255, 255);"));
        btn->setAcceptDrops(true);
        // The window filters each schedule button's events, so clicks, drags and drops are handled
        // in scheduleButtonEvent.
        btn->installEventFilter(this);
        btn->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            btn, &QWidget::customContextMenuRequested, this,
            [this, pos, btn](const QPoint& at) { scheduleMenu(pos)->exec(btn->mapToGlobal(at)); });
    }
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    undoKey->setObjectName(QStringLiteral("undoShortcut"));
    // Works in both views; undoLastChange itself decides whether to save.
    connect(undoKey, &QShortcut::activated, this, [this] { undoLastChange(); });

    // firstKind is 1 here, set by loadStateFile.
    showObjectList(firstKind);
    refreshScheduleButtons(0);
    showUnit();

    filter = std::make_unique<FilterObj>();
    installEventFilter(filter.get());

    toolDlg = std::make_unique<ToolTableDlg>();
    toolDlg->setWindowTitle(QCoreApplication::translate("QObject", "ToolTable"));
    othrDlg = std::make_unique<OthersDlg>();
    othrDlg->setWindowTitle(QCoreApplication::translate("QObject", "Others"));
    schDlg = std::make_unique<ObjSchDlg>();
    schDlg->setWindowTitle(QCoreApplication::translate("QObject", "ObjSchedule"));
    cpyDlg = std::make_unique<CopyDlg>();
    cpyDlg->setWindowTitle(QCoreApplication::translate("QObject", "Copy"));
    ftpDlg = std::make_unique<FtpDlg>();
    ftpDlg->setWindowTitle(QCoreApplication::translate("QObject", "ConnectToFTP"));
    ftpDlg->installEventFilter(filter.get());

    curPage = nullptr;
    initVerify();
}

// ---------------------------------------------------------------- page host

QLabel* SimPralvex::objectNameLabel() const {
    return ui->objNameLbl;
}
QLabel* SimPralvex::objectCodeLabel() const {
    return ui->objCodeLbl;
}
QLabel* SimPralvex::pageNameLabel() const {
    return ui->objPageLbl;
}
QLabel* SimPralvex::toolLabel() const {
    return ui->objToolLbl;
}
QLabel* SimPralvex::sketchLabel() const {
    return ui->objSketch;
}
QStackedWidget* SimPralvex::sketchStack() const {
    return ui->sketchStack;
}
QVBoxLayout* SimPralvex::previewLayout() const {
    return ui->simLayout;
}
void SimPralvex::installEscapeFilter(QObject* target) const {
    target->installEventFilter(filter.get());
}

// ---------------------------------------------------------------- state file

void SimPralvex::loadStateFile() {
    firstKind = 1;
    // Copying into savedWs right after the load makes a freshly loaded state count as saved.
    pralvex::loadStateFile(ws);
    *savedWs = ws;
}

bool SimPralvex::hasUnsavedWork() const {
    // A byte comparison of the whole Workspace: any changed byte counts as unsaved work.
    return std::memcmp(&ws, savedWs.get(), sizeof ws) != 0;
}

// A state file that cannot be written is reported; the Workspace keeps the
// operator's work for the next save.
bool SimPralvex::saveStateFile() {
    std::error_code ec;
    // The file goes to the current directory. savedWs is updated only when the write succeeds, so
    // after a failed save hasUnsavedWork stays true.
    if (pralvex::saveStateFile(ws, ".", ec)) {
        *savedWs = ws;
        return true;
    }
    showWriteError(this, kStateFileName, ec);
    return false;
}

// ---------------------------------------------------------------- object list

void SimPralvex::showObjectList(int first) {
    // Paging left from 1 asks for -3 and stays at 1; paging right from 21 asks for 25 and stays at
    // 21.
    firstKind = std::clamp(first, 1, kFirstKindMax);
    for (int i = 0; i < 5; ++i) {
        const int kind = firstKind + i;
        objItemLbl[i]->setText(QString(QChar(kindLetter(kind))));
        const int objNo = ws.lastObjNo[kind - 1];
        // Index -1 leaves the box empty when the kind's last object number is outside 1..4.
        objItemIdx[i]->setCurrentIndex(objNo >= 1 && objNo <= 4 ? objNo - 1 : -1);
        // For example, kind 7 loads ":/img/PRALVEX/I07.png".
        objItemFig[i]->setPixmap(QPixmap(QString::asprintf(":/img/PRALVEX/I%02d.png", kind)));
        objItemLbl[i]->setToolTip(kindName(kind));
        objItemFig[i]->setToolTip(kindName(kind));
    }
}

bool SimPralvex::eventFilter(QObject* watched, QEvent* event) {
    // schedulePositionOf returns 0 for any other object, so every event of a schedule button is
    // handled in scheduleButtonEvent.
    if (const int pos = schedulePositionOf(watched)) return scheduleButtonEvent(pos, event);
    if (event->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    for (int i = 0; i < 5; ++i) {
        if (watched != objItemFig[i]) continue;
        // Released over the picture it was pressed on, as a button's click.
        if (mouse->button() != Qt::LeftButton ||
            !objItemFig[i]->rect().contains(mouse->position().toPoint()))
            return false;
        // The picture opens object 1 of its kind, and the release is consumed.
        openObjectPage(firstKind + i, kPictureObjNo);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SimPralvex::on_homeBtn_clicked() {
    showObjectList(1);
}
void SimPralvex::on_endBtn_clicked() {
    showObjectList(kFirstKindMax);
}
void SimPralvex::on_pgRgtBtn_clicked() {
    showObjectList(firstKind + kPageStep);
}
void SimPralvex::on_pgLftBtn_clicked() {
    showObjectList(firstKind - kPageStep);
}

// Choosing the item that is already selected opens that object again:
// activated() is emitted for every choice, changed or not.
void SimPralvex::on_objItemIdx1_activated(int index) {
    // Item index 0 is object 1; the first slot shows kind firstKind + 0.
    openObjectPage(firstKind + 0, index + 1);
}
void SimPralvex::on_objItemIdx2_activated(int index) {
    openObjectPage(firstKind + 1, index + 1);
}
void SimPralvex::on_objItemIdx3_activated(int index) {
    openObjectPage(firstKind + 2, index + 1);
}
void SimPralvex::on_objItemIdx4_activated(int index) {
    openObjectPage(firstKind + 3, index + 1);
}
void SimPralvex::on_objItemIdx5_activated(int index) {
    openObjectPage(firstKind + 4, index + 1);
}

// ---------------------------------------------------------------- object view

bool SimPralvex::placePage(AbstrInsPara* page, int barPage) {
    // curPage takes the factory's result even when that result is null.
    curPage = page;
    if (!page) {
        // No page class for the kind: stay in the list, as for an unknown
        // kind, and let the combo boxes show what lastObjNo now holds.
        curKind = 0;
        showObjectList(firstKind);
        return false;
    }
    ui->majorStack->setCurrentIndex(kObjectView);
    ui->barStack->setCurrentIndex(barPage);
    ui->insParaTable->addWidget(page);
    return true;
}

void SimPralvex::openObjectPage(int kind, int objNo) {
    if (curPage) closePage(); // only reachable from the list; never keep two pages
    // An unknown kind or object number leaves the list as it is, with no page and curKind
    // unchanged.
    if (!isMachiningKind(kind) || objNo < 1 || objNo > 4) {
        curPage = nullptr;
        return;
    }
    // The page edits the record in place: an undo of the copy that filled it
    // would throw those edits away.
    if (undo.restoresObject(kind, objNo)) undo.forget();
    // This is the page-opening protocol of createInsPara: lastObjNo and curKind are set before the
    // factory is called.
    ws.lastObjNo[kind - 1] = objNo;
    curKind = kind;
    curObjNo = objNo;
    // A page starts on its first variant, 0.
    if (placePage(pageFactory(kind, ui->subPage, ws, objNo), kObjectBar)) curPage->buildPage(0);
}

void SimPralvex::on_mtrlBtn_clicked() {
    if (curPage) closePage();
    curKind = kMaterial;
    if (!placePage(pageFactory(kMaterial, ui->subPage, ws, 0), kMaterialBar)) return;
    // The material page opens on variant 1 when the stored shape is nonzero, otherwise on 0.
    curPage->buildPage(ws.mtrl.Shape ? 1 : 0);
    curPage->drawPreview();
}

void SimPralvex::switchPage() {
    if (!curPage) return;
    // Toggles the variant: 0 becomes 1 and 1 becomes 0.
    curPage->buildPage(1 - curPage->currentPage());
    // The material drawing follows the shape variant.
    if (curKind == kMaterial) curPage->drawPreview();
}

void SimPralvex::on_swGeoMfacBtn_clicked() {
    switchPage();
}
void SimPralvex::on_swMtrlBtn_clicked() {
    switchPage();
}

// Checks the open page in one of two ways. When prepareCheck hands back work, runBusy runs it, and
// the messages, hints and program text come from its result. Otherwise checkParams runs at once
// and returns the messages and program lines. Returns true only when no errors were found and the
// operator accepted any messages that were shown. A null `program` collects no program.
bool SimPralvex::checkOpenObject(std::vector<std::string>* program) {
    bool hasErrors = false;
    QStringList messages;
    QStringList hints;
    // "Shape" shows no program: its check formats none.
    const ProgramForm form = program ? ProgramForm::kText : ProgramForm::kNone;
    if (AbstrInsPara::CheckWork work = curPage->prepareCheck(0, form)) {
        CheckResult r = runBusy(this, work);
        hasErrors = r.hasErrors;
        for (const std::string& m : r.messages)
            messages << QString::fromStdString(m);
        for (const std::string& h : r.hints)
            hints << QString::fromStdString(h);
        // The hints are stored on the page, where the other branch reads them back with
        // lastCheckHints.
        curPage->setLastCheckHints(hints);
        // One item holding every line: the file bytes are those of one item
        // per line.
        if (program && !r.hasErrors && !r.ncText.empty()) program->push_back(std::move(r.ncText));
    } else {
        QStringList lines;
        messages = curPage->checkParams(hasErrors, lines, 0);
        hints = curPage->lastCheckHints();
        if (program)
            for (const QString& line : lines)
                program->push_back(line.toStdString());
    }
    if (!messages.isEmpty()) {
        messages = ErrParaDlg::withHints(messages, hints);
        // The message list begins with the object's heading, followed by the messages with their
        // hints.
        messages.prepend(ErrParaDlg::objectHeading(curKind, curObjNo));
        const bool accepted = ErrParaDlg::showMessages(hasErrors, messages);
        // Declining the dialog stops the caller, even when the dialog only shows warnings.
        if (!accepted) return false;
    }
    return !hasErrors;
}

void SimPralvex::on_simuBtn_clicked() {
    // Simulation is offered only on a machining object's page, never on the material page.
    if (!isMachiningKind(curKind) || !curPage) return;
    // A null program means only the check runs and no program text is collected.
    if (!checkOpenObject(nullptr)) return;
    ui->sketchStack->setCurrentIndex(kPreview);
    ui->barStack->setCurrentIndex(kSimulationBar);
    curPage->drawPreview();
    // The page's parameters stay locked while the preview shows; on_escBtn_clicked unlocks them.
    curPage->ParaEnable(false);
}

void SimPralvex::on_escBtn_clicked() {
    if (!isMachiningKind(curKind) || !curPage) return;
    ui->sketchStack->setCurrentIndex(kSketch);
    ui->barStack->setCurrentIndex(kObjectBar);
    curPage->ParaEnable(true);
    verifyLbl->clear();
}

void SimPralvex::closePage() {
    if (!curPage) return;
    // storePage runs before the page is removed and deleted, so its edits reach the record in ws.
    curPage->storePage();
    ui->insParaTable->removeWidget(curPage);
    delete curPage;
    curPage = nullptr;
}

void SimPralvex::returnToList() {
    // With no page open, only the save below runs.
    if (curPage) {
        closePage();
        curKind = 0;
        ui->majorStack->setCurrentIndex(kListView);
        ui->barStack->setCurrentIndex(kListView);
        showObjectList(firstKind);
    }
    saveStateFile();
}

void SimPralvex::on_retBtn_clicked() {
    returnToList();
}
void SimPralvex::on_retBtn2_clicked() {
    returnToList();
}

void SimPralvex::closeEvent(QCloseEvent* event) {
    // A check or export is running on the open page's record.
    if (busyRunning()) {
        event->ignore();
        return;
    }
    if (curPage)
        returnToList(); // stores the page and saves
    else if (hasUnsavedWork())
        saveStateFile();
    // After a failed save the work is still unsaved, and the operator decides; a refusal keeps the
    // window open.
    if (hasUnsavedWork() && !askCloseUnsaved(this)) {
        event->ignore();
        return;
    }
    event->accept();
}

void SimPralvex::on_cpyBtn_clicked() {
    if (!isMachiningKind(curKind)) return;
    // lastObjNo holds the object number of the open page, set by openObjectPage.
    const int source = ws.lastObjNo[curKind - 1];
    cpyDlg->prepareCopy(source);
    const int target = cpyDlg->exec();
    // A target outside 1..4, or one equal to the source, ends the copy.
    if (target < 1 || target > 4 || target == source || !curPage) return;
    // The operator is asked only when the target holds a nonzero byte, so copying onto a
    // never-used object needs no confirmation.
    if (objectHoldsValues(ws, curKind, target) &&
        !askYesNo(this, QCoreApplication::translate("SimPralvex", "Copy"),
                  QCoreApplication::translate(
                      "SimPralvex", "%1 already holds values.\nReplace them with a copy of %2?")
                      .arg(QString::fromStdString(objectCode(curKind, target)),
                           QString::fromStdString(objectCode(curKind, source)))))
        return;
    // The source's on-screen edits are stored first, so the copy carries them.
    curPage->storePage();
    void* to = ws.record(curKind, target);
    const void* from = ws.record(curKind, source);
    if (!to || !from) return;
    // The target's record is kept for undo before it is overwritten, in the same directory as the
    // state file.
    undo.keepObject(ws, stationSide(), curKind, target, ".");
    const InsKind kind = curKind;
    // visitRecord gives the target as its record type, and the source bytes are read as that same
    // type.
    visitRecord(kind, to, [kind, from](auto& dest) {
        dest = recordAs<std::remove_cvref_t<decltype(dest)>>(kind, from);
    });
    // Point lists and engraving text are copied by the page.
    if (hasPointList(curKind))
        curPage->copySideList(target);
    else if (curKind == kTextEngraving)
        curPage->copySideText(target);
}

// ---------------------------------------------------------------- schedule

void SimPralvex::refreshScheduleButtons(int pos) {
    // Position 0 refreshes all fifteen buttons. Code 23 (kind 2, object 3) shows "B-3", since 64 +
    // 2 is 'B'; an empty entry shows "0".
    const int from = pos == 0 ? 1 : pos;
    const int to = pos == 0 ? kSchedSize : pos;
    if (from < 1 || to > kSchedSize) return;
    for (int p = from; p <= to; ++p) {
        const SchedEntry code = ws.sched[p - 1];
        schBtn[p - 1]->setText(
            code != 0 ? QString::asprintf("%c-%d", 64 + schedKind(code), schedObjNo(code))
                      : QStringLiteral("0"));
    }
}

void SimPralvex::editScheduleEntry(int pos) {
    if (pos < 1 || pos > kSchedSize) return;
    schDlg->prepareSchedule(pos, ws.sched[pos - 1]);
    const int code = schDlg->exec();
    // Measured before the change, so clearing an already empty schedule needs no confirmation.
    const bool scheduleEmpty =
        std::all_of(std::begin(ws.sched), std::end(ws.sched), [](SchedEntry e) { return e == 0; });
    if (code == ObjSchDlg::kClearAll && !scheduleEmpty &&
        !askYesNo(this, QCoreApplication::translate("SimPralvex", "Object Schedule"),
                  QCoreApplication::translate("SimPralvex",
                                              "Clear all 15 positions of the object schedule?")))
        return; // as a cancel: nothing changes, nothing is saved
    applyScheduleResult(pos, code);
}

void SimPralvex::applyScheduleResult(int pos, int code) {
    // Code 0 is the dialog's cancel.
    if (pos < 1 || pos > kSchedSize || code == 0) return; // cancel writes nothing
    switch (code) {
    case ObjSchDlg::kInsertHere:
        insertScheduleEntry(pos);
        return;
    case ObjSchDlg::kRemoveHere:
        removeScheduleEntry(pos);
        return;
    case ObjSchDlg::kMoveUp:
        moveScheduleEntry(pos, pos - 1);
        return;
    case ObjSchDlg::kMoveDown:
        moveScheduleEntry(pos, pos + 1);
        return;
    default:
        break;
    }
    // Clear-all refreshes every button; the codes below refresh only this position.
    if (code == ObjSchDlg::kClearAll) {
        undo.keepSchedule(ws);
        for (SchedEntry& e : ws.sched)
            e = 0;
        refreshScheduleButtons(0);
        saveStateFile();
        return;
    }
    if (code == ObjSchDlg::kClearThis) {
        undo.keepSchedule(ws);
        ws.sched[pos - 1] = 0;
    } else if (code > 0 && code <= ObjSchDlg::kGoToOffset) {
        undo.keepSchedule(ws);
        ws.sched[pos - 1] = code;
    } else if (code > ObjSchDlg::kGoToOffset) {
        // A go-to code such as 1023 stores 23, saves, then opens kind 2, object 3 at once.
        const SchedEntry entry = code - ObjSchDlg::kGoToOffset;
        undo.keepSchedule(ws);
        ws.sched[pos - 1] = entry;
        refreshScheduleButtons(pos);
        saveStateFile();
        openObjectPage(schedKind(entry), schedObjNo(entry));
        return;
    } else {
        return; // no dialog answers with another negative code
    }
    refreshScheduleButtons(pos);
    saveStateFile();
}

void SimPralvex::scheduleChanged() {
    refreshScheduleButtons(0);
    saveStateFile();
}

void SimPralvex::insertScheduleEntry(int pos) {
    if (pos < 1 || pos > kSchedSize) return;
    // With position 15 in use, an insert would push that entry off the end, so the insert is
    // refused with a message and nothing changes.
    if (lastPositionUsed(ws)) {
        const SchedEntry last = ws.sched[kSchedSize - 1];
        QMessageBox box(
            QMessageBox::Warning, QCoreApplication::translate("SimPralvex", "Object Schedule"),
            QCoreApplication::translate(
                "SimPralvex", "Position 15 holds %1: an inserted position would push it "
                              "off the schedule.\nRemove position 15 or move it up first.")
                .arg(QString::fromStdString(objectCode(schedKind(last), schedObjNo(last)))),
            QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // Each schedule change first keeps the schedule for undo, then changes ws, then refreshes and
    // saves through scheduleChanged.
    undo.keepSchedule(ws);
    insertSchedulePosition(ws, pos);
    scheduleChanged();
}

void SimPralvex::removeScheduleEntry(int pos) {
    if (pos < 1 || pos > kSchedSize) return;
    undo.keepSchedule(ws);
    removeSchedulePosition(ws, pos);
    scheduleChanged();
}

void SimPralvex::moveScheduleEntry(int from, int to) {
    // Out-of-range positions and a move onto the same position are ignored, so a drop on its own
    // button changes nothing.
    if (from < 1 || from > kSchedSize || to < 1 || to > kSchedSize || from == to) return;
    undo.keepSchedule(ws);
    moveSchedulePosition(ws, from, to);
    scheduleChanged();
}

std::unique_ptr<QMenu> SimPralvex::scheduleMenu(int pos) {
    auto menu = std::make_unique<QMenu>(this);
    // Each action is named, enabled or disabled, and connected to its handler. The QAction is
    // returned so the caller can set more on it.
    const auto add = [&](const char* name, const char* text, bool enabled, auto action) {
        QAction* act = menu->addAction(QCoreApplication::translate("SimPralvex", text));
        act->setObjectName(QString::fromLatin1(name));
        act->setEnabled(enabled);
        connect(act, &QAction::triggered, this, action);
        return act;
    };
    add("insPosAct", QT_TRANSLATE_NOOP("SimPralvex", "Insert Position"), true,
        [this, pos] { insertScheduleEntry(pos); });
    add("delPosAct", QT_TRANSLATE_NOOP("SimPralvex", "Remove Position"), true,
        [this, pos] { removeScheduleEntry(pos); });
    // Move Up is disabled on position 1, and Move Down on position 15.
    add("upPosAct", QT_TRANSLATE_NOOP("SimPralvex", "Move Up"), pos > 1,
        [this, pos] { moveScheduleEntry(pos, pos - 1); });
    add("downPosAct", QT_TRANSLATE_NOOP("SimPralvex", "Move Down"), pos < kSchedSize,
        [this, pos] { moveScheduleEntry(pos, pos + 1); });
    menu->addSeparator();
    add("undoAct", QT_TRANSLATE_NOOP("SimPralvex", "Undo"), undo.available(), [this] {
        undoLastChange();
    })->setShortcut(QKeySequence::Undo);
    return menu;
}

QString SimPralvex::scheduleDragType() {
    // The schedule buttons accept only drag data of this type.
    return QStringLiteral("application/x-pralvex-schedule-position");
}

int SimPralvex::schedulePositionOf(const QObject* obj) const {
    for (int pos = 1; pos <= kSchedSize; ++pos)
        if (schBtn[pos - 1] == obj) return pos;
    return 0;
}

// A press remembers the position; moving far enough with the button held
// starts a drag, so a plain click still opens the schedule dialog. A drop
// moves the dragged position to the one it lands on.
bool SimPralvex::scheduleButtonEvent(int pos, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Recorded only for the left button, as the origin of a possible drag.
            dragFrom = pos;
            dragStart = mouse->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag starts only on the pressed button, with the left button held, after a move of at
        // least startDragDistance in Manhattan length. With a distance of 10, a move of (6, 3)
        // sums to 9 and stays a click.
        if (dragFrom != pos || !(mouse->buttons() & Qt::LeftButton) ||
            (mouse->position().toPoint() - dragStart).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        // Cleared so that this press starts no second drag.
        dragFrom = 0;
        QPushButton* btn = schBtn[pos - 1];
        auto* drag = new QDrag(btn);
        auto* data = new QMimeData;
        // The payload is the position number as text, such as "7".
        data->setData(scheduleDragType(), QByteArray::number(pos));
        drag->setMimeData(data);
        drag->setPixmap(btn->grab());
        drag->setHotSpot(dragStart);
        // exec blocks until the drag ends; a drop on another schedule button has by then moved the
        // entry.
        drag->exec(Qt::MoveAction);
        // The release ended the drag, not a click: the button must not stay down.
        btn->setDown(false);
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragFrom = 0;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Only schedule positions may be dropped; any other data is refused.
        if (drag->mimeData()->hasFormat(scheduleDragType()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(scheduleDragType())) return false;
        bool ok = false;
        const int from = drop->mimeData()->data(scheduleDragType()).toInt(&ok);
        drop->acceptProposedAction();
        // Data that does not parse as a number is accepted but moves nothing.
        if (ok) moveScheduleEntry(from, pos);
        return true;
    }
    default:
        return false;
    }
}

bool SimPralvex::undoLastChange() {
    if (!undo.available()) return false;
    std::error_code ec;
    std::filesystem::path failed;
    // The restore can write files; on failure, the path it could not write is reported.
    if (!undo.restore(ws, stationSide(), ".", ec, failed)) {
        showWriteError(this, failed, ec);
        return false;
    }
    // Every button is refreshed, since the step undone may have been a schedule change or an
    // object copy.
    refreshScheduleButtons(0);
    // With a page open the state file is written at "Return", as after the
    // copy itself; in the list a schedule change is saved at once.
    if (!curPage) saveStateFile();
    return true;
}

void SimPralvex::on_schBtn01_clicked() {
    // Each schedule button opens the dialog for its own position.
    editScheduleEntry(1);
}
void SimPralvex::on_schBtn02_clicked() {
    editScheduleEntry(2);
}
void SimPralvex::on_schBtn03_clicked() {
    editScheduleEntry(3);
}
void SimPralvex::on_schBtn04_clicked() {
    editScheduleEntry(4);
}
void SimPralvex::on_schBtn05_clicked() {
    editScheduleEntry(5);
}
void SimPralvex::on_schBtn06_clicked() {
    editScheduleEntry(6);
}
void SimPralvex::on_schBtn07_clicked() {
    editScheduleEntry(7);
}
void SimPralvex::on_schBtn08_clicked() {
    editScheduleEntry(8);
}
void SimPralvex::on_schBtn09_clicked() {
    editScheduleEntry(9);
}
void SimPralvex::on_schBtn10_clicked() {
    editScheduleEntry(10);
}
void SimPralvex::on_schBtn11_clicked() {
    editScheduleEntry(11);
}
void SimPralvex::on_schBtn12_clicked() {
    editScheduleEntry(12);
}
void SimPralvex::on_schBtn13_clicked() {
    editScheduleEntry(13);
}
void SimPralvex::on_schBtn14_clicked() {
    editScheduleEntry(14);
}
void SimPralvex::on_schBtn15_clicked() {
    editScheduleEntry(15);
}

// ---------------------------------------------------------------- units, tools, settings

void SimPralvex::showUnit() {
    // The unit button and three labels all show the same unit word.
    const QString unit = ws.isInch() ? QCoreApplication::translate("SimPralvex", "inch")
                                     : QCoreApplication::translate("SimPralvex", "mm");
    ui->unitBtn->setText(unit);
    ui->unitLbl->setText(unit);
    ui->unitLbl2->setText(unit);
    ui->unitLbl3->setText(unit);
}

void SimPralvex::applyUnitChange() {
    pralvex::applyUnitChange(ws);
    showUnit();
}

void SimPralvex::on_unitBtn_clicked() {
    // The operator must confirm; a refusal leaves the unit as it was.
    if (!askYesNo(this, QCoreApplication::translate("SimPralvex", "Unit"),
                  ws.isInch() ? QCoreApplication::translate("SimPralvex", "Imperial to Metric")
                              : QCoreApplication::translate("SimPralvex", "Metric to Imperial"),
                  QCoreApplication::translate(
                      "SimPralvex",
                      "Only the tool table is converted. The values of the objects, the "
                      "material and the point lists keep their numbers and are read in "
                      "the new unit.")))
        return;
    // Any nonzero unit word becomes 0, and 0 becomes 1.
    ws.unitInch = ws.unitInch ? 0 : 1;
    applyUnitChange();
    saveStateFile();
}

void SimPralvex::on_toolBtn_clicked() {
    // The tool dialog is loaded in the current unit; the radii are stored back only on accept.
    toolDlg->loadTools(ws.unitInch, ws.toolRadii);
    if (toolDlg->exec() != QDialog::Accepted) return;
    toolDlg->storeTools(ws.toolRadii);
    saveStateFile();
}

void SimPralvex::on_othrBtn_clicked() {
    // endApp is connected to QApplication::quit in main, so a language change ends the program.
    if (othrDlg->runSettings(ws, this)) emit endApp();
}

void SimPralvex::on_ftpBtn_clicked() {
    ftpDlg->exec();
}

} // namespace pralvex
