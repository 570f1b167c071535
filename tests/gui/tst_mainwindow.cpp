// The main window: start-up state, object list paging, the schedule buttons
// with the schedule dialog's codes, the unit switch, "Return" and closing the
// window, and the Escape filter.

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

#include <cstring>

#include "app/copydlg.h"
#include "app/ftpdlg.h"
#include "app/objschdlg.h"
#include "app/othersdlg.h"
#include "app/simpralvex.h"
#include "app/tooltabledlg.h"
#include "guitest.h"

using namespace pralvex;
using namespace pralvex::test;

namespace {

// Looks a widget up by object name and casts it to T. A missing name stops the whole test run
// through qFatal, naming the widget, so later calls never get a null pointer.
template <class T = QWidget> T* child(const QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no widget %s", name);
    return found;
}

// Joins the texts of the five list labels objItemLbl1 to objItemLbl5. The start window shows kinds
// 1 to 5, so it yields "ABCDE"; after one right page it yields "EFGHI".
QString letters(const SimPralvex& w) {
    QString s;
    for (int i = 1; i <= 5; ++i)
        s += child<QLabel>(w, qPrintable(QStringLiteral("objItemLbl%1").arg(i)))->text();
    return s;
}

// Schedule buttons are named with a two-digit position: position 1 gives "schBtn01" and position
// 15 gives "schBtn15".
QPushButton* schButton(const SimPralvex& w, int pos) {
    return child<QPushButton>(w, qPrintable(QString::asprintf("schBtn%02d", pos)));
}

// Index 0 of majorStack is the object list; the tests expect 1 while an object or the material
// view is open.
int majorPage(const SimPralvex& w) {
    return child<QStackedWidget>(w, "majorStack")->currentIndex();
}
// barStack shows 0 with the list, 1 with an object view, 2 with the material view and 3 while a
// simulation runs.
int barPage(const SimPralvex& w) {
    return child<QStackedWidget>(w, "barStack")->currentIndex();
}

// QVERIFY returns only from this helper, so a failed save is recorded but the calling test carries
// on.
void writeState(const Workspace& ws) {
    QVERIFY(saveStateFile(ws, "."));
}

// Answers the schedule dialog with kind index k, object index i and a button.
void answerSchedule(QWidget* dlg, int k, int i, const char* button) {
    // Neither lookup is checked, so a renamed combo box or button makes the dialog callback
    // dereference null.
    auto* sel1 = dlg->findChild<QComboBox*>("selBox1");
    auto* sel2 = dlg->findChild<QComboBox*>("selBox2");
    // In the dialog, kind index 0 is the N/A choice and index k is the kind with letter 64+k. The
    // object index is one less than the object number, so k=2 and i=1 give code 22, shown as
    // "B-2".
    sel1->setCurrentIndex(k);
    sel2->setCurrentIndex(i);
    dlg->findChild<QPushButton*>(button)->click();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test function and each data row, so every row starts with a fresh WorkDir,
    // an empty pageLog and the stub page factory.
    void init();
    void cleanup();

    void startsWithoutStateFile();
    void startsFromInchStateFile();
    void paging_data();
    void paging();
    void scheduleDialogResults_data();
    void scheduleDialogResults();
    void scheduleGoToOpensTheObject();
    void scheduleCancelSavesNothing();
    void returnSavesWithoutPage();
    void unitSwitch_data();
    void unitSwitch();
    void escapeIsSwallowed();
    void kindWithoutPageStaysInList();
    void objectViewRoundTrip();
    void materialView();
    void shapeAndEscape_data();
    void shapeAndEscape();
    void copyToOtherObject();
    void clearAllOnEmptyScheduleAsksNothing();
    void closingStoresOpenPage();
    void closingFromListSavesUnsavedWork();

  private:
    // Owned per test: init makes it and cleanup resets it, so no state file written by one test is
    // seen by the next.
    std::unique_ptr<WorkDir> work;
};

void TestMainWindow::init() {
    // Any Qt warning that contains "No matching signal" turns into a test failure, so a slot name
    // that matches no signal is caught.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    // Pins the C locale so the numbers and texts the tests compare do not depend on the machine's
    // locale.
    QLocale::setDefault(QLocale::c());
    work = std::make_unique<WorkDir>();
    pageLog.clear();
    SimPralvex::setPageFactory(&stubFactory);
}

void TestMainWindow::cleanup() {
    // Clears the factory so that no later window picks up the stub, including a custom factory set
    // by a test such as kindWithoutPageStaysInList.
    SimPralvex::setPageFactory(nullptr);
    work.reset();
}

void TestMainWindow::startsWithoutStateFile() {
    SimPralvex w;
    // The constructor registers the window in the global theMainWindow.
    QCOMPARE(theMainWindow, &w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Pralvex"));
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(letters(w), QStringLiteral("ABCDE"));
    QCOMPARE(w.firstKindShown(), 1);
    // With no state file, no kind has a last object, so every combo box shows index -1, yet each
    // item still has its picture.
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(
            child<QComboBox>(w, qPrintable(QStringLiteral("objItemIdx%1").arg(i)))->currentIndex(),
            -1);
        QVERIFY(!child<QLabel>(w, qPrintable(QStringLiteral("objItemFig%1").arg(i)))
                     ->pixmap()
                     .isNull());
    }
    for (int pos = 1; pos <= 15; ++pos)
        QCOMPARE(schButton(w, pos)->text(), QStringLiteral("0"));
    // unitBtn is a button and the other three are labels. The loop tries the button lookup first
    // and falls back to child<QLabel>, which aborts if neither type exists.
    for (const char* name : {"unitBtn", "unitLbl", "unitLbl2", "unitLbl3"}) {
        auto* asButton = w.findChild<QPushButton*>(name);
        QCOMPARE(asButton ? asButton->text() : child<QLabel>(w, name)->text(),
                 QStringLiteral("mm"));
    }
    QCOMPARE(child<QGroupBox>(w, "objBox")->title(), QStringLiteral("Objects"));
    QCOMPARE(child<QPushButton>(w, "mtrlBtn")->text(), QStringLiteral("Material"));
    QCOMPARE(majorPage(w), 0);
    QCOMPARE(barPage(w), 0);
    QCOMPARE(w.currentPage(), nullptr);
    QCOMPARE(w.currentKind(), 0);
    QCOMPARE(w.toolDialog()->windowTitle(), QStringLiteral("ToolTable"));
    QCOMPARE(w.othersDialog()->windowTitle(), QStringLiteral("Others"));
    QCOMPARE(w.scheduleDialog()->windowTitle(), QStringLiteral("ObjSchedule"));
    QCOMPARE(w.copyDialog()->windowTitle(), QStringLiteral("Copy"));
    QCOMPARE(w.ftpDialog()->windowTitle(), QStringLiteral("ConnectToFTP"));
    // Only position 1 is checked for this colour in its style sheet.
    QVERIFY(w.findChild<QPushButton*>("schBtn01")->styleSheet().contains("rgb(0, 0, 127)"));
    // Start-up reads; it never writes.
    QVERIFY(!QFile::exists(kStateFileName));
}

void TestMainWindow::startsFromInchStateFile() {
    Workspace ws;
    clearWorkspace(ws);
    ws.unitInch = 1;
    // Schedule codes are kind×10 + object number, as the button text check in
    // scheduleDialogResults spells out: 23 shows "B-3", 251 shows "Y-1" (64+25 is 'Y') and 34
    // shows "C-4".
    ws.sched[0] = 23;
    ws.sched[4] = 251;
    ws.sched[14] = 34;
    // lastObjNo is indexed by kind minus one and holds an object number, so kind 2 remembering
    // object 3 puts objItemIdx2 at index 2.
    ws.lastObjNo[1] = 3;
    ws.lastObjNo[4] = 9; // no such object: the box shows no selection
    // Tool 3's raw value 5000 is expected to read back as 0.5 through toolRadius.
    ws.toolRadii[2] = 5000;
    writeState(ws);

    SimPralvex w;
    QCOMPARE(child<QPushButton>(w, "unitBtn")->text(), QStringLiteral("inch"));
    for (const char* name : {"unitLbl", "unitLbl2", "unitLbl3"})
        QCOMPARE(child<QLabel>(w, name)->text(), QStringLiteral("inch"));
    QCOMPARE(schButton(w, 1)->text(), QStringLiteral("B-3"));
    QCOMPARE(schButton(w, 5)->text(), QStringLiteral("Y-1"));
    QCOMPARE(schButton(w, 15)->text(), QStringLiteral("C-4"));
    QCOMPARE(schButton(w, 2)->text(), QStringLiteral("0"));
    QCOMPARE(child<QComboBox>(w, "objItemIdx2")->currentIndex(), 2);
    QCOMPARE(child<QComboBox>(w, "objItemIdx5")->currentIndex(), -1);
    QCOMPARE(w.toolRadius(3), 0.5);
    QVERIFY(w.isInch());
}

// Each page step moves the first kind by 4, so the last kind of one page is the first of the next:
// 1, 5, 9, 13, 17, 21. Kind 21 is the highest first kind because 21 to 25 (U to Y) is the last
// full page. A sixth right click or "end" therefore stays at 21.
void TestMainWindow::paging_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("shown");
    QTest::newRow("start") << QStringList{} << 1 << "ABCDE";
    QTest::newRow("right once") << QStringList{"pgRgtBtn"} << 5 << "EFGHI";
    QTest::newRow("right four times") << QStringList(4, "pgRgtBtn") << 17 << "QRSTU";
    QTest::newRow("right five times") << QStringList(5, "pgRgtBtn") << 21 << "UVWXY";
    QTest::newRow("right clamps at 21") << QStringList(6, "pgRgtBtn") << 21 << "UVWXY";
    QTest::newRow("end") << QStringList{"endBtn"} << 21 << "UVWXY";
    // Left also steps by 4: from 21 it goes to 17. From 1 it cannot go lower, as the next row
    // shows.
    QTest::newRow("end then left") << QStringList{"endBtn", "pgLftBtn"} << 17 << "QRSTU";
    QTest::newRow("left clamps at 1") << QStringList{"pgLftBtn"} << 1 << "ABCDE";
    QTest::newRow("right then left from 3rd page")
        << QStringList{"pgRgtBtn", "pgRgtBtn", "pgLftBtn"} << 5 << "EFGHI";
    QTest::newRow("end then home") << QStringList{"endBtn", "homeBtn"} << 1 << "ABCDE";
}

