// What helps a newcomer around the object list and the schedule: kinds
// named by their tooltips and opened from their pictures, the schedule
// dialog naming the kinds, a schedule rearranged within its fifteen
// positions with one step of undo, and file dialogs that open where the
// operator left them.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

#include "app/filefolders.h"
#include "app/objschdlg.h"
#include "app/simpralvex.h"
#include "app/vocabulary.h"
#include "guitest.h"
#include "model/sidefiles.h"

using namespace pralvex;
using namespace pralvex::test;

namespace {

// Looks a descendant up by object name and stops the whole test run with qFatal when none exists,
// so every caller can use the pointer without a null check; a renamed widget ends the run rather
// than failing one row.
template <class T = QWidget> T* child(const QWidget& w, const QString& name) {
    T* found = w.findChild<T*>(name);
    if (!found) qFatal("no widget %s", qPrintable(name));
    return found;
}

// Schedule buttons carry a two-digit, one-based position in their names: position 3 is "schBtn03"
// and position 15 is "schBtn15".
QPushButton* schButton(const SimPralvex& w, int pos) {
    return child<QPushButton>(w, QString::asprintf("schBtn%02d", pos));
}

// Copies the window's live schedule array into a list so QCOMPARE can check it entry by entry
// against padded(...) lists.
QList<int> scheduleOf(const SimPralvex& w) {
    return QList<int>(std::begin(w.workspace().sched), std::end(w.workspace().sched));
}

// Captions of positions 1 through kSchedSize in order, so index 0 of the result is position 1.
QStringList buttonTexts(const SimPralvex& w) {
    QStringList out;
    for (int pos = 1; pos <= kSchedSize; ++pos)
        out << schButton(w, pos)->text();
    return out;
}

// Saves a state file from a cleared workspace whose schedule begins with `sched`; entries past
// kSchedSize are dropped and the rest keep the cleared values. Tests call it before building
// SimPralvex, which then starts from that schedule. A failing QVERIFY here returns only from this
// helper.
void writeSchedule(const QList<int>& sched) {
    Workspace ws;
    clearWorkspace(ws);
    for (int i = 0; i < sched.size() && i < kSchedSize; ++i)
        ws.sched[i] = sched[i];
    QVERIFY(saveStateFile(ws, "."));
}

// resize grows with zeros or cuts to exactly kSchedSize entries: padded({21, 32}) is 21, 32
// followed by thirteen zeros.
QList<int> padded(QList<int> lead) {
    lead.resize(kSchedSize, 0);
    return lead;
}

// The schedule as saved in the state file.
QList<int> savedSchedule() {
    // Any file whose size is not kWorkspaceBytes yields an empty list, so a comparison with a full
    // schedule fails instead of reading a short buffer.
    const QByteArray bytes = stateFileBytes();
    if (bytes.size() != qsizetype(kWorkspaceBytes)) return {};
    Workspace ws;
    // The state file is read as the raw bytes of a Workspace, the same way the copy test reads it
    // at its end.
    std::memcpy(&ws, bytes.constData(), sizeof ws);
    return QList<int>(std::begin(ws.sched), std::end(ws.sched));
}

// Drops schedule position `from` onto the button of position `to`, as the
// end of a drag does.
bool dropOnto(SimPralvex& w, int from, int to,
              const QString& type = SimPralvex::scheduleDragType()) {
    // The payload is the source position as decimal text under `type`; passing another MIME type
    // checks that the buttons turn foreign drags away.
    QMimeData data;
    data.setData(type, QByteArray::number(from));
    QPushButton* target = schButton(w, to);
    // Both events go to the centre of the target button.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A refused drag-enter means no drop is sent, as in a real drag, and the call reports false.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // True only when the button took the drop as well as the enter.
    return drop.isAccepted();
}

void pressUndo(SimPralvex& w) {
    // Ctrl+Z sent to the main window; undoTakesBackOneStep shows the window and waits for it to be
    // active first so the shortcut is delivered.
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
}

// Closed square of side `size` from (x0, y0): five points, the first marked kPntInit and the last
// back on the first. squareList(0, 0, 40) has its second point at (40, 0) and squareList(5, 5, 10)
// at (15, 5), the 40.0 and 15.0 the copy test reads.
PntList squareList(double x0, double y0, double size) {
    return {cntrPnt(x0, y0, kPntInit), cntrPnt(x0 + size, y0), cntrPnt(x0 + size, y0 + size),
            cntrPnt(x0, y0 + size), cntrPnt(x0, y0)};
}

// A file that cannot be opened gives an empty array.
QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the copy dialog with target number `target` (one of the offered three).
std::function<void(QWidget*)> copyTo(int target) {
    // The handler selects the item whose text is the target number and clicks OK; if no item has
    // that text, findText gives -1 and the box is left with no selection.
    return [target](QWidget* d) {
        auto* sel = child<QComboBox>(*d, "selBox");
        sel->setCurrentIndex(sel->findText(QString::number(target)));
        child<QPushButton>(*d, "okBtn")->click();
    };
}

// The stand-in file chooser: a project in "jobs", a program in "progs".
QString chooseInFolders(bool, const QString& filter) {
    // Picks by filter only: any filter naming *.INS gets jobs/JOB.INS, every other gets
    // progs/PART.CNC, both under the current working directory; the bool argument is ignored.
    return filter.contains(QLatin1String("*.INS"))
               ? QDir::current().filePath(QStringLiteral("jobs/JOB.INS"))
               : QDir::current().filePath(QStringLiteral("progs/PART.CNC"));
}

// The folder the next modal file dialog opens in; the dialog is cancelled.
QString folderOfNextFileDialog(const std::function<void()>& open) {
    // Two markers keep the failures apart: "<no file dialog>" when the modal that came up was not
    // a QFileDialog, "<not answered>" when no modal came up at all.
    QString folder = QStringLiteral("<no file dialog>");
    ModalAnswer answer([&](QWidget* d) {
        if (auto* dlg = qobject_cast<QFileDialog*>(d)) folder = dlg->directory().absolutePath();
        // Every modal is rejected, so the click that opened it returns with nothing imported or
        // exported.
        qobject_cast<QDialog*>(d)->reject();
    });
    open();
    return answer.answered ? folder : QStringLiteral("<not answered>");
}

} // namespace

