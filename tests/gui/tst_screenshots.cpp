// Pictures of the window's views and of the schedule and copy dialogs, drawn
// offscreen. Run by tools/screenshots.sh with PRALVEX_SCREENSHOTS set to the
// folder that receives the PNG files; under ctest they go to a temporary
// folder and only their drawing is checked.

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "app/copydlg.h"
#include "app/objschdlg.h"
#include "app/simpralvex.h"
#include "guitest.h"

using namespace pralvex;
using namespace pralvex::test;

class TestScreenshots : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void views();
    void dialogs();

private:
    void save(QWidget& w, const QString& name, QSize minSize);
    std::unique_ptr<WorkDir> work;
    QString outDir;
};

void TestScreenshots::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<WorkDir>();
    outDir = qEnvironmentVariable("PRALVEX_SCREENSHOTS", work->path());
    QVERIFY(QDir().mkpath(outDir));
    SimPralvex::setPageFactory(&stubFactory);
}

void TestScreenshots::cleanup() {
    SimPralvex::setPageFactory(nullptr);
    work.reset();
}

void TestScreenshots::save(QWidget& w, const QString& name, QSize minSize) {
    const QPixmap shot = w.grab();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() >= minSize.width() && shot.height() >= minSize.height());
    QVERIFY(shot.save(QDir(outDir).filePath(name + ".png")));
}

void TestScreenshots::views() {
    Workspace ws;
    clearWorkspace(ws);
    ws.sched[0] = 21;
    ws.sched[1] = 52;
    ws.sched[4] = 134;
    ws.sched[14] = 251;
    ws.lastObjNo[1] = 2;
    QVERIFY(saveStateFile(ws, "."));

    SimPralvex w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    save(w, "mainwindow_list", {982, 600});
    w.findChild<QPushButton*>("endBtn")->click();
    save(w, "mainwindow_list_end", {982, 600});
    emit w.findChild<QComboBox*>("objItemIdx5")->activated(0);   // Y-1 on a stand-in page
    save(w, "mainwindow_object", {982, 600});
    w.findChild<QPushButton*>("simuBtn")->click();
    save(w, "mainwindow_simulation", {982, 600});
    w.findChild<QPushButton*>("escBtn")->click();
    w.findChild<QPushButton*>("retBtn")->click();
    w.findChild<QPushButton*>("mtrlBtn")->click();
    save(w, "mainwindow_material", {982, 600});
    w.findChild<QPushButton*>("retBtn2")->click();
}

void TestScreenshots::dialogs() {
    ObjSchDlg sch;
    sch.setWindowTitle("ObjSchedule");
    sch.prepareSchedule(7, 0);
    sch.show();
    save(sch, "objschdlg_empty", {100, 100});
    sch.prepareSchedule(1, 254);
    save(sch, "objschdlg_y4", {100, 100});
    sch.hide();

    CopyDlg copy;
    copy.setWindowTitle("Copy");
    copy.prepareCopy(2);
    copy.show();
    save(copy, "copydlg", {100, 100});
    copy.hide();
}

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