void TestMainWindow::paging() {
    QFETCH(QStringList, clicks);
    QFETCH(int, first);
    QFETCH(QString, shown);
    Workspace ws;
    clearWorkspace(ws);
    // Kinds 5, 10, 15, 20 and 25 get 0 and so show no selection. Kind 7 gets 2 and shows index 1.
    for (int k = 1; k <= 25; ++k)
        ws.lastObjNo[k - 1] = (k % 5); // 0 means none yet
    writeState(ws);

    SimPralvex w;
    for (const QString& name : clicks)
        child<QPushButton>(w, qPrintable(name))->click();
    QCOMPARE(w.firstKindShown(), first);
    QCOMPARE(letters(w), shown);
    for (int i = 0; i < 5; ++i) {
        const int kind = first + i;
        // Mirrors the value written above: kind 17 has object 2, so its box must show index 1.
        const int objNo = kind % 5;
        QCOMPARE(child<QComboBox>(w, qPrintable(QStringLiteral("objItemIdx%1").arg(i + 1)))
                     ->currentIndex(),
                 objNo == 0 ? -1 : objNo - 1);
        // Each picture is the kind's own: compare with the resource image.
        const QImage expected(QString::asprintf(":/img/PRALVEX/I%02d.png", kind));
        QVERIFY(!expected.isNull());
        QCOMPARE(child<QLabel>(w, qPrintable(QStringLiteral("objItemFig%1").arg(i + 1)))
                     ->pixmap()
                     .toImage(),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
    // Paging never writes the state file.
    QVERIFY(!QFile::exists(kStateFileName) || stateFileBytes() == bytesOf(ws));
}

void TestMainWindow::scheduleDialogResults_data() {
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<int>("objIndex");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("expected"); // all 15 positions afterwards
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<int>("question"); // 0 none, 1 answered Yes, 2 answered No

    // Starting schedule: 21 at 1, 52 at 2, 251 at 15.
    QTest::newRow("assign B-2 at 3")
        << 3 << 2 << 1 << "okBtn" << QList<int>{21, 52, 22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 251}
        << "B-2" << 0;
    // Kind index 25 with object index 3 gives code 254, which replaces 21 at position 1 and shows
    // "Y-4".
    QTest::newRow("reassign position 1 to Y-4")
        << 1 << 25 << 3 << "okBtn" << QList<int>{254, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 251}
        << "Y-4" << 0;
    // N/A with object index 0 clears only the clicked position, without a question.
    QTest::newRow("clear this position")
        << 2 << 0 << 0 << "okBtn" << QList<int>{21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 251}
        << "0" << 0;
    // N/A with object index 1 clears all 15 positions, but only after a Yes to the question;
    // column 1 means it is answered Yes.
    QTest::newRow("clear all") << 7 << 0 << 1 << "okBtn" << QList<int>(15, 0) << "0" << 1;
    QTest::newRow("clear all, No keeps the schedule")
        << 7 << 0 << 1 << "okBtn" << QList<int>{21, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 251}
        << "0" << 2;
    // Go-to with the N/A kind acts like OK: it clears and opens no page, as the checks on
    // currentPage and majorPage below confirm.
    QTest::newRow("go to with N/A and ALL clears all")
        << 15 << 0 << 1 << "gotoBtn" << QList<int>(15, 0) << "0" << 1;
    QTest::newRow("go to with N/A and THIS clears this")
        << 15 << 0 << 0 << "gotoBtn" << QList<int>{21, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
        << "0" << 0;
}

void TestMainWindow::scheduleDialogResults() {
    QFETCH(int, pos);
    QFETCH(int, kindIndex);
    QFETCH(int, objIndex);
    QFETCH(QString, button);
    QFETCH(QList<int>, expected);
    QFETCH(QString, buttonText);
    QFETCH(int, question);
    Workspace ws;
    clearWorkspace(ws);
    ws.sched[0] = 21;
    ws.sched[1] = 52;
    ws.sched[14] = 251;
    writeState(ws);

    SimPralvex w;
    // Removes the file written before the window started, so any state file found later was
    // written by the click itself.
    QFile::remove(kStateFileName);
    // Kept in a named variable so the char pointer handed to answerSchedule stays valid until the
    // modal callback runs.
    const QByteArray name = button.toLatin1();
    QuestionSeen seen;
    // The schedule dialog answer comes first; the Yes/No answer for the clear-all question is
    // added only for rows that expect the question.
    std::vector<std::function<void(QWidget*)>> answers{
        [&](QWidget* dlg) { answerSchedule(dlg, kindIndex, objIndex, name.constData()); }};
    if (question != 0) answers.push_back(answerQuestion(question == 1, seen));
    ModalAnswer answer(answers);
    schButton(w, pos)->click();
    QVERIFY(answer.answered);
    if (question != 0) {
        QCOMPARE(seen.title, QStringLiteral("Object Schedule"));
        QCOMPARE(seen.text, QStringLiteral("Clear all 15 positions of the object schedule?"));
        // No must be the default button, so pressing Enter at the question keeps the schedule.
        QVERIFY(seen.noIsDefault);
    }

    for (int p = 1; p <= 15; ++p) {
        QCOMPARE(w.workspace().sched[p - 1], expected[p - 1]);
        const int code = expected[p - 1];
        QCOMPARE(schButton(w, p)->text(),
                 code ? QString::asprintf("%c-%d", 64 + code / 10, code % 10)
                      : QStringLiteral("0"));
    }
    QCOMPARE(schButton(w, pos)->text(), buttonText);
    // Every answer but cancel (and No to the question) is saved at once.
    if (question == 2)
        QVERIFY(!QFile::exists(kStateFileName));
    else
        QCOMPARE(stateFileBytes(), bytesOf(w.workspace()));
    QCOMPARE(w.currentPage(), nullptr);
    QCOMPARE(majorPage(w), 0);
}

void TestMainWindow::scheduleGoToOpensTheObject() {
    SimPralvex w;
    // Kind index 3 with object index 3 means kind C, object 4, code 34, placed at position 6
    // (sched[5]).
    ModalAnswer answer([](QWidget* dlg) { answerSchedule(dlg, 3, 3, "gotoBtn"); });
    schButton(w, 6)->click();
    QVERIFY(answer.answered);
    QCOMPARE(w.workspace().sched[5], 34);
    QCOMPARE(schButton(w, 6)->text(), QStringLiteral("C-4"));
    // Stored before the page opens, so the state file holds the code.
    Workspace saved;
    // The size is checked before the bytes are copied into a Workspace and read.
    QCOMPARE(stateFileBytes().size(), qsizetype(kWorkspaceBytes));
    std::memcpy(&saved, stateFileBytes().constData(), sizeof saved);
    QCOMPARE(saved.sched[5], 34);
    // Round Pocket number 4 is open on its page 0.
    QCOMPARE(w.currentKind(), 3);
    QCOMPARE(w.workspace().lastObjNo[2], 4);
    auto* page = dynamic_cast<StubPage*>(w.currentPage());
    QVERIFY(page);
    QCOMPARE(page->kind, 3);
    QCOMPARE(page->objNo, 4);
    QCOMPARE(pageLog.calls, (QStringList{"build0"}));
    QCOMPARE(majorPage(w), 1);
    QCOMPARE(barPage(w), 1);
}

void TestMainWindow::scheduleCancelSavesNothing() {
    SimPralvex w;
    // Set only in memory, so a write after cancel would create the state file, and the check below
    // would see it.
    w.workspace().sched[3] = 42;
    ModalAnswer answer([](QWidget* dlg) {
        // The combo box is changed before Cancel, so the test shows that a changed choice is still
        // thrown away.
        dlg->findChild<QComboBox*>("selBox1")->setCurrentIndex(5);
        dlg->findChild<QPushButton*>("cancelBtn")->click();
    });
    schButton(w, 4)->click();
    QVERIFY(answer.answered);
    QCOMPARE(w.workspace().sched[3], 42);
    QVERIFY(!QFile::exists(kStateFileName));
    QCOMPARE(w.currentPage(), nullptr);
}

void TestMainWindow::returnSavesWithoutPage() {
    Workspace ws;
    clearWorkspace(ws);
    ws.sched[2] = 33;
    // The reserved field takes part in the byte comparison, so the save must write it back as it
    // was.
    ws.reserved = 0x5a5a5a5a; // carried through unchanged
    writeState(ws);
    // The window then starts without a state file; the workspace is set by direct assignment
    // instead.
    QFile::remove(kStateFileName);
    SimPralvex w;
    w.workspace() = ws;
    // Both Return buttons save the workspace even when no page is open, and the list stays shown.
    // The file is removed between the two clicks so each click is shown to write.
    child<QPushButton>(w, "retBtn")->click();
    QCOMPARE(stateFileBytes(), bytesOf(ws));
    QFile::remove(kStateFileName);
    child<QPushButton>(w, "retBtn2")->click();
    QCOMPARE(stateFileBytes(), bytesOf(ws));
    QCOMPARE(majorPage(w), 0);
}

void TestMainWindow::unitSwitch_data() {
    QTest::addColumn<int>("unitBefore");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("unitAfter");
    QTest::addColumn<int>("tool1After");
    QTest::addColumn<QString>("unitText");
    QTest::newRow("metric to inch, yes")
        << 0 << true << "Metric to Imperial" << 1 << 2362 << "inch";
    // Raw tool value 6000 becomes 2362 (6000 / 2.54, rounded) on a switch to inch and 15240 (6000
    // × 2.54) on a switch to mm. A No keeps both the value and the unit.
    QTest::newRow("metric to inch, no") << 0 << false << "Metric to Imperial" << 0 << 6000 << "mm";
    QTest::newRow("inch to metric, yes") << 1 << true << "Imperial to Metric" << 0 << 15240 << "mm";
    QTest::newRow("inch to metric, no")
        << 1 << false << "Imperial to Metric" << 1 << 6000 << "inch";
}

void TestMainWindow::unitSwitch() {
    QFETCH(int, unitBefore);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(int, unitAfter);
    QFETCH(int, tool1After);
    QFETCH(QString, unitText);
    Workspace ws;
    clearWorkspace(ws);
    ws.unitInch = unitBefore;
    ws.toolRadii[0] = 6000;
    ws.toolRadii[1] = 1000;
    writeState(ws);
    SimPralvex w;
    // Removes the file written before start-up, so the check at the end tells whether the answer
    // caused a save.
    QFile::remove(kStateFileName);
    QuestionSeen seen;
    QMessageBox::Icon icon = QMessageBox::Warning;
    const auto answerYesNo = answerQuestion(yes, seen);
    // Wraps the shared Yes/No answer to also record the message box icon. The icon keeps Warning
    // if the modal is not a QMessageBox, so the NoIcon check then fails.
    ModalAnswer answer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) icon = box->icon();
        answerYesNo(modal);
    });
    child<QPushButton>(w, "unitBtn")->click();
    QVERIFY(answer.answered);
    QCOMPARE(seen.title, QStringLiteral("Unit"));
    QCOMPARE(seen.text, question);
    QCOMPARE(icon, QMessageBox::NoIcon);
    // The operator learns before answering that objects keep their numbers.
    QVERIFY2(seen.detail.startsWith(QStringLiteral("Only the tool table is converted.")),
             qPrintable(seen.detail));
    QVERIFY(seen.noIsDefault);
    QCOMPARE(w.workspace().unitInch, unitAfter);
    QCOMPARE(w.workspace().toolRadii[0], tool1After);
    QCOMPARE(child<QPushButton>(w, "unitBtn")->text(), unitText);
    for (const char* name : {"unitLbl", "unitLbl2", "unitLbl3"})
        QCOMPARE(child<QLabel>(w, name)->text(), unitText);
    // Only a Yes to the switch writes the state file; No writes nothing.
    if (yes)
        QCOMPARE(stateFileBytes(), bytesOf(w.workspace()));
    else
        QVERIFY(!QFile::exists(kStateFileName));
}

