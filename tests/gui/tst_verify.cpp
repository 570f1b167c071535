// "Verify" in the window: the button verifies the open object on a worker
// thread and shows the simulated workpiece with its time; a broken program
// shows its leftover and gouges in their colours; the work can be
// cancelled, and the window's event loop runs while it works. Also the
// schedule's time after a schedule export, the station's rates in "Others"
// and the loops the picture is traced from. Under PRALVEX_VERIFY_SHOTS the
// window is saved after verifying one object of each family.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QtTest>

#include <cstring>
#include <regex>

#include "app/othersdlg.h"
#include "app/simpralvex.h"
#include "app/verifyrun.h"
#include "guitest.h"
#include "model/sanitize.h"
#include "model/sidefiles.h"
#include "nc/export.h"
#include "pages/abstrinspara.h"
#include "previewcases.h"
#include "simu/inssimu.h"
#include "simu/verifyview.h"

using namespace pralvex;
using namespace pralvex::test;

namespace {

constexpr int kObjectBar = 1;
constexpr int kSimulationBar = 3;

// The fixtures' station: tool 1 of radius 3 mm, tool 2 of 1 mm, a
// 100 x 80 x 30 cuboid.
void station(Workspace& ws) {
    ws.toolRadii[0] = 3000;
    ws.toolRadii[1] = 1000;
    ws.mtrl.Shape = kCuboid;
    ws.mtrl.Width = 100, ws.mtrl.Length = 80, ws.mtrl.Height = 30;
}

const Case& caseOf(const char* name) {
    static const std::vector<Case> all = cases();
    for (const Case& c : all)
        if (std::strcmp(c.name, name) == 0) return c;
    qFatal("no case %s", name);
}

// Puts object 1 of the case into the window's workspace and side files.
void place(SimPralvex& w, const Case& c) {
    SideData side;
    const std::vector<unsigned char> rec = c.make(side);
    std::memcpy(w.workspace().record(c.kind, 1), rec.data(), rec.size());
    if (hasPointList(c.kind)) {
        QVERIFY(saveCntrFile(sideFileBase(c.kind, 1), side.list(c.kind, 1)));
        if (c.kind == kContourIsland)
            QVERIFY(saveCntrFile(sideFileBase(c.kind, 1, true), side.inner(1)));
    }
    if (c.kind == kTextEngraving) QVERIFY(saveStrFile(sideFileBase(c.kind, 1), side.text(1)));
}

int countColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) | 0xff000000u) == colour;
    return n;
}

// A Rect Pocket big enough that its verification runs for a while: a
// 150 mm block (0.05 mm cells, 9 million of them) cleared with a 1 mm tool.
void largePocket(SimPralvex& w) {
    Workspace& ws = w.workspace();
    station(ws);
    ws.mtrl.Width = 150, ws.mtrl.Length = 150;
    auto r = blank<RPRec>();
    r.Width = 140, r.Length = 140, r.Depth = 5, r.mfg.ToolNumber = 2, r.mfg.StepDepth = 0.5;
    std::memcpy(ws.record(kRectPocket, 1), &r, sizeof r);
}

} // namespace

class TestVerify : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void traceLoops_data();
    void traceLoops();
    void verifiesOpenObject_data();
    void verifiesOpenObject();
    void brokenProgramShowsItsFaults();
    void noMaterialIsNotAsIntended();
    void cancelStopsTheWork();
    void eventLoopRunsWhileVerifying();
    void scheduleTimeAfterExport();
    void ratesInTheStationUnit();
    void screenshots();

  private:
    std::unique_ptr<WorkDir> work;
    QTemporaryDir config;
};

void TestVerify::initTestCase() {
    // Whatever settings Qt keeps for the user stay the tests' own.
    QVERIFY(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
}

void TestVerify::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    QLocale::setDefault(QLocale::c());
    work = std::make_unique<WorkDir>();
    stationSide() = SideData{};
}

void TestVerify::cleanup() {
    SimPralvex::setFileChooser(nullptr);
    work.reset();
}

// ---------------------------------------------------------------- loops