// Each private slot is one test; Qt Test calls init before and cleanup after every slot, and a
// slot ending in _data supplies the rows of the slot of the same name.
class TestComfortList : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void kindsAreNamedByTooltips_data();
    void kindsAreNamedByTooltips();
    void pictureOpensObjectOne();
    void scheduleDialogNamesKinds();
    void scheduleDialogPositionCodes_data();
    void scheduleDialogPositionCodes();
    void enterInScheduleDialogDoesNotRearrange();
    void rearrangeFromDialog_data();
    void rearrangeFromDialog();
    void insertRefusedWhenLastPositionUsed();
    void contextMenu();
    void dragAndDropMovesPosition();
    void undoTakesBackOneStep();
    void undoClearAll();
    void undoCopyRestoresRecordAndSideFile();
    void openingCopyTargetForgetsUndo();
    void fileDialogsOpenWhereLeft();
    void newTextsAreTranslated_data();
    void newTextsAreTranslated();

  private:
    // Made anew in init and released in cleanup, so every test gets a fresh WorkDir.
    std::unique_ptr<WorkDir> work;
};

void TestComfortList::init() {
    // Any warning matching "No matching signal" fails the running test, which catches a slot whose
    // auto-connect name matches no signal.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    // The C locale keeps number formatting in compared texts independent of the machine.
    QLocale::setDefault(QLocale::c());
    work = std::make_unique<WorkDir>();
    // Shared state the tests read is reset here: the page log, the station's side data, and the
    // page factory, set to stubFactory so opened objects are StubPages, as pictureOpensObjectOne
    // casts them.
    pageLog.clear();
    stationSide() = SideData{};
    SimPralvex::setPageFactory(&stubFactory);
}

void TestComfortList::cleanup() {
    // The factory and chooser are static hooks; clearing them keeps one test's setting out of the
    // next, and the WorkDir goes last.
    SimPralvex::setPageFactory(nullptr);
    SimPralvex::setFileChooser(nullptr);
    work.reset();
}

// ---------------------------------------------------------------- named kinds