void TestMainWindow::escapeIsSwallowed() {
    SimPralvex w;
    w.show();
    // The window: the key never reaches its handler, which would mark the
    // event ignored.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Marked accepted beforehand: a handler that saw the key would clear the flag. Escape keeps
    // it, so the filter swallowed the event. F5 loses it, so F5 reached the handler.
    esc.setAccepted(true);
    QCoreApplication::sendEvent(&w, &esc);
    QVERIFY(esc.isAccepted());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    other.setAccepted(true);
    QCoreApplication::sendEvent(&w, &other);
    QVERIFY(!other.isAccepted());

    // The FTP dialog stays open on Escape; its own button still closes it.
    bool stillOpen = false;
    ModalAnswer answer([&](QWidget* dlg) {
        // Escape would normally reject the dialog; the FTP dialog must still be visible
        // afterwards, and its cancel button is what closes it.
        QTest::keyClick(dlg, Qt::Key_Escape);
        stillOpen = dlg->isVisible();
        dlg->findChild<QPushButton*>("cancelBtn")->click();
    });
    child<QPushButton>(w, "ftpBtn")->click();
    QVERIFY(answer.answered);
    QVERIFY(stillOpen);
    QVERIFY(!w.ftpDialog()->isVisible());

    // Without the filter, Escape closes a dialog: the test above can fail.
    bool closedByEscape = false;
    ModalAnswer plain([&](QWidget* dlg) {
        QTest::keyClick(dlg, Qt::Key_Escape);
        closedByEscape = !dlg->isVisible();
        // Rejects the dialog by hand when Escape failed to close it, so that exec returns and the
        // test can report the failure instead of hanging.
        if (!closedByEscape) static_cast<QDialog*>(dlg)->reject();
    });
    // exec returns 0 for a rejected dialog, which is what Escape gives when no filter keeps it.
    QCOMPARE(w.copyDialog()->exec(), 0);
    QVERIFY(closedByEscape);
}