void TestVerify::traceLoops_data() {
    QTest::addColumn<QStringList>("rows"); // top row first, '#' set
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("holes");
    QTest::newRow("empty") << QStringList{"...", "..."} << 0 << 0;
    QTest::newRow("one cell: a diamond") << QStringList{"#"} << 1 << 0;
    QTest::newRow("block 3x2") << QStringList{"###", "###"} << 1 << 0;
    QTest::newRow("ring with a hole") << QStringList{"###", "#.#", "###"} << 1 << 1;
    QTest::newRow("corner to corner joins") << QStringList{"#.", ".#"} << 1 << 0;
    QTest::newRow("apart") << QStringList{"#..#"} << 2 << 0;
    QTest::newRow("island in a pocket")
        << QStringList{"#####", "#...#", "#.#.#", "#...#", "#####"} << 2 << 1;
}

void TestVerify::traceLoops() {
    QFETCH(QStringList, rows);
    QFETCH(int, outer);
    QFETCH(int, holes);
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    std::vector<std::uint8_t> set(static_cast<std::size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            set[static_cast<std::size_t>(j) * w + i] = rows[h - 1 - j][i] == '#';
    const std::vector<GridLoop> loops = pralvex::traceLoops(set, w, h);
    int o = 0, n = 0;
    for (const GridLoop& l : loops) {
        const double a = loopArea(l);
        QVERIFY(a != 0);
        (a > 0 ? o : n)++;
        // Simplifying keeps a loop closed and its area within the tolerance
        // along its length.
        const GridLoop s = simplifyLoop(l, 0.35);
        QVERIFY(s.size() >= 3 && s.size() <= l.size());
        QVERIFY(std::fabs(loopArea(s) - a) <= 0.35 * l.size());
    }
    QCOMPARE(o, outer);
    QCOMPARE(n, holes);
    // Every set cell centre lies inside the region the loops bound, no
    // unset one does (even-odd over all loops).
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int crossings = 0;
            for (const GridLoop& l : loops)
                for (std::size_t a = 0, b = l.size() - 1; a < l.size(); b = a++)
                    if ((l[a].y > j) != (l[b].y > j) &&
                        i < (l[b].x - l[a].x) * (j - l[a].y) / (l[b].y - l[a].y) + l[a].x)
                        ++crossings;
            QCOMPARE(crossings % 2 == 1, set[static_cast<std::size_t>(j) * w + i] != 0);
        }
}

// ---------------------------------------------------------------- the button

