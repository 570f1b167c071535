// An operator's whole round with the contour editor on a Contour Pocket: the
// L is entered point by point in several entry modes, checked, and the page's
// program is then the program of that L.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/simpralvex.h"
#include "editors/cntreditor.h"
#include "guitest.h"
#include "model/sidefiles.h"
#include "pages/abstrinspara.h"
#include "simu/inssimu.h"

using namespace pralvex;

namespace {

// The L: 60 x 50, arm widths 20, its inner corner rounded with radius 10
// round (30, 30).
bool insideL(double x, double y) {
    const bool inArms =
        (x >= 0 && x <= 60 && y >= 0 && y <= 20) || (x >= 0 && x <= 20 && y >= 0 && y <= 50);
    const bool inFillet =
        x >= 20 && x <= 30 && y >= 20 && y <= 30 && std::hypot(x - 30, y - 30) >= 10;
    return inArms || inFillet;
}

double segmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// Distance from the L's walls.
double wallDistance(double x, double y) {
    const double lines[6][4] = {{0, 0, 60, 0},    {60, 0, 60, 20}, {60, 20, 30, 20},
                                {20, 30, 20, 50}, {20, 50, 0, 50}, {0, 50, 0, 0}};
    double d = 1e9;
    for (const auto& l : lines)
        d = std::min(d, segmentDistance(x, y, l[0], l[1], l[2], l[3]));
    // The fillet spans the quarter between the directions -x and -y from its centre.
    if (x <= 30 && y <= 30) d = std::min(d, std::abs(std::hypot(x - 30, y - 30) - 10));
    return d;
}

} // namespace

class TestContourFlow : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void enterCheckAndExportAnL();

  private:
    std::unique_ptr<test::WorkDir> work;
};

void TestContourFlow::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<test::WorkDir>();
    stationSide() = SideData{};
    AbstrInsPara::setPointListEditor({});
}

void TestContourFlow::cleanup() {
    work.reset();
}