void TestMainWindow::kindWithoutPageStaysInList() {
    // A factory that builds no page for any kind, so choosing an object cannot leave the list.
    SimPralvex::setPageFactory(
        [](InsKind, QWidget*, Workspace&, int) -> AbstrInsPara* { return nullptr; });
    SimPralvex w;
    emit child<QComboBox>(w, "objItemIdx2")->activated(1);
    QCOMPARE(w.currentPage(), nullptr);
    QCOMPARE(w.currentKind(), 0);
    QCOMPARE(majorPage(w), 0);
    QCOMPARE(barPage(w), 0);
    // The choice is still remembered: kind 2 keeps object 2 and its box stays at index 1.
    QCOMPARE(w.workspace().lastObjNo[1], 2);
    QCOMPARE(child<QComboBox>(w, "objItemIdx2")->currentIndex(), 1);
    child<QPushButton>(w, "mtrlBtn")->click();
    QCOMPARE(w.currentPage(), nullptr);
    QCOMPARE(majorPage(w), 0);
    // Buttons of the object view do nothing without a page.
    for (const char* name : {"swGeoMfacBtn", "simuBtn", "escBtn", "swMtrlBtn"})
        child<QPushButton>(w, name)->click();
    QCOMPARE(majorPage(w), 0);
    QCOMPARE(barPage(w), 0);
}