void TestVerify::verifiesOpenObject_data() {
    QTest::addColumn<QString>("name");
    for (const char* n : {"rect_pocket", "round_island", "line_drilling", "contour_engraving"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestVerify::verifiesOpenObject() {
    QFETCH(QString, name);
    const Case& c = caseOf(name.toLatin1().constData());
    SimPralvex w;
    station(w.workspace());
    place(w, c);
    w.resize(982, 600);
    w.show();
    w.openObjectPage(c.kind, 1);
    QVERIFY(w.currentPage());
    auto* bar = w.findChild<QStackedWidget*>("barStack");
    auto* btn = w.findChild<QPushButton*>("verifyBtn");
    QVERIFY(btn && btn->isVisible());
    QCOMPARE(btn->text(), QStringLiteral("Verify"));

    btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.verifier()->busy(), 60000);
    QCOMPARE(bar->currentIndex(), kSimulationBar);
    const QString text = w.findChild<QLabel*>("verifyLbl")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^Time 0:\\d\\d:\\d\\d\\.\\d   Cuts as intended$"))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));

    // The time is the core's estimate of the program the export writes.
    ObjectExport ex = exportObject(c.kind, 1, w.workspace(), stationSide());
    const auto t =
        programTime(cncFileText(ex.items), false, machineRates(loadStationRates(), false), nullptr);
    QVERIFY(t && *t > 0);
    QVERIFY(text.startsWith(QStringLiteral("Time ") + clockText(*t)));

    // The path is drawn over the workpiece in every view: feeds solid,
    // rapids dashed; nothing in the colours of a fault.
    InsSimu* view = w.currentPage()->preview();
    for (int mode : {kViewTop, kViewIso}) {
        view->setViewMode(mode);
        const QImage img = view->renderImage(700, 500);
        // Drilling feeds run straight down: points from the top.
        QVERIFY(countColour(img, verifycolor::kFeed) > (mode == kViewIso ? 100 : 0));
        // The rapids run up and down at the start and the end: seen from
        // the side only.
        if (mode == kViewIso) QVERIFY(countColour(img, verifycolor::kRapid) > 0);
        QCOMPARE(countColour(img, verifycolor::kGouge), 0);
        QCOMPARE(countColour(img, verifycolor::kLeftover), 0);
    }

    // "Escape" leaves the picture and the findings; "Shape" draws no path.
    w.findChild<QPushButton*>("escBtn")->click();
    QCOMPARE(bar->currentIndex(), kObjectBar);
    QVERIFY(w.findChild<QLabel*>("verifyLbl")->text().isEmpty());
    w.findChild<QPushButton*>("simuBtn")->click();
    QVERIFY(view->overlay().empty());
}

// A program with a plunge 1 mm too deep and one pass left out: the gouge and
// the leftover show in their colours where they are, and the findings say
// so with the place.
void TestVerify::brokenProgramShowsItsFaults() {
    Workspace ws;
    clearWorkspace(ws);
    station(ws);
    auto r = blank<RPRec>();
    r.Width = 50, r.Length = 30, r.Depth = 10, r.mfg.ToolNumber = 1;
    std::memcpy(ws.record(kRectPocket, 1), &r, sizeof r);
    storeRecord(ws, kRectPocket, 1);
    SideData side;
    const ObjectExport ex = exportObject(kRectPocket, 1, ws, side);
    QVERIFY(!ex.hasErrors && !ex.items.empty());
    const std::string clean = cncFileText(ex.items);

    VerifyJob job;
    job.kind = kRectPocket;
    job.objNo = 1;
    job.ws = ws;
    job.rates = verify::MachineRates::defaults(false);
    job.program = clean;
    const VerifyOutcome ok = verifyJob(job, nullptr);
    QVERIFY(ok.error.empty());
    QVERIFY(!ok.report.faulty(ok.tol));

    // The first feed to the floor goes 1 mm deeper; the last feed line of
    // the program (a finishing pass along a wall) is dropped.
    std::string broken = clean;
    const std::size_t plunge = broken.find("Z-10.000");
    QVERIFY(plunge != std::string::npos);
    broken.replace(plunge, 8, "Z-11.000");
    job.program = broken;
    const VerifyOutcome bad = verifyJob(job, nullptr);
    QVERIFY(bad.error.empty());
    QVERIFY(bad.report.hasGouge());
    QVERIFY(bad.report.gouge.belowFloor);
    QVERIFY(std::fabs(bad.report.gouge.depth - 1.0) < 0.01);

    // Leave the outer half of the pocket uncut: the moves at the floor stop
    // half way, the retract and the end follow.
    {
        std::vector<std::string> lines;
        std::size_t at = 0, nl;
        while ((nl = clean.find("\r\n", at)) != std::string::npos) {
            lines.push_back(clean.substr(at, nl - at));
            at = nl + 2;
        }
        std::size_t first = 0, end = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (!first && lines[k].rfind("G01 Z-10.000", 0) == 0) first = k + 1;
            if (first && k > first && !end && lines[k].rfind("X", 0) != 0) end = k;
        }
        QVERIFY(first > 0 && end > first + 20);
        std::string half;
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (k < first || k >= end || k < first + (end - first) / 2) half += lines[k] + "\r\n";
        job.program = half;
    }
    const VerifyOutcome left = verifyJob(job, nullptr);
    QVERIFY(left.error.empty());
    QVERIFY(left.report.leftoverBeyond(left.tol));

    InsSimu view;
    view.resize(700, 500);
    for (const VerifyOutcome* o : {&ok, &bad, &left}) {
        const verify::NcObject& obj = o->program.objects.front();
        drawVerification(view, ws.mtrl, *o->field, o->intent, o->report, o->tol, o->program,
                         obj.firstMove, obj.endMove);
        view.clearOverlay(); // the marks without the path over them
        drawVerification(view, ws.mtrl, *o->field, o->intent, o->report, o->tol, o->program,
                         obj.firstMove, obj.firstMove);
        view.setViewMode(kViewTop);
        const QImage img = view.renderImage(700, 500);
        const int gouge = countColour(img, verifycolor::kGouge),
                  leftover = countColour(img, verifycolor::kLeftover);
        if (o == &ok) {
            QCOMPARE(gouge + leftover, 0);
        } else if (o == &bad) {
            QVERIFY(gouge > 0);
            QCOMPARE(leftover, 0);
        } else {
            QVERIFY(leftover > 200);
        }
    }
}

// ---------------------------------------------------------------- long work

void TestVerify::cancelStopsTheWork() {
    SimPralvex w;
    largePocket(w);
    w.show();
    w.openObjectPage(kRectPocket, 1);
    auto* bar = w.findChild<QStackedWidget*>("barStack");
    w.findChild<QPushButton*>("verifyBtn")->click();
    QVERIFY(w.verifier()->busy());
    // The progress dialog comes up and its "Cancel" stops the work.
    QTRY_VERIFY_WITH_TIMEOUT(w.verifier()->dialog() && w.verifier()->dialog()->isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(w.verifier()->progress() > 0, 60000);
    const double at = w.verifier()->progress();
    QVERIFY(at < 0.9);
    QPushButton* cancel = w.verifier()->dialog()->findChild<QPushButton*>();
    QVERIFY(cancel);
    cancel->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.verifier()->busy(), 20000);
    QVERIFY(w.verifier()->progress() < 0.95);
    // Nothing is shown: the object view stays, the page editable.
    QCOMPARE(bar->currentIndex(), kObjectBar);
    QVERIFY(w.findChild<QLabel*>("verifyLbl")->text().isEmpty());
    QVERIFY(w.currentPage()->preview()->overlay().empty());
}

void TestVerify::eventLoopRunsWhileVerifying() {
    SimPralvex w;
    largePocket(w);
    w.show();
    w.openObjectPage(kRectPocket, 1);
    int ticks = 0;
    std::vector<double> seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (w.verifier()->busy()) seen.push_back(w.verifier()->progress());
    });
    timer.start(20);
    QElapsedTimer clock;
    clock.start();
    w.findChild<QPushButton*>("verifyBtn")->click();
    // The click returns at once; timers and paints go on while it works.
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(w.verifier()->busy());
    QTRY_VERIFY_WITH_TIMEOUT(seen.size() > 10 && seen.back() > seen.front(), 60000);
    QVERIFY(ticks > 10);
    w.verifier()->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!w.verifier()->busy(), 20000);
}

