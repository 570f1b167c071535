// The list and object bar commands that write or read files: project export
// and import, schedule and object CNC export. The file dialogs are answered
// through the window's file chooser.

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include "app/simpralvex.h"
#include "guitest.h"
#include "model/insfile.h"
#include "model/sidefiles.h"

using namespace pralvex;
using namespace pralvex::test;

namespace {

// Set by each test before the click that opens a dialog; init clears it, so a test that never sets
// it cancels every file dialog, which cancelledSaveWritesNothing relies on.
QString chosenFile;       // what the "dialog" answers; empty cancels
// Cleared in init, so each comparison sees only the requests made during the current test.
QStringList askedFilters; // "save <filter>" or "open <filter>", in order

// Installed through SimPralvex::setFileChooser in init; it logs the request, then returns the same
// chosenFile for every call until the test changes it.
QString chooser(bool save, const QString& filter) {
    askedFilters << (save ? QStringLiteral("save ") : QStringLiteral("open ")) + filter;
    return chosenFile;
}

// exportInsFile takes a std::filesystem::path, so the Qt name is converted with QFile::encodeName,
// the same local encoding QFile uses to open it.
std::filesystem::path localFile(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// An unreadable or missing file gives an empty array, so it compares unequal to any expected
// content such as "M30\r\n" instead of failing inside the helper.
QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest runs init before and cleanup after every slot, including each data row, so every test
// gets its own WorkDir, hooks and cleared logs.
class TestProjectFiles : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void emptyScheduleExportsM30();
    void cancelledSaveWritesNothing();
    void projectRoundTrip();
    void importIntoFreshStationAsksNothing();
    void objectExportAfterWarnings_data();
    void objectExportAfterWarnings();
    void failuresAreReported();
    void importSurvivesCloseAndStart();
    void importWarningsAreShown();

  private:
    // Owned per test: created in init and destroyed in cleanup; tests name their files through
    // work->file.
    std::unique_ptr<WorkDir> work;
};

void TestProjectFiles::init() {
    // Any Qt warning matching "No matching signal" during the test fails it, so a slot that no
    // signal connects to is caught.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<WorkDir>();
    // pageLog is shared with stubFactory; clearing it keeps one data row's messages, hasErrors or
    // program out of the next.
    pageLog.clear();
    chosenFile.clear();
    askedFilters.clear();
    // Both hooks must be in place before a test constructs its SimPralvex.
    SimPralvex::setPageFactory(&stubFactory);
    SimPralvex::setFileChooser(&chooser);
}

void TestProjectFiles::cleanup() {
    SimPralvex::setPageFactory(nullptr);
    SimPralvex::setFileChooser(nullptr);
    // Hooks are removed before the directory goes, so no later window uses this test's chooser.
    work.reset();
}

void TestProjectFiles::emptyScheduleExportsM30() {
    SimPralvex w;
    chosenFile = work->file("job.CNC");
    // Rejects any dialog that does open; answered stays false only if no dialog was shown at all.
    ModalAnswer unexpected([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    w.findChild<QPushButton*>("schExpCncBtn")->click();
    QVERIFY(!unexpected.answered); // nothing to show, straight to the file
    QCOMPARE(askedFilters, QStringList{"save CNC Files(*.CNC)"});
    QCOMPARE(fileBytes(chosenFile), QByteArray("M30\r\n"));
    // Exporting a schedule must not create the state file as a side effect.
    QVERIFY(!QFile::exists(kStateFileName));
}

void TestProjectFiles::cancelledSaveWritesNothing() {
    SimPralvex w;
    w.findChild<QPushButton*>("schExpCncBtn")->click();
    w.findChild<QPushButton*>("expInsBtn")->click();
    w.findChild<QPushButton*>("impInsBtn")->click();
    QCOMPARE(askedFilters, (QStringList{"save CNC Files(*.CNC)", "save PRALVEX Files (*.INS)",
                                        "open PRALVEX Files (*.INS)"}));
    // None of the three file kinds may appear in the work directory after the three cancelled
    // dialogs.
    const QStringList written =
        QDir(work->path()).entryList({"*.CNC", "*.INS", "insFile.bin"}, QDir::Files);
    QCOMPARE(written, QStringList{});
}

void TestProjectFiles::projectRoundTrip() {
    SimPralvex w;
    Workspace& ws = w.workspace();
    ws.sched[0] = 22;
    ws.sched[3] = 22;
    ws.rp[1].CenterX = 5.5;
    ws.rp[1].mfg.ToolNumber = 3;
    ws.mtrl.Width = 120;
    chosenFile = work->file("part.INS");
    w.findChild<QPushButton*>("expInsBtn")->click();
    const QByteArray text = fileBytes(chosenFile);
    // The export writes one line per value with four decimals and CR LF endings; the material
    // width 120 and CenterX 5.5 are found as "120.0000" and "5.5000".
    QVERIFY(text.startsWith("0190 0.0000\r\n0191 120.0000\r\n"));
    QVERIFY(text.contains("\r\n0964 2.0000\r\n"));
    QVERIFY(text.contains("\r\n2518 5.5000\r\n"));

    // Every value is changed after export so the import's effect can be seen; rp[2] is not set in
    // the exported project and must keep its 7.
    ws.sched[0] = 0;
    ws.sched[3] = 11;
    ws.rp[1].CenterX = 0;
    ws.rp[2].CenterX = 7; // not in the project: stays
    ws.mtrl.Width = 1;
    w.refreshScheduleButtons(0);
    // The station is in use: No keeps it as it is.
    QuestionSeen refused;
    // answerQuestion(false, …) presses No and records what the question looked like in refused.
    ModalAnswer no(answerQuestion(false, refused));
    w.findChild<QPushButton*>("impInsBtn")->click();
    QVERIFY(no.answered);
    QCOMPARE(refused.title, QStringLiteral("Import INS"));
    QVERIFY(refused.noIsDefault);
    QCOMPARE(ws.sched[3], 11);
    QCOMPARE(ws.mtrl.Width, 1.0);

    QuestionSeen accepted;
    ModalAnswer yes(answerQuestion(true, accepted));
    w.findChild<QPushButton*>("impInsBtn")->click();
    QVERIFY(yes.answered);
    QCOMPARE(ws.sched[0], 22);
    QCOMPARE(ws.sched[3], 22);
    QCOMPARE(ws.rp[1].CenterX, 5.5);
    QCOMPARE(ws.rp[1].mfg.ToolNumber, 3);
    QCOMPARE(ws.rp[2].CenterX, 7.0);
    QCOMPARE(ws.mtrl.Width, 120.0);
    // sched[0] and sched[3] both hold 22, so the first and fourth schedule buttons both read
    // "B-2".
    QCOMPARE(w.findChild<QPushButton*>("schBtn01")->text(), QStringLiteral("B-2"));
    QCOMPARE(w.findChild<QPushButton*>("schBtn04")->text(), QStringLiteral("B-2"));
    // Loading a project saves it to the state file at once.
    QVERIFY(!w.hasUnsavedWork());
    // The state file holds the raw bytes of the Workspace object, exactly sizeof ws bytes.
    QCOMPARE(fileBytes(kStateFileName), QByteArray(reinterpret_cast<const char*>(&ws), sizeof ws));
}

void TestProjectFiles::importIntoFreshStationAsksNothing() {
    QFile project(work->file("job.INS"));
    QVERIFY(project.open(QIODevice::WriteOnly));
    // A hand-written project of four lines, enough to set the width, one schedule slot and one
    // CenterX.
    project.write("0191 80.0000\r\n0964 2.0000\r\n0979 1.0000\r\n1518 4.0000\r\n");
    project.close();
    SimPralvex w;
    chosenFile = project.fileName();
    // The project is a short one, so its remarks may be shown; what must not
    // come is a question.
    bool asked = false;
    // asked becomes true only for a message box that has a No button; remark boxes and other
    // dialogs are rejected without failing the test.
    ModalAnswer answer([&asked](QWidget* dlg) {
        auto* box = qobject_cast<QMessageBox*>(dlg);
        asked = box && box->button(QMessageBox::No);
        static_cast<QDialog*>(dlg)->reject();
    });
    w.findChild<QPushButton*>("impInsBtn")->click();
    QVERIFY(!asked);
    QCOMPARE(w.workspace().mtrl.Width, 80.0);
    QCOMPARE(w.workspace().sched[0], 21);
    QCOMPARE(w.workspace().rp[0].CenterX, 4.0);
}

void TestProjectFiles::objectExportAfterWarnings_data() {
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("hasErrors");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("writes");
    // Columns: the stub page's check messages, whether they count as errors, OK or Cancel pressed,
    // and whether the CNC file must exist afterwards.
    QTest::newRow("clean") << QStringList{} << false << true << true;
    QTest::newRow("warning accepted") << QStringList{" Slot warning"} << false << true << true;
    QTest::newRow("warning cancelled") << QStringList{" Slot warning"} << false << false << false;
    // With errors the file is never written, even when OK is pressed.
    QTest::newRow("error, OK pressed") << QStringList{" Depth = 0"} << true << true << false;
}

void TestProjectFiles::objectExportAfterWarnings() {
    QFETCH(QStringList, messages);
    QFETCH(bool, hasErrors);
    QFETCH(bool, pressOk);
    QFETCH(bool, writes);
    pageLog.messages = messages;
    pageLog.hasErrors = hasErrors;
    // The stub's program lines; on export every line break, including the one inside "%\nO0001",
    // becomes CR LF, giving "%\r\nO0001\r\nG00 X1.000\r\nM30\r\n".
    pageLog.program = {"%\nO0001", "G00 X1.000", "M30"};
    SimPralvex w;
    emit w.findChild<QComboBox*>("objItemIdx3")->activated(1); // Round Pocket 2
    chosenFile = work->file("obj.CNC");
    QString heading;
    ModalAnswer answer([&](QWidget* dlg) {
        // The first line of the message text names the object, here "Round Pocket 2 :".
        heading = dlg->findChild<QTextEdit*>("text_err")->toPlainText().section('\n', 0, 0);
        dlg->findChild<QPushButton*>(pressOk ? "okBtn" : "cancelBrn")->click();
    });
    w.findChild<QPushButton*>("objExpCncBtn")->click();
    // The warning dialog appears exactly when the page reported messages.
    QCOMPARE(answer.answered, !messages.isEmpty());
    if (!messages.isEmpty()) QCOMPARE(heading, QStringLiteral("Round Pocket 2 :"));
    // The stub logs "check0" each time the page check runs; it must run once per export.
    QCOMPARE(pageLog.count("check0"), 1);
    QCOMPARE(QFile::exists(chosenFile), writes);
    if (writes) QCOMPARE(fileBytes(chosenFile), QByteArray("%\r\nO0001\r\nG00 X1.000\r\nM30\r\n"));
}

// Every file the window cannot read or write is named in a message box with
// the system's reason; nothing is written where it failed.
void TestProjectFiles::failuresAreReported() {
    SimPralvex w;
    QStringList shown;
    // Installs a one-click ModalAnswer, records the box text (or a marker for a non-message
    // dialog), and fails naming the button if nothing was shown.
    auto press = [&](const char* button) {
        ModalAnswer answer([&](QWidget* dlg) {
            auto* box = qobject_cast<QMessageBox*>(dlg);
            shown << (box ? box->text() : QStringLiteral("not a message box"));
            static_cast<QDialog*>(dlg)->accept();
        });
        w.findChild<QPushButton*>(button)->click();
        QVERIFY2(answer.answered, button);
    };
    // The directory "missing" does not exist, so the write fails with "No such file or directory".
    chosenFile = work->file("missing/job.CNC");
    press("schExpCncBtn");
    chosenFile = work->file("missing/job.INS");
    press("expInsBtn");
    chosenFile = work->file("none.INS");
    press("impInsBtn");
    // A directory under the state file's name makes the save fail with "Is a directory".
    QVERIFY(QDir().mkdir(kStateFileName)); // the state file cannot be replaced
    ModalAnswer state([&](QWidget* dlg) {
        shown << static_cast<QMessageBox*>(dlg)->text();
        static_cast<QDialog*>(dlg)->accept();
    });
    QVERIFY(!w.saveStateFile());
    QVERIFY(state.answered);

    const QStringList expected = {
        "The file " + work->file("missing/job.CNC") +
            " cannot be written.\nReason: No such file or directory",
        "The file " + work->file("missing/job.INS") +
            " cannot be written.\nReason: No such file or directory",
        "The project file " + work->file("none.INS") +
            " cannot be read.\nReason: No such file or directory",
        "The file insFile.bin cannot be written.\nReason: Is a directory",
    };
    QCOMPARE(shown, expected);
    // A failed write must not have created the missing directory.
    QVERIFY(!QFile::exists(work->file("missing")));
}

// Import, close from the list, start again: the imported schedule is there,
// beside the imported contour, not the station's old ones.
void TestProjectFiles::importSurvivesCloseAndStart() {
    // The project file is written directly through exportInsFile, without a window.
    auto project = std::make_unique<Workspace>();
    project->sched[0] = 51; // Contour Pocket 1
    project->cp[0].CenterX = 4.5;
    auto side = std::make_unique<SideData>();
    // Contour Pocket 1 gets a single default point, written as "0.0000 0.0000 …" in its contour
    // file.
    side->list(kContourPocket, 1) = {CntrPnt{}};
    chosenFile = work->file("part.INS");
    QVERIFY(exportInsFile(localFile(chosenFile), *project, *side).ok());

    // An older state with a different schedule and contour, so the test can tell whether the
    // restart loads the imported data or the old.
    auto old = std::make_unique<Workspace>();
    old->sched[0] = 22;
    QVERIFY(saveStateFile(*old, "."));
    {
        QFile f("CP1.CNTR");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("9.0000 9.0000 0 0.0000 0 \r\n");
    }
    {
        SimPralvex w;
        w.show();
        // The station holds a schedule, so the import asks first.
        QuestionSeen question;
        ModalAnswer answer(answerQuestion(true, question));
        w.findChild<QPushButton*>("impInsBtn")->click();
        QVERIFY(question.asked);
        QCOMPARE(w.workspace().sched[0], 51);
        // Closing must succeed; the window constructed next reads the imported schedule and
        // CenterX back, and CP1.CNTR holds the imported point.
        QVERIFY(w.close());
    }
    SimPralvex again;
    QCOMPARE(again.workspace().sched[0], 51);
    QCOMPARE(again.workspace().cp[0].CenterX, 4.5);
    QCOMPARE(fileBytes("CP1.CNTR"), QByteArray("0.0000 0.0000 0 0.0000 0 \r\n"));
}

// What an import read over is shown after it in one box, in the operator's
// language; the damaged header's point line never becomes a value.
void TestProjectFiles::importWarningsAreShown() {
    auto project = std::make_unique<Workspace>();
    project->sched[0] = 22; // Rect Pocket 2
    project->rp[1].Width = 40;
    std::string text = exportInsText(*project, SideData());
    // A header line with a leading space, then a point line; the import must skip both, so
    // rp[1].Width stays 40.
    text += " CNTR_51\r\n2521.0000 0.0000 0 0.0000 0 \r\n";
    chosenFile = work->file("damaged.INS");
    {
        QFile f(chosenFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    QTranslator chinese;
    // The same import runs once untranslated and once with the translation loaded, and the remark
    // text is compared to each language's wording.
    for (bool translated : {false, true}) {
        if (translated) {
            QVERIFY(chinese.load(QStringLiteral(PRALVEX_LANGUAGE_DIR "/SIM_PRALVEX.qm")));
            QCoreApplication::installTranslator(&chinese);
        }
        // Without a state file the station holds no schedule, so the import asks no question and
        // the only box is the remarks.
        QFile::remove("insFile.bin"); // a fresh station each round: no question first
        SimPralvex w;
        QString shown;
        ModalAnswer answer([&](QWidget* dlg) {
            shown = static_cast<QMessageBox*>(dlg)->text();
            static_cast<QDialog*>(dlg)->accept();
        });
        w.findChild<QPushButton*>("impInsBtn")->click();
        QVERIFY(answer.answered);
        QCOMPARE(w.workspace().rp[1].Width, 40.0);
        const QString expected =
            translated
                ? QString::fromUtf8("專案 %1 已載入，附註如下：\n\n「 CNTR_51」這一行不是區段標題"
                                    "（CNTR_ 或 STR_ 加數字），該行及其下方各行已略過。")
                : QStringLiteral("The project %1 was loaded with these remarks:\n\nThe line "
                                 "\" CNTR_51\" is no section header (CNTR_ or STR_ and a "
                                 "number); it and the lines under it were skipped.");
        // %1 is filled with the chosen project path in both languages.
        QCOMPARE(shown, expected.arg(chosenFile));
    }
    // Removed so later tests see untranslated text.
    QCoreApplication::removeTranslator(&chinese);
}

QTEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