void TestMainWindow::objectViewRoundTrip() {
    SimPralvex w;
    child<QPushButton>(w, "pgRgtBtn")->click(); // E..I
    // Kind F (Rect Island) has never been opened: no selection; choose "2".
    QCOMPARE(child<QComboBox>(w, "objItemIdx2")->currentIndex(), -1);
    // Item 2 of the page starting at kind 5 is kind 6; index 1 opens object 2.
    emit child<QComboBox>(w, "objItemIdx2")->activated(1);
    QCOMPARE(w.currentKind(), 6);
    QCOMPARE(w.workspace().lastObjNo[5], 2);
    QCOMPARE(majorPage(w), 1);
    QCOMPARE(barPage(w), 1);
    QVERIFY(w.currentPage()->isVisibleTo(&w));

    child<QPushButton>(w, "swGeoMfacBtn")->click();
    child<QPushButton>(w, "swGeoMfacBtn")->click();
    // The first build0 is the page's opening; each switch then builds the other page, giving
    // build1 and then build0 again.
    QCOMPARE(pageLog.calls, (QStringList{"build0", "build1", "build0"}));

    child<QPushButton>(w, "retBtn")->click();
    // Return stores the page once and destroys it, and alive counts the stub pages still in
    // existence. The list keeps the page it was on, and the state file matches the workspace.
    QCOMPARE(pageLog.count("store"), 1);
    QCOMPARE(pageLog.alive, 0);
    QCOMPARE(w.currentPage(), nullptr);
    QCOMPARE(w.currentKind(), 0);
    QCOMPARE(majorPage(w), 0);
    QCOMPARE(barPage(w), 0);
    QCOMPARE(w.firstKindShown(), 5);
    QCOMPARE(child<QComboBox>(w, "objItemIdx2")->currentIndex(), 1);
    QCOMPARE(stateFileBytes(), bytesOf(w.workspace()));

    // Choosing the item already selected opens that object again.
    pageLog.calls.clear();
    // activated is emitted even when the index does not change, and the window reopens the object
    // instead of ignoring it.
    emit child<QComboBox>(w, "objItemIdx2")->activated(1);
    QCOMPARE(w.currentKind(), 6);
    QCOMPARE(pageLog.calls, (QStringList{"build0"}));
    child<QPushButton>(w, "retBtn")->click();
}