void TestComfortList::kindsAreNamedByTooltips_data() {
    QTest::addColumn<QString>("pager");
    QTest::addColumn<QStringList>("names");
    // An empty pager means no click, the page the window opens on. The second row starts with
    // Contour Pocket, which ended the first page.
    QTest::newRow("first page") << ""
                                << QStringList{"Face Milling", "Rect Pocket", "Round Pocket",
                                               "Polygon Pocket", "Contour Pocket"};
    QTest::newRow("second page") << "pgRgtBtn"
                                 << QStringList{"Contour Pocket", "Rect Island", "Round Island",
                                                "Polygon Island", "Contour Island"};
    QTest::newRow("last page") << "endBtn"
                               << QStringList{"Round Side", "Polygon Side", "Contour Side",
                                              "Contour Engraving", "Text Engraving"};
}

// Paging must carry the names along with the letters and pictures.
void TestComfortList::kindsAreNamedByTooltips() {
    QFETCH(QString, pager);
    QFETCH(QStringList, names);
    SimPralvex w;
    // Each of the five slots must give the letter label and the picture the same tooltip.
    if (!pager.isEmpty()) child<QPushButton>(w, pager)->click();
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(child<QLabel>(w, QStringLiteral("objItemLbl%1").arg(i))->toolTip(), names[i - 1]);
        QCOMPARE(child<QLabel>(w, QStringLiteral("objItemFig%1").arg(i))->toolTip(), names[i - 1]);
    }
}

void TestComfortList::pictureOpensObjectOne() {
    Workspace ws;
    clearWorkspace(ws);
    // lastObjNo is zero-based by kind, so index 2 belongs to kind 3, the third slot opened through
    // objItemFig3 below.
    ws.lastObjNo[2] = 4; // Round Pocket was last open as number 4
    QVERIFY(saveStateFile(ws, "."));
    SimPralvex w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Only a left click opens; another button does nothing.
    QTest::mouseClick(child<QLabel>(w, "objItemFig3"), Qt::RightButton);
    // No page is open after the right click.
    QCOMPARE(w.currentPage(), nullptr);

    QTest::mouseClick(child<QLabel>(w, "objItemFig3"), Qt::LeftButton);
    // The left click opens kind 3 object 1 although 4 was stored, and stores 1 back into
    // lastObjNo[2]; one "build0" call in the log shows a single page built, and majorStack
    // switches to index 1.
    auto* page = dynamic_cast<StubPage*>(w.currentPage());
    QVERIFY(page);
    QCOMPARE(page->kind, 3);
    QCOMPARE(page->objNo, 1);
    QCOMPARE(w.workspace().lastObjNo[2], 1);
    QCOMPARE(pageLog.calls, (QStringList{"build0"}));
    QCOMPARE(child<QStackedWidget>(w, "majorStack")->currentIndex(), 1);
    child<QPushButton>(w, "retBtn")->click();
    // Back on the list, the Round Pocket combo shows index 0, that is object 1.
    QCOMPARE(child<QComboBox>(w, "objItemIdx3")->currentIndex(), 0);

    // After paging the pictures open the kinds they now show.
    child<QPushButton>(w, "endBtn")->click();
    QTest::mouseClick(child<QLabel>(w, "objItemFig5"), Qt::LeftButton);
    QCOMPARE(w.currentKind(), kTextEngraving);
    QCOMPARE(w.workspace().lastObjNo[24], 1);
}

void TestComfortList::scheduleDialogNamesKinds() {
    ObjSchDlg dlg;
    // Code 22 shows letter B at position 3, and the label beside the box gives the kind's name,
    // Rect Pocket.
    dlg.prepareSchedule(3, 22);
    auto* sel1 = child<QComboBox>(dlg, "selBox1");
    auto* name = child<QLabel>(dlg, "kindNameLbl");
    QCOMPARE(sel1->currentText(), QStringLiteral("B")); // the box itself still shows the letter
    QCOMPARE(name->text(), QStringLiteral("Rect Pocket"));

    // The delegate draws row 0 as "N/A" and row n as the letter 64 + n, two spaces and the name:
    // row 1 "A  Face Milling", row 25 "Y  Text Engraving".
    auto* delegate = qobject_cast<KindItemDelegate*>(sel1->itemDelegate());
    QVERIFY(delegate);
    const auto shown = [&](int row) { return delegate->shownText(sel1->model()->index(row, 0)); };
    QCOMPARE(shown(0), QStringLiteral("N/A"));
    QCOMPARE(shown(1), QStringLiteral("A  Face Milling"));
    QCOMPARE(shown(14), QStringLiteral("N  Irregular Drilling"));
    QCOMPARE(shown(25), QStringLiteral("Y  Text Engraving"));
    // The list is wide enough for the longest name.
    QVERIFY(sel1->view()->minimumWidth() >=
            QFontMetrics(sel1->view()->font()).horizontalAdvance(shown(14)));

    sel1->setCurrentIndex(25);
    QCOMPARE(name->text(), QStringLiteral("Text Engraving"));
    // Choosing row 0 empties the name label.
    sel1->setCurrentIndex(0);
    QCOMPARE(name->text(), QString());
    dlg.prepareSchedule(4, 131); // reused: the name follows the new code
    QCOMPARE(name->text(), QStringLiteral("Circular Drilling"));
}

