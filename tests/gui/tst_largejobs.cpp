// Large jobs in the window: the check behind "Shape" and the exports of an
// object of tens of thousands of path elements run while the window goes on
// drawing itself (its timers keep firing), with "Working..." shown when
// they take long, and their results are those of the core run directly.

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

#include "app/busyrun.h"
#include "app/simpralvex.h"
#include "guitest.h"
#include "model/sanitize.h"
#include "nc/export.h"

using namespace pralvex;
using namespace pralvex::test;

namespace {

// Watches the event loop while a command runs: counts timer ticks, notes
// the text of a "Working..." dialog and closes any other modal dialog (none
// is expected: an unexpected one would otherwise wait for an answer for
// ever).
class LoopWatch {
  public:
    LoopWatch() {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            ++ticks;
            if (onTick) onTick();
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            if (auto* working = qobject_cast<QProgressDialog*>(modal)) {
                workingText = working->labelText();
            } else {
                unexpected = modal->windowTitle();
                modal->close();
            }
        });
        timer.start();
    }
    // Runs `command` and counts the ticks that fire while it runs.
    void during(const std::function<void()>& command) {
        ticks = 0;
        command();
        ticksDuring = ticks;
    }

    int ticks = 0, ticksDuring = 0;
    QString workingText; // the label of the "Working..." dialog, when one showed
    QString unexpected;  // the title of another modal dialog
    std::function<void()> onTick;

  private:
    QTimer timer;
};

QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QString chosenFile;
QString chooser(bool, const QString&) {
    return chosenFile;
}

// Rect Pocket 1: a 4000.99 square cleared at full step with a 5 mm tool, 60
// levels: about 60,000 path elements, at position 1 of the schedule.
void writeLargeStation() {
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    ws->toolRadii[0] = 5000;
    RPRec& p = ws->rec<kRectPocket>(1);
    p.Width = p.Length = 4000.99;
    p.Depth = 60;
    p.mfg.ToolNumber = 1;
    p.mfg.SpindleRPM = 8000;
    p.mfg.UpZ = 5;
    p.mfg.CutDir = kCutCW;
    p.mfg.StepDepth = 1;
    p.mfg.StepWid = 100;
    p.mfg.Feedrate = 1200;
    p.mfg.ZDirFeed = 300;
    sanitize(p, *ws);
    ws->sched[0] = schedCode(kRectPocket, 1);
    QVERIFY(saveStateFile(*ws, "."));
}

template <class W> W* child(const SimPralvex& w, const char* name) {
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    if (!c) qFatal("no child %s", name);
    return c;
}

void openRectPocket1(SimPralvex& w) {
    emit child<QComboBox>(w, "objItemIdx2")->activated(0);
    QVERIFY(w.currentPage() != nullptr);
    QCOMPARE(w.currentKind(), int(kRectPocket));
}

} // namespace

class TestLargeJobs : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void busyRunHandsBackResultAndShowsWorking();
    void quickWorkShowsNothing();
    void failureComesBackOnTheGuiThread();
    void windowStaysOpenWhileBusy();
    void shapeOfALargePocketKeepsDrawing();
    void objectExportOfALargePocket();
    void scheduleExportOfALargePocket();

  private:
    std::unique_ptr<WorkDir> work;
};

void TestLargeJobs::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<WorkDir>();
    stationSide() = SideData{};
    chosenFile.clear();
    SimPralvex::setFileChooser(&chooser);
}

void TestLargeJobs::cleanup() {
    SimPralvex::setFileChooser(nullptr);
    work.reset();
}

void TestLargeJobs::busyRunHandsBackResultAndShowsWorking() {
    LoopWatch watch;
    int result = 0;
    bool busyInside = false;
    watch.onTick = [&] { busyInside = busyInside || busyRunning(); };
    watch.during([&] {
        result = runBusy(nullptr, [] {
            QThread::msleep(3 * kBusyDelayMs);
            return 42;
        });
    });
    QCOMPARE(result, 42);
    QVERIFY(watch.ticksDuring > 0);
    QVERIFY(busyInside);
    QVERIFY(!busyRunning());
    QCOMPARE(watch.workingText, QStringLiteral("Working..."));
    QVERIFY(watch.unexpected.isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr); // gone with the work
}