void TestMainWindow::materialView() {
    SimPralvex w;
    // Set before the material view opens, and the expected log begins with build1 while Shape is
    // 1. The switch button then builds page 0, and a preview follows each build.
    w.workspace().mtrl.Shape = 1;
    child<QPushButton>(w, "mtrlBtn")->click();
    QCOMPARE(w.currentKind(), 0);
    QCOMPARE(majorPage(w), 1);
    QCOMPARE(barPage(w), 2);
    child<QPushButton>(w, "swMtrlBtn")->click();
    QCOMPARE(pageLog.calls, (QStringList{"build1", "preview", "build0", "preview"}));
    child<QPushButton>(w, "retBtn2")->click();
    QCOMPARE(pageLog.alive, 0);
    QCOMPARE(majorPage(w), 0);
    // The test never sets Width; it is expected at 77.0 after Return, which destroys the page and
    // saves the workspace.
    QCOMPARE(w.workspace().mtrl.Width, 77.0);
    QCOMPARE(stateFileBytes(), bytesOf(w.workspace()));
}

void TestMainWindow::shapeAndEscape_data() {
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("hasErrors");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("simulates");
    // Columns: the messages the check gives, whether any is an error, whether the operator presses
    // OK, and whether the simulation then starts.
    QTest::newRow("no messages") << QStringList{} << false << true << true;
    QTest::newRow("warnings accepted") << QStringList{" Some warning"} << false << true << true;
    QTest::newRow("warnings cancelled") << QStringList{" Some warning"} << false << false << false;
    QTest::newRow("errors, OK still stops") << QStringList{" Some error"} << true << true << false;
}