void TestComfortList::scheduleDialogPositionCodes_data() {
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // Each position button ends exec with its own result code; up at position 1 and down at
    // position 15 would leave the schedule and are disabled, marked by result 0.
    QTest::newRow("insert") << 4 << "insBtn" << int(ObjSchDlg::kInsertHere);
    QTest::newRow("remove") << 4 << "delBtn" << int(ObjSchDlg::kRemoveHere);
    QTest::newRow("up") << 4 << "upBtn" << int(ObjSchDlg::kMoveUp);
    QTest::newRow("down") << 4 << "downBtn" << int(ObjSchDlg::kMoveDown);
    QTest::newRow("up from 1 is off") << 1 << "upBtn" << 0;
    QTest::newRow("down from 15 is off") << 15 << "downBtn" << 0;
}

void TestComfortList::scheduleDialogPositionCodes() {
    QFETCH(int, pos);
    QFETCH(QString, button);
    QFETCH(int, result);
    ObjSchDlg dlg;
    // Position 15 first enables up and disables down; preparing position `pos` afterwards must set
    // both again.
    dlg.prepareSchedule(15, 0); // reused: the earlier position must not decide what is enabled
    dlg.prepareSchedule(pos, 33);
    auto* btn = child<QPushButton>(dlg, button);
    // A button is enabled exactly when a result code is expected from it.
    QCOMPARE(btn->isEnabled(), result != 0);
    if (result == 0) return;
    // Inside exec the handler clicks the same button, and exec must return that button's code.
    ModalAnswer answer([&](QWidget* d) { child<QPushButton>(*d, button)->click(); });
    QCOMPARE(dlg.exec(), result);
    QVERIFY(answer.answered);
}

// Return in the dialog answers as before the position buttons existed: a
// stray key must not shift the schedule.
void TestComfortList::enterInScheduleDialogDoesNotRearrange() {
    ObjSchDlg dlg;
    dlg.prepareSchedule(5, 33);
    // Records whether any position button is the dialog's default before Return is pressed.
    bool anyDefault = false;
    ModalAnswer answer([&](QWidget* d) {
        for (const char* name : {"insBtn", "delBtn", "upBtn", "downBtn"})
            anyDefault = anyDefault || child<QPushButton>(*d, name)->isDefault();
        QTest::keyClick(d, Qt::Key_Return);
    });
    const int result = dlg.exec();
    QVERIFY(answer.answered);
    QVERIFY(!anyDefault);
    // Return must end with 33, the code given to prepareSchedule, or with 1033; the message shows
    // any other value.
    QVERIFY2(result == 33 || result == 1033, qPrintable(QString::number(result)));
}

// ---------------------------------------------------------------- rearranging

void TestComfortList::rearrangeFromDialog_data() {
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("expected");
    // Starting schedule: B-1 C-2 (empty) D-3 … Y-4 at 15 only where a row says so.
    QTest::newRow("insert at 2") << 2 << "insBtn" << padded({21, 0, 32, 0, 43});
    QTest::newRow("remove 1") << 1 << "delBtn" << padded({32, 0, 43});
    QTest::newRow("remove the gap") << 3 << "delBtn" << padded({21, 32, 43});
    QTest::newRow("move 4 up") << 4 << "upBtn" << padded({21, 32, 43, 0});
    QTest::newRow("move 1 down") << 1 << "downBtn" << padded({32, 21, 0, 43});
}