void TestContourFlow::enterCheckAndExportAnL() {
    SimPralvex w;
    Workspace& ws = w.workspace();
    ws.toolRadii[0] = 3000; // tool 1: diameter 6 mm
    CPRec& rec = ws.rec<kContourPocket>(1);
    rec.Depth = 4;
    rec.mfg.ToolNumber = 1;
    rec.mfg.UpZ = 5;
    rec.mfg.StepDepth = 4;
    w.openObjectPage(kContourPocket, 1);
    AbstrInsPara* page = w.currentPage();
    QVERIFY(page);
    QPushButton* contourBtn = test::sideDataButton(page);
    QVERIFY(contourBtn);

    int pathElements = 0;
    QString title;
    QStringList nestedDialogs; // what popped up over the editor, answered with OK
    test::ModalAnswer operatorAtWork([&](QWidget* dlg) {
        title = dlg->windowTitle();
        QTimer over;
        over.setInterval(10);
        QObject::connect(&over, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (!top || top == dlg || !top->isVisible()) return;
            QString text;
            for (auto* l : top->findChildren<QLabel*>())
                text += l->text() + ' ';
            for (auto* t : top->findChildren<QTextEdit*>())
                text += t->toPlainText() + ' ';
            nestedDialogs << top->windowTitle() + ": " + text.simplified();
            if (auto* box = qobject_cast<QMessageBox*>(top))
                box->accept();
            else if (auto* ok = top->findChild<QPushButton*>("okBtn"))
                ok->click();
            else
                static_cast<QDialog*>(top)->reject();
        });
        over.start();
        auto btn = [&](const char* name) { dlg->findChild<QPushButton*>(name)->click(); };
        // The open point's editors are the cells of the point table (those of
        // the point before are still waiting for their deletion).
        auto cell = [&](int row) {
            return dlg->findChild<QTableWidget*>("paraTable")->cellWidget(row, 0);
        };
        auto edit = [&](int row, const char* text) {
            auto* e = qobject_cast<QLineEdit*>(cell(row));
            e->setText(QString::fromLatin1(text));
            emit e->editingFinished();
        };
        // Cycles the open point's entry mode until the label names `mode`.
        auto mode = [&](const char* name) {
            for (int i = 0; i < 4 && dlg->findChild<QLabel*>("vectorLbl")->text() != name; ++i)
                btn("vectorBtn");
        };
        auto type = [&](int index) {
            auto* c = qobject_cast<QComboBox*>(cell(2));
            c->setCurrentIndex(index);
            emit c->activated(index);
        };
        auto point = [&](const char* m, const char* a, const char* b, int kindIndex = 0,
                         const char* radius = nullptr) {
            btn("appendBtn");
            btn("enterBtn");
            mode(m);
            if (kindIndex) type(kindIndex);
            if (radius) edit(3, radius);
            edit(0, a);
            edit(1, b);
            btn("pntRetBtn");
        };
        // P00 stays at the origin.
        point("Rel-Cartesian", "60", "0");           // (60, 0)
        point("Rel-Polar", "20", "90");              // (60, 20)
        point("Rel-Cartesian", "-30", "0");          // (30, 20)
        point("Abs-Cartesian", "20", "30", 1, "10"); // CW radius 10 to (20, 30)
        point("Rel-Polar", "20", "90");              // (20, 50)
        point("Abs-Polar", "50", "90");              // (0, 50)
        point("Abs-Cartesian", "0", "0");            // closes on P00
        btn("checkBtn");
        auto* view = dlg->findChild<InsSimu*>();
        pathElements = view ? int(view->lineLayer(2).size()) : -1;
        btn("cntrRetBtn");
    });
    contourBtn->click();
    QVERIFY(operatorAtWork.answered);
    QVERIFY2(nestedDialogs.isEmpty(), qPrintable(nestedDialogs.join('\n')));
    QCOMPARE(title, QString("Contour Pocket"));
    QVERIFY2(pathElements > 10, qPrintable(QString::number(pathElements)));

    // The list is the L, written to its side file, and the button counts it.
    const PntList& l = stationSide().list(kContourPocket, 1);
    QCOMPARE(int(l.size()), 8);
    const double want[8][2] = {{0, 0},   {60, 0},  {60, 20}, {30, 20},
                               {20, 30}, {20, 50}, {0, 50},  {0, 0}};
    for (int i = 0; i < 8; ++i) {
        QVERIFY2(std::abs(l[i].posX - want[i][0]) < 1e-9 && std::abs(l[i].posY - want[i][1]) < 1e-9,
                 qPrintable(QString("P%1 at (%2, %3)").arg(i).arg(l[i].posX).arg(l[i].posY)));
    }
    QCOMPARE(l[4].pntType, kPntCW);
    QCOMPARE(contourBtn->text(), QString("8-Point"));
    PntList onDisk;
    QVERIFY(loadCntrFile("CP1", onDisk));
    QCOMPARE(int(onDisk.size()), 8);

    // The object's program cuts inside the L, a tool radius off its walls,
    // and reaches every arm.
    bool hasErrors = true;
    QStringList nc;
    const QStringList messages = page->checkParams(hasErrors, nc, 0);
    QVERIFY2(!hasErrors, qPrintable(messages.join('\n')));
    QVERIFY(!nc.isEmpty());
    const QRegularExpression word(QStringLiteral("([XYZ])(-?[0-9.]+)"));
    double x = 0, y = 0, z = 100, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    int motion = 0, cuts = 0; // the modal G00..G03
    bool arcSeen = false;
    const QRegularExpression motionWord(QStringLiteral("G0?([0-3])(?![0-9])"));
    for (const QString& line : nc) {
        const auto g = motionWord.match(line);
        if (g.hasMatch()) motion = g.captured(1).toInt();
        auto it = word.globalMatch(line);
        bool moved = false;
        while (it.hasNext()) {
            const auto m = it.next();
            const double v = m.captured(2).toDouble();
            if (m.captured(1) == "X")
                x = v;
            else if (m.captured(1) == "Y")
                y = v;
            else
                z = v;
            moved = true;
        }
        if (!moved || motion == 0 || z > -3.999) continue; // only feed moves at the floor
        ++cuts;
        if (motion == 2 || motion == 3) arcSeen = true;
        QVERIFY2(insideL(x, y) && wallDistance(x, y) >= 3 - 1e-3, qPrintable("gouge at " + line));
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    QVERIFY(cuts > 10);
    QVERIFY(arcSeen); // the fillet is cut with arcs
    QVERIFY(std::abs(minX - 3) < 0.01 && std::abs(maxX - 57) < 0.01);
    QVERIFY2(std::abs(minY - 3) < 0.01 && std::abs(maxY - 47) < 0.01,
             qPrintable(QString("%1 %2").arg(minY).arg(maxY)));
}

QTEST_MAIN(TestContourFlow)
#include "tst_contourflow.moc"