void TestMainWindow::shapeAndEscape() {
    QFETCH(QStringList, messages);
    QFETCH(bool, hasErrors);
    QFETCH(bool, pressOk);
    QFETCH(bool, simulates);
    pageLog.messages = messages;
    pageLog.hasErrors = hasErrors;
    SimPralvex w;
    // Item 2 on the first page is kind B; index 2 opens object 3, whose name heads the message
    // text.
    emit child<QComboBox>(w, "objItemIdx2")->activated(2); // Rect Pocket 3
    auto* sketch = child<QStackedWidget>(w, "sketchStack");
    // Starts from sketch page 0, so switching to page 1 shows that the simulation began.
    sketch->setCurrentIndex(0);

    QString shown;
    ModalAnswer answer([&](QWidget* dlg) {
        shown = dlg->findChild<QTextEdit*>("text_err")->toPlainText();
        dlg->findChild<QPushButton*>(pressOk ? "okBtn" : "cancelBrn")->click();
    });
    child<QPushButton>(w, "simuBtn")->click();
    // The message dialog appears only when the check gave messages; with none, the simulation
    // starts without a question.
    QCOMPARE(answer.answered, !messages.isEmpty());
    if (!messages.isEmpty())
        QCOMPARE(shown, QStringLiteral("Rect Pocket 3 :\n") + messages.join('\n') + '\n');
    QCOMPARE(pageLog.count("check0"), 1);
    // A running simulation shows bar page 3 and sketch page 1, and the page is disabled and
    // previewed once. A stopped one stays on bar page 1.
    QCOMPARE(barPage(w), simulates ? 3 : 1);
    QCOMPARE(sketch->currentIndex(), simulates ? 1 : 0);
    QCOMPARE(pageLog.count("disable"), simulates ? 1 : 0);
    QCOMPARE(pageLog.count("preview"), simulates ? 1 : 0);
    if (!simulates) return;

    // The Escape button ends the simulation: it returns to bar page 1 and sketch page 0 and
    // enables the page again.
    child<QPushButton>(w, "escBtn")->click();
    QCOMPARE(barPage(w), 1);
    QCOMPARE(sketch->currentIndex(), 0);
    QCOMPARE(pageLog.count("enable"), 1);
}

void TestMainWindow::copyToOtherObject() {
    SimPralvex w;
    // cp holds the objects of kind E by object number minus one, so cp[1] is object 2, the source,
    // and cp[3] is object 4.
    auto& cp = w.workspace().cp;
    cp[1].CenterX = 3.25;
    cp[1].mfg.Feedrate = 640;
    cp[3].CenterX = -1;
    // Item 5 on the first page is kind E; index 1 opens object 2.
    emit child<QComboBox>(w, "objItemIdx5")->activated(1); // Contour Pocket 2
    QCOMPARE(w.currentKind(), 5);

    // Object 4 holds values: the copy asks first, and No keeps them.
    const auto chooseFour = [](QWidget* dlg) {
        // The list leaves out the source object, so index 2 is object 4.
        dlg->findChild<QComboBox*>("selBox")->setCurrentIndex(2); // "4"
        dlg->findChild<QPushButton*>("okBtn")->click();
    };
    QuestionSeen refused;
    ModalAnswer no({chooseFour, answerQuestion(false, refused)});
    child<QPushButton>(w, "cpyBtn")->click();
    QVERIFY(no.answered);
    QCOMPARE(refused.title, QStringLiteral("Copy"));
    QCOMPARE(refused.text,
             QStringLiteral("E-4 already holds values.\nReplace them with a copy of E-2?"));
    QVERIFY(refused.noIsDefault);
    // No keeps the target's value and stores nothing: the log still holds only the opening build.
    QCOMPARE(cp[3].CenterX, -1.0);
    QCOMPARE(pageLog.calls, (QStringList{"build0"}));

    QStringList offered;
    QuestionSeen accepted;
    ModalAnswer answer({[&](QWidget* dlg) {
                            auto* sel = dlg->findChild<QComboBox*>("selBox");
                            for (int i = 0; i < sel->count(); ++i)
                                offered << sel->itemText(i);
                            QCOMPARE(dlg->findChild<QLabel*>("fromNoLbl")->text(),
                                     QStringLiteral("2"));
                            chooseFour(dlg);
                        },
                        answerQuestion(true, accepted)});
    child<QPushButton>(w, "cpyBtn")->click();
    QVERIFY(answer.answered);
    QVERIFY(accepted.asked);
    QCOMPARE(offered, (QStringList{"1", "3", "4"}));
    // The whole record is compared byte by byte, so every field of object 2 reached object 4.
    QCOMPARE(std::memcmp(&cp[3], &cp[1], sizeof cp[1]), 0);
    // The page stores its edits before the copy, so the copy takes the values shown on screen.
    // copyList4 is logged after the store.
    QCOMPARE(pageLog.calls, (QStringList{"build0", "store", "copyList4"}));
    // The view stays on the source object; nothing is saved before "Return".
    QCOMPARE(w.workspace().lastObjNo[4], 2);
    QCOMPARE(barPage(w), 1);
    QVERIFY(!QFile::exists(kStateFileName));

    // Cancel copies nothing.
    cp[1].CenterX = 9;
    ModalAnswer cancel([](QWidget* dlg) { dlg->findChild<QPushButton*>("cancelBtn")->click(); });
    child<QPushButton>(w, "cpyBtn")->click();
    QVERIFY(cancel.answered);
    QCOMPARE(cp[3].CenterX, 3.25);

    // An object never worked on (all zero) takes the copy without a question.
    QuestionSeen unexpected;
    ModalAnswer toUnused({[](QWidget* dlg) {
                              dlg->findChild<QComboBox*>("selBox")->setCurrentIndex(1); // "3"
                              dlg->findChild<QPushButton*>("okBtn")->click();
                          },
                          answerQuestion(false, unexpected)});
    child<QPushButton>(w, "cpyBtn")->click();
    // Only one modal appeared: the copy dialog. The prepared answer for a question went unused.
    QCOMPARE(toUnused.count, std::size_t(1));
    QVERIFY(!unexpected.asked);
    QCOMPARE(std::memcmp(&cp[2], &cp[1], sizeof cp[1]), 0);
}