void TestLargeJobs::quickWorkShowsNothing() {
    LoopWatch watch;
    int calls = 0;
    watch.during([&] { runBusy(nullptr, [&] { ++calls; }); });
    QCOMPARE(calls, 1);
    QVERIFY(watch.workingText.isEmpty());
}

void TestLargeJobs::failureComesBackOnTheGuiThread() {
    QThread* thrownOn = nullptr;
    try {
        runBusy(nullptr, [&] {
            thrownOn = QThread::currentThread();
            throw std::runtime_error("generator fault");
        });
        QFAIL("nothing was thrown");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("generator fault"));
    }
    QVERIFY(thrownOn != nullptr && thrownOn != QThread::currentThread());
    QVERIFY(!busyRunning());
}

// Closing the window would close the page whose record the work reads.
void TestLargeJobs::windowStaysOpenWhileBusy() {
    SimPralvex w;
    w.show();
    bool closed = true;
    bool tried = false;
    QTimer::singleShot(10, &w, [&] {
        tried = true;
        closed = w.close();
    });
    runBusy(&w, [] { QThread::msleep(2 * kBusyDelayMs); });
    QVERIFY(tried);
    QVERIFY(!closed);
    QVERIFY(w.isVisible());
    QVERIFY(w.close()); // and closes once the work is done
}

void TestLargeJobs::shapeOfALargePocketKeepsDrawing() {
    writeLargeStation();
    SimPralvex w;
    openRectPocket1(w);
    LoopWatch watch;
    watch.during([&] { child<QPushButton>(w, "simuBtn")->click(); });
    QVERIFY2(watch.unexpected.isEmpty(), qPrintable(watch.unexpected));
    QVERIFY(watch.ticksDuring > 0);
    // As before: the finished shape in the preview, the simulation bar, the
    // editors locked.
    QCOMPARE(child<QStackedWidget>(w, "sketchStack")->currentIndex(), 1);
    QCOMPARE(child<QStackedWidget>(w, "barStack")->currentIndex(), 3);
    QVERIFY(w.currentPage()->lastPathEstimate() > 10000);
}

void TestLargeJobs::objectExportOfALargePocket() {
    writeLargeStation();
    SimPralvex w;
    openRectPocket1(w);
    chosenFile = work->file("obj.CNC");
    LoopWatch watch;
    watch.during([&] { child<QPushButton>(w, "objExpCncBtn")->click(); });
    QVERIFY2(watch.unexpected.isEmpty(), qPrintable(watch.unexpected));
    QVERIFY(watch.ticksDuring > 0);
    // The program as the core makes it, one item per line.
    const ObjectExport ex = exportObject(kRectPocket, 1, w.workspace(), stationSide());
    QVERIFY(ex.mayWrite() && !ex.showDialog());
    QVERIFY(ex.items.size() > 50000);
    QCOMPARE(fileBytes(chosenFile), bytesOf(cncFileText(ex.items)));
}

void TestLargeJobs::scheduleExportOfALargePocket() {
    writeLargeStation();
    SimPralvex w;
    chosenFile = work->file("job.CNC");
    LoopWatch watch;
    watch.during([&] { child<QPushButton>(w, "schExpCncBtn")->click(); });
    QVERIFY2(watch.unexpected.isEmpty(), qPrintable(watch.unexpected));
    QVERIFY(watch.ticksDuring > 0);
    auto ws = std::make_unique<Workspace>(w.workspace());
    auto side = std::make_unique<SideData>();
    const ScheduleExport ex = exportSchedule(*ws, *side);
    QVERIFY(ex.mayWrite() && !ex.showDialog());
    const QByteArray bytes = fileBytes(chosenFile);
    QVERIFY(bytes.size() > 1000000);
    QCOMPARE(bytes, bytesOf(cncFileText(ex.items)));
}

QTEST_MAIN(TestLargeJobs)
#include "tst_largejobs.moc"