void TestComfortList::rearrangeFromDialog() {
    QFETCH(int, pos);
    QFETCH(QString, button);
    QFETCH(QList<int>, expected);
    writeSchedule(padded({21, 32, 0, 43}));
    SimPralvex w;
    // The window has read the state file; removing it lets savedSchedule prove the change was
    // written again.
    QFile::remove(kStateFileName);
    ModalAnswer answer([&](QWidget* d) { child<QPushButton>(*d, button)->click(); });
    schButton(w, pos)->click();
    QVERIFY(answer.answered);
    QCOMPARE(scheduleOf(w), expected);
    for (int p = 1; p <= kSchedSize; ++p) {
        const int code = expected[p - 1];
        // A code shows as letter 64 + code / 10 and digit code % 10: 43 gives 'D' and 3, "D-3"; 0
        // shows "0".
        QCOMPARE(schButton(w, p)->text(),
                 code ? QString::asprintf("%c-%d", 64 + code / 10, code % 10) : "0");
    }
    QCOMPARE(savedSchedule(), expected); // saved at once, as any schedule change
    QVERIFY(w.canUndo());
}

void TestComfortList::insertRefusedWhenLastPositionUsed() {
    // 254 at position 15 shows as "Y-4": 64 + 25 is 'Y', the digit 4.
    const QList<int> full = padded({21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254});
    writeSchedule(full);
    SimPralvex w;
    QFile::remove(kStateFileName);
    QString title, text;
    // The handlers answer modals in order: first the schedule dialog, where insert is chosen, then
    // the refusal box, whose title and text are kept.
    ModalAnswer answer({[](QWidget* d) { child<QPushButton>(*d, "insBtn")->click(); },
                        [&](QWidget* d) {
                            auto* box = qobject_cast<QMessageBox*>(d);
                            QVERIFY(box);
                            title = box->windowTitle();
                            text = box->text();
                            box->button(QMessageBox::Ok)->click();
                        }});
    schButton(w, 1)->click();
    QVERIFY(answer.answered);
    QCOMPARE(title, QStringLiteral("Object Schedule"));
    QCOMPARE(text,
             QStringLiteral("Position 15 holds Y-4: an inserted position would push it off the "
                            "schedule.\nRemove position 15 or move it up first."));
    // A refused insert leaves the schedule, writes no state file and leaves nothing to undo.
    QCOMPARE(scheduleOf(w), full);
    QVERIFY(!QFile::exists(kStateFileName));
    QVERIFY(!w.canUndo());
}

void TestComfortList::contextMenu() {
    writeSchedule(padded({21, 32, 43}));
    SimPralvex w;
    // Looks up a menu action by object name and stops the run like child() when it is missing.
    const auto action = [](QMenu* menu, const char* name) {
        auto* act = menu->findChild<QAction*>(QString::fromLatin1(name));
        if (!act) qFatal("no action %s", name);
        return act;
    };
    // scheduleMenu hands over an owned menu; a temporary one used with trigger() is deleted at the
    // end of that statement, after the action has run.
    std::unique_ptr<QMenu> first = w.scheduleMenu(1);
    QStringList texts;
    // Separators are skipped, so only the five action texts are compared, in menu order.
    for (QAction* a : first->actions())
        if (!a->isSeparator()) texts << a->text();
    QCOMPARE(texts,
             (QStringList{"Insert Position", "Remove Position", "Move Up", "Move Down", "Undo"}));
    // At position 1 up is off, down is on, and undo is off because nothing has changed yet.
    QVERIFY(!action(first.get(), "upPosAct")->isEnabled());
    QVERIFY(action(first.get(), "downPosAct")->isEnabled());
    QVERIFY(!action(first.get(), "undoAct")->isEnabled());
    QVERIFY(!action(w.scheduleMenu(15).get(), "downPosAct")->isEnabled());

    // 3 up gives 21, 43, 32; insert at 1 gives 0, 21, 43, 32; removing 4 gives 0, 21, 43, each
    // written to the state file at once.
    action(w.scheduleMenu(3).get(), "upPosAct")->trigger();
    QCOMPARE(scheduleOf(w), padded({21, 43, 32}));
    QCOMPARE(buttonTexts(w).mid(0, 3), (QStringList{"B-1", "D-3", "C-2"}));
    action(w.scheduleMenu(1).get(), "insPosAct")->trigger();
    QCOMPARE(scheduleOf(w), padded({0, 21, 43, 32}));
    action(w.scheduleMenu(4).get(), "delPosAct")->trigger();
    QCOMPARE(scheduleOf(w), padded({0, 21, 43}));
    QCOMPARE(savedSchedule(), padded({0, 21, 43}));

    // The menu's undo takes back the last of them only.
    std::unique_ptr<QMenu> menu = w.scheduleMenu(2);
    QVERIFY(action(menu.get(), "undoAct")->isEnabled());
    action(menu.get(), "undoAct")->trigger();
    QCOMPARE(scheduleOf(w), padded({0, 21, 43, 32}));
    QVERIFY(!action(w.scheduleMenu(2).get(), "undoAct")->isEnabled());
}

