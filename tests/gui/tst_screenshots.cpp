// Pictures of the window's views and of the schedule and copy dialogs, drawn
// offscreen. Run by tools/screenshots.sh with PRALVEX_SCREENSHOTS set to the
// folder that receives the PNG files; under ctest they go to a temporary
// folder and only their drawing is checked.

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>
#include <cstring>

#include "app/copydlg.h"
#include "app/objschdlg.h"
#include "app/simpralvex.h"
#include "guitest.h"
#include "model/sidefiles.h"
#include "pages/abstrinspara.h"
#include "previewcases.h"
#include "simu/inssimu.h"

using namespace pralvex;
using namespace pralvex::test;

// init() gives each test a fresh WorkDir, an output folder and stubFactory pages. cleanup() clears
// the factory and drops the work folder, so every test starts the same way.
class TestScreenshots : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void views();
    void dialogs();
    void shapes();

  private:
    void save(QWidget& w, const QString& name, QSize minSize);
    std::unique_ptr<WorkDir> work;
    QString outDir;
};

void TestScreenshots::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<WorkDir>();
    // PRALVEX_SCREENSHOTS chooses the output folder; without it the pictures are written into the
    // work folder.
    outDir = qEnvironmentVariable("PRALVEX_SCREENSHOTS", work->path());
    QVERIFY(QDir().mkpath(outDir));
    // Pages come from stubFactory here; shapes() clears this so the window uses its real pages.
    SimPralvex::setPageFactory(&stubFactory);
}

void TestScreenshots::cleanup() {
    SimPralvex::setPageFactory(nullptr);
    work.reset();
}

// Grabs the widget as drawn, checks that the picture is not smaller than minSize and writes
// <name>.png into outDir. Any failed step fails the calling test.
void TestScreenshots::save(QWidget& w, const QString& name, QSize minSize) {
    const QPixmap shot = w.grab();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() >= minSize.width() && shot.height() >= minSize.height());
    QVERIFY(shot.save(QDir(outDir).filePath(name + ".png")));
}

void TestScreenshots::views() {
    Workspace ws;
    clearWorkspace(ws);
    // The schedule entries and last object number are saved to the state file in the current
    // folder before the window is made.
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
    // activated is emitted directly because setCurrentIndex alone does not emit it, while the
    // window reacts to a user's pick.
    emit w.findChild<QComboBox*>("objItemIdx5")->activated(0); // Y-1 on a stand-in page
    save(w, "mainwindow_object", {982, 600});
    w.findChild<QPushButton*>("simuBtn")->click();
    save(w, "mainwindow_simulation", {982, 600});
    // Esc leaves the simulation and Ret leaves the object page before the material page is opened.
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

// "Shape" on one object of every kind, in the window with the real pages,
// pictured in the three views ("<kind>_top", "_front", "_iso").
void TestScreenshots::shapes() {
    SimPralvex::setPageFactory(nullptr);
    SimPralvex w;
    Workspace& ws = w.workspace();
    ws.toolRadii[0] = 3000;
    ws.toolRadii[1] = 1000;
    ws.mtrl.Shape = kCuboid;
    ws.mtrl.Width = 100, ws.mtrl.Length = 80, ws.mtrl.Height = 30;
    w.resize(982, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    for (const test::Case& c : test::cases()) {
        // The page reads the point lists and the text from the side files.
        SideData side;
        // Each case builds its record bytes and fills side with point lists or text. The bytes are
        // copied over object 1 of its kind, so rec must fit inside that record.
        const std::vector<unsigned char> rec = c.make(side);
        std::memcpy(ws.record(c.kind, 1), rec.data(), rec.size());
        if (hasPointList(c.kind)) {
            QVERIFY(saveCntrFile(sideFileBase(c.kind, 1), side.list(c.kind, 1)));
            // The island contour also has an inner list, saved under the second base name.
            if (c.kind == kContourIsland)
                QVERIFY(saveCntrFile(sideFileBase(c.kind, 1, true), side.inner(1)));
        }
        if (c.kind == kTextEngraving) QVERIFY(saveStrFile(sideFileBase(c.kind, 1), side.text(1)));

        w.openObjectPage(c.kind, 1);
        AbstrInsPara* page = w.currentPage();
        QVERIFY2(page, c.name);
        QStringList warnings;
        // Any modal dialog shown while the simulation starts is closed with OK, and its error text
        // is kept for the failure message.
        test::ModalAnswer accept([&](QWidget* dlg) {
            if (auto* text = dlg->findChild<QTextEdit*>("text_err"))
                warnings << text->toPlainText();
            dlg->findChild<QPushButton*>("okBtn")->click();
        });
        w.findChild<QPushButton*>("simuBtn")->click();
        // Index 1 of sketchStack is the simulation; if it is not shown, the collected warnings
        // explain why.
        QVERIFY2(
            w.findChild<QStackedWidget*>("sketchStack")->currentIndex() == 1,
            qPrintable(
                QString("%1 did not enter the simulation: %2").arg(c.name, warnings.join('\n'))));
        InsSimu* view = page->preview();
        QVERIFY(view && view->isVisible());
        const std::pair<int, const char*> views[] = {
            {kViewTop, "top"}, {kViewFront, "front"}, {kViewIso, "iso"}};
        for (auto [mode, suffix] : views) {
            view->setViewMode(mode);
            const QImage img = view->renderImage();
            // The top and front views draw outlines; the isometric view
            // shaded solids, which cover a good part of it.
            int workpiece = 0;
            // Taking every second pixel in both directions samples a quarter of the image. Pixels
            // are made opaque before being compared with the simcolor constants, and anything
            // other than black or frame colour counts.
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2) {
                    const QRgb p = img.pixel(x, y) | 0xff000000;
                    if (p != simcolor::kBlack && p != simcolor::kFrame) ++workpiece;
                }
            // The picture is saved before the check, so a failing case still leaves its image
            // behind.
            save(w, QString("%1_%2").arg(c.name, suffix), {982, 600});
            // For the iso view the threshold w·h/40 is a tenth of the roughly w·h/4 sampled
            // pixels; the outline views need only more than 100.
            QVERIFY2(
                workpiece > (mode == kViewIso ? img.width() * img.height() / 40 : 100),
                qPrintable(
                    QString("%1 %2 %3x%4").arg(c.name, suffix).arg(img.width()).arg(img.height())));
        }
        // Returns to the object list before the next kind.
        w.findChild<QPushButton*>("escBtn")->click();
        w.findChild<QPushButton*>("retBtn")->click();
    }
}

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