void TestMainWindow::clearAllOnEmptyScheduleAsksNothing() {
    SimPralvex w;
    QuestionSeen unexpected;
    // N/A with object index 1 is clear all. With every position already 0, no question is shown,
    // yet the schedule is still saved.
    ModalAnswer answer({[](QWidget* dlg) { answerSchedule(dlg, 0, 1, "okBtn"); },
                        answerQuestion(false, unexpected)});
    schButton(w, 3)->click();
    QCOMPARE(answer.count, std::size_t(1));
    QVERIFY(!unexpected.asked);
    QCOMPARE(stateFileBytes(), bytesOf(w.workspace()));
}

void TestMainWindow::closingStoresOpenPage() {
    {
        SimPralvex w;
        w.show();
        // Item 2 is kind B; index 0 opens object 1, whose page is open when the window closes.
        emit child<QComboBox>(w, "objItemIdx2")->activated(0); // Rect Pocket 1
        QVERIFY(w.close());
        QCOMPARE(pageLog.count("store"), 1);
        QCOMPARE(pageLog.alive, 0);
        // 12.5 is never set by the test; it appears only after close stores the open page.
        QCOMPARE(w.workspace().rp[0].CenterX, 12.5);
    }
    // The edit reached the state file and the next start sees it.
    SimPralvex again;
    QCOMPARE(again.workspace().rp[0].CenterX, 12.5);
    QCOMPARE(again.workspace().lastObjNo[1], 1);
}

// Closing from the list saves what the state file does not hold yet, and
// writes nothing when nothing changed. When the save fails, the operator
// chooses: keep the window, or close and lose the changes.
void TestMainWindow::closingFromListSavesUnsavedWork() {
    {
        SimPralvex w;
        w.show();
        QVERIFY(!w.hasUnsavedWork());
        QVERIFY(w.close());
        // Nothing changed since start-up, so closing writes no state file.
        QVERIFY(!QFile::exists(kStateFileName));
    }
    {
        SimPralvex w;
        w.show();
        w.workspace().sched[0] = 11;
        QVERIFY(w.hasUnsavedWork());
        QVERIFY(w.close());
        // A successful save on close clears the unsaved flag.
        QVERIFY(!w.hasUnsavedWork());
    }
    SimPralvex again;
    again.show();
    QCOMPARE(again.workspace().sched[0], 11);

    QVERIFY(QFile::remove(kStateFileName));
    QVERIFY(QDir().mkdir(kStateFileName)); // nothing can replace it now
    again.workspace().sched[1] = 12;
    // First No and then Yes to the close question. After No the window stays visible, so the
    // second pass can close it.
    for (bool closeAnyway : {false, true}) {
        QStringList boxes; // the error first, then the question
        // ModalAnswer accepts the first modal, the file error report, and records its name. The
        // question that follows is answered by the timer below.
        ModalAnswer error([&](QWidget* dlg) {
            boxes << dlg->objectName();
            static_cast<QDialog*>(dlg)->accept();
        });
        bool asked = false;
        // Every 10 ms the timer checks the active modal widget and clicks only once the visible
        // close question appears. Yes lets close return true and hides the window; No makes close
        // return false.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != "closeUnsavedBox" || !box->isVisible()) return;
            asked = true;
            box->button(closeAnyway ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        poll.start();
        QCOMPARE(again.close(), closeAnyway);
        QVERIFY(error.answered);
        QCOMPARE(boxes, QStringList{"fileReportBox"});
        QVERIFY(asked);
        QCOMPARE(again.isVisible(), !closeAnyway);
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