void TestComfortList::dragAndDropMovesPosition() {
    writeSchedule(padded({21, 32, 43, 54}));
    SimPralvex w;
    QFile::remove(kStateFileName);
    // Something else dropped on a position is refused and changes nothing.
    QVERIFY(!dropOnto(w, 1, 3, QStringLiteral("text/plain")));
    QCOMPARE(scheduleOf(w), padded({21, 32, 43, 54}));
    QVERIFY(!QFile::exists(kStateFileName));
    // Dropped back where it came from: no change, nothing to undo.
    QVERIFY(dropOnto(w, 2, 2));
    QVERIFY(!w.canUndo());

    // Moving, not swapping: 21 leaves position 1, the next three move up, and 21 lands at 4: 32,
    // 43, 54, 21.
    QVERIFY(dropOnto(w, 1, 4));
    QCOMPARE(scheduleOf(w), padded({32, 43, 54, 21}));
    QCOMPARE(buttonTexts(w).mid(0, 4), (QStringList{"C-2", "D-3", "E-4", "B-1"}));
    QCOMPARE(savedSchedule(), padded({32, 43, 54, 21}));
    // From 4 onto 10: the empty positions 5 to 10 move up one and 21 lands at 10.
    QVERIFY(dropOnto(w, 4, 10)); // onto an empty position further on
    QCOMPARE(scheduleOf(w), padded({32, 43, 54, 0, 0, 0, 0, 0, 0, 21}));
}

void TestComfortList::undoTakesBackOneStep() {
    writeSchedule(padded({21, 32, 43}));
    SimPralvex w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Ctrl+Z before any change leaves 21, 32, 43 as they are.
    pressUndo(w); // nothing to undo yet
    QCOMPARE(scheduleOf(w), padded({21, 32, 43}));

    // Moving 1 to 3 gives 32, 43, 21; inserting at 1 then gives 0, 32, 43, 21.
    w.moveScheduleEntry(1, 3);
    w.insertScheduleEntry(1);
    QCOMPARE(scheduleOf(w), padded({0, 32, 43, 21}));
    // Undo takes back only the insert; the buttons and the state file follow it.
    pressUndo(w);
    QCOMPARE(scheduleOf(w), padded({32, 43, 21}));
    QCOMPARE(buttonTexts(w).mid(0, 4), (QStringList{"C-2", "D-3", "B-1", "0"}));
    QCOMPARE(savedSchedule(), padded({32, 43, 21}));
    pressUndo(w); // one step only
    QCOMPARE(scheduleOf(w), padded({32, 43, 21}));
}

void TestComfortList::undoClearAll() {
    // The schedule dialog from position 5 sets selBox1 to index 0 and selBox2 to index 1, then a
    // yes to the question clears every position.
    writeSchedule(padded({21, 32, 43, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254}));
    SimPralvex w;
    QuestionSeen seen;
    ModalAnswer answer({[](QWidget* d) {
                            child<QComboBox>(*d, "selBox1")->setCurrentIndex(0);
                            child<QComboBox>(*d, "selBox2")->setCurrentIndex(1); // ALL
                            child<QPushButton>(*d, "okBtn")->click();
                        },
                        answerQuestion(true, seen)});
    schButton(w, 5)->click();
    QVERIFY(answer.answered);
    QCOMPARE(scheduleOf(w), QList<int>(kSchedSize, 0));
    // undoLastChange reports true and brings back all fifteen positions, Y-4 at 15 included, and
    // the state file matches.
    QVERIFY(w.undoLastChange());
    QCOMPARE(scheduleOf(w), padded({21, 32, 43, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254}));
    QCOMPARE(schButton(w, 15)->text(), QStringLiteral("Y-4"));
    QCOMPARE(savedSchedule(), scheduleOf(w));
}