// ---------------------------------------------------------------- schedule and settings

void TestVerify::scheduleTimeAfterExport() {
    {
        Workspace ws;
        clearWorkspace(ws);
        station(ws);
        QVERIFY(saveStateFile(ws, "."));
    }
    SimPralvex w;
    place(w, caseOf("rect_pocket"));
    place(w, caseOf("line_drilling"));
    w.workspace().sched[0] = 21;
    w.workspace().sched[3] = 101;
    static QString target;
    target = work->file("SCHED.CNC");
    SimPralvex::setFileChooser([](bool, const QString&) { return target; });
    auto* lbl = w.findChild<QLabel*>("schTimeLbl");
    QVERIFY(lbl->text().isEmpty());
    w.findChild<QPushButton*>("schExpCncBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.verifier()->busy() && !lbl->text().isEmpty(), 30000);

    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto t = programTime(f.readAll().toStdString(), false,
                               machineRates(loadStationRates(), false), nullptr);
    QVERIFY(t && *t > 0);
    QCOMPARE(lbl->text(), QStringLiteral("Schedule time ") + clockText(*t));
}

void TestVerify::ratesInTheStationUnit() {
    OthersDlg dlg;
    dlg.setRates({5080, 254}, true);
    auto* rapid = dlg.findChild<QLineEdit*>("rapidEdit");
    auto* accel = dlg.findChild<QLineEdit*>("accelEdit");
    QCOMPARE(rapid->text(), QStringLiteral("200.0000"));
    QCOMPARE(accel->text(), QStringLiteral("10.0000"));
    QCOMPARE(dlg.findChild<QLabel*>("rapidLbl")->text(), QStringLiteral("Rapid Rate (inch/min)"));
    rapid->setText(QStringLiteral("100"));
    accel->setText(QString()); // not a number: the old value stays
    const StationRates r = dlg.rates({5080, 254}, true);
    QCOMPARE(r.rapidMmPerMin, 2540.0);
    QCOMPARE(r.accelMmPerS2, 254.0);

    // Kept with the settings and handed to the estimate in the unit.
    saveStationRates(r);
    const verify::MachineRates inch = machineRates(loadStationRates(), true);
    QVERIFY(std::fabs(inch.rapid - 100) < 1e-9 && std::fabs(inch.accel - 10) < 1e-9);
    saveStationRates({0, 0});
    const verify::MachineRates def = machineRates(loadStationRates(), false);
    QCOMPARE(def.rapid, verify::MachineRates::defaults(false).rapid);

    // A slower machine takes longer over the same program.
    Workspace ws;
    clearWorkspace(ws);
    station(ws);
    SideData side;
    const std::vector<unsigned char> rec = caseOf("line_drilling").make(side);
    std::memcpy(ws.record(kLineDrilling, 1), rec.data(), rec.size());
    storeRecord(ws, kLineDrilling, 1);
    const std::string prog = cncFileText(exportObject(kLineDrilling, 1, ws, side).items);
    const auto fast = programTime(prog, false, machineRates({20000, 2000}, false), nullptr);
    const auto slow = programTime(prog, false, machineRates({2000, 200}, false), nullptr);
    QVERIFY(fast && slow && *slow > *fast);
}

// ---------------------------------------------------------------- pictures

// One object of each family verified in the window, the window saved: run
// with PRALVEX_VERIFY_SHOTS set to a folder (on a real display or offscreen).
void TestVerify::screenshots() {
    const QString out = qEnvironmentVariable("PRALVEX_VERIFY_SHOTS");
    if (out.isEmpty()) QSKIP("PRALVEX_VERIFY_SHOTS names no folder");
    QVERIFY(QDir().mkpath(out));
    const struct {
        const char* family;
        const char* name;
    } shots[] = {{"face_milling", "face_milling"}, {"pocket", "rect_pocket"},
                 {"island", "round_island"},       {"side", "rect_side"},
                 {"drilling", "matrix_drilling"},  {"tapping", "line_tapping"},
                 {"engraving", "text_engraving"}};
    for (const auto& s : shots) {
        const Case& c = caseOf(s.name);
        SimPralvex w;
        station(w.workspace());
        place(w, c);
        w.resize(982, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.openObjectPage(c.kind, 1);
        w.findChild<QPushButton*>("verifyBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.verifier()->busy(), 60000);
        w.currentPage()->preview()->setViewMode(kViewIso);
        w.currentPage()->preview()->update();
        QTest::qWait(200);
        QVERIFY(w.grab().save(
            QDir(out).filePath(QStringLiteral("verify_%1.png").arg(QLatin1String(s.family)))));
        qInfo("%s: %s", s.family, qPrintable(w.findChild<QLabel*>("verifyLbl")->text()));
    }
}

QTEST_MAIN(TestVerify)
// A material of no size leaves nothing to cut: the label says so rather than
// reporting the object as cut as intended.
void TestVerify::noMaterialIsNotAsIntended() {
    const Case& c = caseOf("rect_pocket");
    SimPralvex w;
    station(w.workspace());
    place(w, c);
    w.workspace().mtrl.Width = 0;
    w.workspace().mtrl.Length = 0;
    w.workspace().mtrl.Radius = 0;
    w.resize(982, 600);
    w.show();
    w.openObjectPage(c.kind, 1);
    QVERIFY(w.currentPage());
    w.findChild<QPushButton*>("verifyBtn")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.verifier()->busy(), 60000);
    const QString text = w.findChild<QLabel*>("verifyLbl")->text();
    QVERIFY2(text.endsWith(QStringLiteral("   Cuts no material")), qPrintable(text));
}

#include "tst_verify.moc"
