// The list and object bar commands that write or read files: project export
// and import, schedule and object CNC export. The file dialogs are answered
// through the window's file chooser.

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "app/simpralvex.h"
#include "guitest.h"

using namespace pralvex;
using namespace pralvex::test;

namespace {

QString chosenFile;          // what the "dialog" answers; empty cancels
QStringList askedFilters;    // "save <filter>" or "open <filter>", in order

QString chooser(bool save, const QString& filter) {
    askedFilters << (save ? QStringLiteral("save ") : QStringLiteral("open ")) + filter;
    return chosenFile;
}

QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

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

private:
    std::unique_ptr<WorkDir> work;
};

void TestProjectFiles::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<WorkDir>();
    pageLog.clear();
    chosenFile.clear();
    askedFilters.clear();
    SimPralvex::setPageFactory(&stubFactory);
    SimPralvex::setFileChooser(&chooser);
}

void TestProjectFiles::cleanup() {
    SimPralvex::setPageFactory(nullptr);
    SimPralvex::setFileChooser(nullptr);
    work.reset();
}

void TestProjectFiles::emptyScheduleExportsM30() {
    SimPralvex w;
    chosenFile = work->file("job.CNC");
    ModalAnswer unexpected([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    w.findChild<QPushButton*>("schExpCncBtn")->click();
    QVERIFY(!unexpected.answered);   // nothing to show, straight to the file
    QCOMPARE(askedFilters, QStringList{"save CNC Files(*.CNC)"});
    QCOMPARE(fileBytes(chosenFile), QByteArray("M30\r\n"));
    QVERIFY(!QFile::exists(kStateFileName));
}

void TestProjectFiles::cancelledSaveWritesNothing() {
    SimPralvex w;
    w.findChild<QPushButton*>("schExpCncBtn")->click();
    w.findChild<QPushButton*>("expInsBtn")->click();
    w.findChild<QPushButton*>("impInsBtn")->click();
    QCOMPARE(askedFilters, (QStringList{"save CNC Files(*.CNC)", "save PRALVEX Files (*.INS)",
                                        "open PRALVEX Files (*.INS)"}));
    const QStringList written = QDir(work->path()).entryList({"*.CNC", "*.INS", "insFile.bin"}, QDir::Files);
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
    QVERIFY(text.startsWith("0190 0.0000\r\n0191 120.0000\r\n"));
    QVERIFY(text.contains("\r\n0964 2.0000\r\n"));
    QVERIFY(text.contains("\r\n2518 5.5000\r\n"));

    ws.sched[0] = 0;
    ws.sched[3] = 11;
    ws.rp[1].CenterX = 0;
    ws.rp[2].CenterX = 7;   // not in the project: stays
    ws.mtrl.Width = 1;
    w.refreshScheduleButtons(0);
    // The station is in use: No keeps it as it is.
    QuestionSeen refused;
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
    QCOMPARE(w.findChild<QPushButton*>("schBtn01")->text(), QStringLiteral("B-2"));
    QCOMPARE(w.findChild<QPushButton*>("schBtn04")->text(), QStringLiteral("B-2"));
    // Loading a project does not write the state file.
    QVERIFY(!QFile::exists(kStateFileName));
}

void TestProjectFiles::importIntoFreshStationAsksNothing() {
    QFile project(work->file("job.INS"));
    QVERIFY(project.open(QIODevice::WriteOnly));
    project.write("0191 80.0000\r\n0964 2.0000\r\n0979 1.0000\r\n1518 4.0000\r\n");
    project.close();
    SimPralvex w;
    chosenFile = project.fileName();
    QuestionSeen unexpected;
    ModalAnswer answer(answerQuestion(false, unexpected));
    w.findChild<QPushButton*>("impInsBtn")->click();
    QVERIFY(!unexpected.asked);
    QCOMPARE(w.workspace().mtrl.Width, 80.0);
    QCOMPARE(w.workspace().sched[0], 21);
    QCOMPARE(w.workspace().rp[0].CenterX, 4.0);
}

void TestProjectFiles::objectExportAfterWarnings_data() {
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("hasErrors");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("writes");
    QTest::newRow("clean") << QStringList{} << false << true << true;
    QTest::newRow("warning accepted") << QStringList{" Slot warning"} << false << true << true;
    QTest::newRow("warning cancelled") << QStringList{" Slot warning"} << false << false << false;
    QTest::newRow("error, OK pressed") << QStringList{" Depth = 0"} << true << true << false;
}

void TestProjectFiles::objectExportAfterWarnings() {
    QFETCH(QStringList, messages);
    QFETCH(bool, hasErrors);
    QFETCH(bool, pressOk);
    QFETCH(bool, writes);
    pageLog.messages = messages;
    pageLog.hasErrors = hasErrors;
    pageLog.program = {"%\nO0001", "G00 X1.000", "M30"};
    SimPralvex w;
    emit w.findChild<QComboBox*>("objItemIdx3")->activated(1);   // Round Pocket 2
    chosenFile = work->file("obj.CNC");
    QString heading;
    ModalAnswer answer([&](QWidget* dlg) {
        heading = dlg->findChild<QTextEdit*>("text_err")->toPlainText().section('\n', 0, 0);
        dlg->findChild<QPushButton*>(pressOk ? "okBtn" : "cancelBrn")->click();
    });
    w.findChild<QPushButton*>("objExpCncBtn")->click();
    QCOMPARE(answer.answered, !messages.isEmpty());
    if (!messages.isEmpty()) QCOMPARE(heading, QStringLiteral("Round Pocket 2 :"));
    QCOMPARE(pageLog.count("check0"), 1);
    QCOMPARE(QFile::exists(chosenFile), writes);
    if (writes) QCOMPARE(fileBytes(chosenFile), QByteArray("%\r\nO0001\r\nG00 X1.000\r\nM30\r\n"));
}

QTEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