// A copy over Contour Pocket 4 replaces its record, its point list and its
// side file; the undo puts all three back.
void TestComfortList::undoCopyRestoresRecordAndSideFile() {
    SimPralvex::setPageFactory(nullptr); // the real page writes the side file
    SideData& side = stationSide();
    // Two different squares, so the target's list, file and second point (40 against 15) show
    // which one it holds.
    side.list(kContourPocket, 2) = squareList(0, 0, 40);
    side.list(kContourPocket, 4) = squareList(5, 5, 10);
    QVERIFY(saveCntrFile("CP2", side.list(kContourPocket, 2)));
    QVERIFY(saveCntrFile("CP4", side.list(kContourPocket, 4)));
    const QByteArray oldFile = fileBytes("CP4.CNTR");
    {
        // cp is indexed from 0, so cp[1] is Contour Pocket 2, the source, and cp[3] is 4, the
        // target.
        Workspace ws;
        clearWorkspace(ws);
        ws.cp[1].CenterX = 3.25;
        ws.cp[3].CenterX = -1;
        ws.cp[3].Depth = 2;
        QVERIFY(saveStateFile(ws, "."));
    }
    SimPralvex w;
    // The target record as it was, compared byte for byte after the undo.
    const CPRec oldRecord = w.workspace().cp[3];
    // Emitting activated with index 1 opens Contour Pocket 2, as picking it in the combo would.
    emit child<QComboBox>(w, "objItemIdx5")->activated(1); // Contour Pocket 2
    QCOMPARE(w.currentKind(), int(kContourPocket));
    QuestionSeen seen;
    // The copy dialog takes target 4, then the following question is answered yes.
    ModalAnswer answer({copyTo(4), answerQuestion(true, seen)});
    child<QPushButton>(w, "cpyBtn")->click();
    QVERIFY(answer.answered);
    // The target now holds the source's CenterX, its side file's bytes and its five points.
    QCOMPARE(w.workspace().cp[3].CenterX, 3.25);
    QCOMPARE(fileBytes("CP4.CNTR"), fileBytes("CP2.CNTR"));
    QCOMPARE(side.list(kContourPocket, 4).size(), std::size_t(5));
    QCOMPARE(side.list(kContourPocket, 4)[1].posX, 40.0);

    QVERIFY(w.canUndo());
    QVERIFY(w.undoLastChange());
    // memcmp shows the whole target record is back, not only the fields set above.
    QCOMPARE(std::memcmp(&w.workspace().cp[3], &oldRecord, sizeof oldRecord), 0);
    QCOMPARE(fileBytes("CP4.CNTR"), oldFile);
    QCOMPARE(side.list(kContourPocket, 4)[1].posX, 15.0);
    QCOMPARE(w.workspace().cp[1].CenterX, 3.25);    // the source keeps what it holds
    QCOMPARE(w.currentKind(), int(kContourPocket)); // still on the source's page
    // After leaving the page the state file holds the target's old CenterX, -1.
    child<QPushButton>(w, "retBtn")->click();
    Workspace saved;
    QCOMPARE(stateFileBytes().size(), qsizetype(kWorkspaceBytes));
    std::memcpy(&saved, stateFileBytes().constData(), sizeof saved);
    QCOMPARE(saved.cp[3].CenterX, -1.0);
}

// Opening the copy's target edits its record in place; an undo of the copy
// afterwards would throw those edits away, so there is none.
void TestComfortList::openingCopyTargetForgetsUndo() {
    SimPralvex w;
    // Index 0 of the second combo opens Rect Pocket 1, the source of the copy.
    emit child<QComboBox>(w, "objItemIdx2")->activated(0); // Rect Pocket 1
    ModalAnswer answer(copyTo(2));
    child<QPushButton>(w, "cpyBtn")->click();
    QVERIFY(answer.answered);
    QVERIFY(w.canUndo());
    child<QPushButton>(w, "retBtn")->click();
    emit child<QComboBox>(w, "objItemIdx2")->activated(2); // another object: the step stays
    child<QPushButton>(w, "retBtn")->click();
    QVERIFY(w.canUndo());
    // Index 1 is Rect Pocket 2, the copy's target; opening it drops the undo step.
    emit child<QComboBox>(w, "objItemIdx2")->activated(1); // the target itself
    QVERIFY(!w.canUndo());
}

// ---------------------------------------------------------------- folders

void TestComfortList::fileDialogsOpenWhereLeft() {
    // Both folders sit in the working directory; absolute paths are kept for comparison.
    QVERIFY(QDir().mkdir(QStringLiteral("jobs")));
    QVERIFY(QDir().mkdir(QStringLiteral("progs")));
    const QString jobs = QDir::current().absoluteFilePath(QStringLiteral("jobs"));
    const QString progs = QDir::current().absoluteFilePath(QStringLiteral("progs"));
    SimPralvex w;
    // Before any choice both kinds open in the working directory.
    QCOMPARE(lastFolder(FileFolder::Projects), QString());
    QCOMPARE(folderOfNextFileDialog([&] { child<QPushButton>(w, "impInsBtn")->click(); }),
             QDir::current().absolutePath());

    // With chooseInFolders the export writes jobs/JOB.INS and stores jobs for projects only.
    SimPralvex::setFileChooser(&chooseInFolders);
    child<QPushButton>(w, "expInsBtn")->click();
    QVERIFY(QFile::exists(QStringLiteral("jobs/JOB.INS")));
    QCOMPARE(lastFolder(FileFolder::Projects), jobs);
    QCOMPARE(lastFolder(FileFolder::Programs), QString()); // each kind of file keeps its own
    // The program export from Face Milling's page lands in progs, which becomes the Programs
    // folder.
    pageLog.program = QStringList{"%", "M30"};
    emit child<QComboBox>(w, "objItemIdx1")->activated(0);
    child<QPushButton>(w, "objExpCncBtn")->click();
    QVERIFY(QFile::exists(QStringLiteral("progs/PART.CNC")));
    QCOMPARE(lastFolder(FileFolder::Programs), progs);
    // Kept in the station's settings, so a restart finds them too.
    QCOMPARE(
        QSettings(stationSettingsFile(), QSettings::IniFormat).value("Folders/Programs").toString(),
        progs);

    // Without the chooser the real QFileDialog opens, each kind in the folder stored for it;
    // import and export of projects both use jobs.
    SimPralvex::setFileChooser(nullptr);
    QCOMPARE(folderOfNextFileDialog([&] { child<QPushButton>(w, "objExpCncBtn")->click(); }),
             progs);
    child<QPushButton>(w, "retBtn")->click();
    QCOMPARE(folderOfNextFileDialog([&] { child<QPushButton>(w, "impInsBtn")->click(); }), jobs);
    QCOMPARE(folderOfNextFileDialog([&] { child<QPushButton>(w, "expInsBtn")->click(); }), jobs);

    // A folder that is gone is not offered: the dialog opens in the working directory.
    QVERIFY(QDir(jobs).removeRecursively());
    QCOMPARE(lastFolder(FileFolder::Projects), QString());
    QCOMPARE(folderOfNextFileDialog([&] { child<QPushButton>(w, "impInsBtn")->click(); }),
             QDir::current().absolutePath());
}

// ---------------------------------------------------------------- translation

void TestComfortList::newTextsAreTranslated_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    // Rows are named by their source text and grouped by the context each text is looked up in.
    for (const char* s :
         {"Insert", "Remove", "Move Up", "Move Down",
          "An empty position here; the following positions move down",
          "Remove this position; the following positions move up",
          "Swap this position with the one before it", "Swap this position with the one after it"})
        QTest::newRow(s) << "ObjSchDlg" << s;
    for (const char* s :
         {"Insert Position", "Remove Position", "Move Up", "Move Down", "Undo",
          "Position 15 holds %1: an inserted position would push it off the schedule.\n"
          "Remove position 15 or move it up first."})
        QTest::newRow(s) << "SimPralvex" << s;
}

void TestComfortList::newTextsAreTranslated() {
    QFETCH(QString, context);
    QFETCH(QString, source);
    QTranslator translator;
    // The compiled translation is loaded from the directory named by PRALVEX_LANGUAGE_DIR, fixed
    // at build time.
    QVERIFY(translator.load(QStringLiteral(PRALVEX_LANGUAGE_DIR "/SIM_PRALVEX.qm")));
    // An empty result means the text is missing and a result equal to the source means it is
    // untranslated; either fails and names context and source.
    const QString text =
        translator.translate(context.toLatin1().constData(), source.toUtf8().constData());
    QVERIFY2(!text.isEmpty() && text != source, qPrintable(context + ": " + source));
    // The object code and the line break stay in the translation.
    if (source.contains(QLatin1String("%1"))) {
        QVERIFY(text.contains(QLatin1String("%1")));
        QVERIFY(text.contains(QLatin1Char('\n')));
    }
}

// QTEST_MAIN builds the application object and runs every private slot of TestComfortList.
QTEST_MAIN(TestComfortList)
#include "tst_comfortlist.moc"
