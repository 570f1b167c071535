// The contour editor: list rows, Append/Insert/Remove with their limit, the
// point page's entry modes and radius test, and what the view shows for
// hole lists, contours and the contour check.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <cmath>
#include <memory>
#include <vector>

#include "editors/cntreditor.h"
#include "guitest.h"
#include "model/records.h"
#include "model/workspace.h"
#include "simu/inssimu.h"

using namespace pralvex;
using pralvex::test::ModalAnswer;

Q_DECLARE_METATYPE(pralvex::PntList)

namespace {

struct Pt {
    double x, y;
    std::int32_t type = kPntLine;
    double radius = 0;
};

PntList makeList(std::initializer_list<Pt> pts) {
    PntList l;
    for (const Pt& p : pts) {
        CntrPnt c;
        c.posX = p.x;
        c.posY = p.y;
        c.pntType = l.empty() ? kPntInit : p.type;
        c.radius = p.radius;
        l.push_back(c);
    }
    return l;
}

// 40 x 20 with a channel 3 wide up from its top edge: a tool of diameter 4
// does not fit the channel.
PntList slotContour() {
    return makeList({{0, 0},
                     {40, 0},
                     {40, 20},
                     {21.5, 20},
                     {21.5, 30},
                     {18.5, 30},
                     {18.5, 20},
                     {0, 20},
                     {0, 0}});
}

// An L of 30 x 20 whose inner corner is rounded by a CW arc of radius 5.
PntList lShape() {
    return makeList(
        {{0, 0}, {30, 0}, {30, 10}, {15, 10}, {10, 15, kPntCW, 5}, {10, 20}, {0, 20}, {0, 0}});
}

std::vector<WorldSeg> allLines(const InsSimu& v) {
    std::vector<WorldSeg> out;
    for (int n = 0; n < kSimLayers; ++n)
        out.insert(out.end(), v.lineLayer(n).begin(), v.lineLayer(n).end());
    return out;
}

bool sameLines(const std::vector<WorldSeg>& a, const std::vector<WorldSeg>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].a.x != b[i].a.x || a[i].a.y != b[i].a.y || a[i].b.x != b[i].b.x ||
            a[i].b.y != b[i].b.y)
            return false;
    return true;
}

} // namespace

class TestCntrEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<Workspace> ws;
    CPRec cp{};
    IDrRec idr{};
    PntList list;
    std::unique_ptr<CntrEditor> ed;

    template <class W> W* child(const char* name) {
        W* w = ed->findChild<W*>(QLatin1String(name));
        if (!w) qWarning("no widget %s", name);
        return w;
    }
    void click(const char* name) {
        auto* b = child<QPushButton>(name);
        QVERIFY(b);
        b->click();
    }
    void open(InsKind kind, bool inch = false) {
        const void* rec = kind == kIrregularDrilling ? static_cast<const void*>(&idr) : &cp;
        ed->setCntrData(list, kind, rec, inch, false, *ws, 1);
    }
    void select(int row) { child<QListWidget>("pntList")->setCurrentRow(row); }
    // Types into a point-page editor and leaves it with Return, as the
    // operator does.
    void type(const char* name, const char* text) {
        auto* e = child<QLineEdit>(name);
        QVERIFY(e);
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(text));
        QTest::keyClick(e, Qt::Key_Return);
    }
    QStringList rows() {
        QStringList out;
        auto* l = child<QListWidget>("pntList");
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    QString text(const char* name) { return child<QLineEdit>(name)->text(); }
    int page() { return child<QStackedWidget>("majorStack")->currentIndex(); }
    int bar() { return child<QStackedWidget>("barStack")->currentIndex(); }
    QStringList rowLabels() {
        QStringList out;
        auto* t = child<QTableWidget>("paraTable");
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->verticalHeaderItem(r)->text();
        return out;
    }

  private slots:
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("no widget")));
        QLocale::setDefault(QLocale::c());
        ws = std::make_unique<Workspace>();
        clearWorkspace(*ws);
        ws->toolRadii[0] = 2000; // tool 1: radius 2 mm
        cp = CPRec{};
        cp.Depth = 2;
        cp.mfg.ToolNumber = 1;
        cp.mfg.UpZ = 5;
        cp.mfg.StepDepth = 2;
        cp.mfg.StepWid = 100;
        cp.mfg.Feedrate = 700;
        cp.mfg.ZDirFeed = 150;
        cp.mfg.FineFeed = 350;
        idr = IDrRec{};
        idr.ToolNumber = 1;
        list.clear();
        ed = std::make_unique<CntrEditor>();
    }
    void cleanup() { ed.reset(); }

    void emptyListShowsOneZeroRow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("inch");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("barPage");
        QTest::newRow("contour mm")
            << int(kContourPocket) << false << "P00 Init(0.000, 0.000)" << 0;
        QTest::newRow("contour inch")
            << int(kContourSide) << true << "P00 Init(0.0000, 0.0000)" << 0;
        QTest::newRow("holes mm") << int(kIrregularDrilling) << false << "P00(0.000, 0.000)" << 1;
        QTest::newRow("holes inch")
            << int(kIrregularDrilling) << true << "P00(0.0000, 0.0000)" << 1;
    }
    void emptyListShowsOneZeroRow() {
        QFETCH(int, kind);
        QFETCH(bool, inch);
        QFETCH(QString, row);
        QFETCH(int, barPage);
        open(kind, inch);
        QCOMPARE(rows(), QStringList{row});
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(list[0].pntType, kPntInit);
        QCOMPARE(bar(), barPage);
        QCOMPARE(page(), 0);
    }

    void appendClosesOnPointZero() {
        list = makeList({{5, 5}});
        list[0].vecMode = kAbsPolar;
        open(kContourPocket);
        click("appendBtn");
        QCOMPARE(rows(), (QStringList{"P00 Init(5.000, 5.000)", "P01 Line(5.000, 5.000)"}));
        QCOMPARE(ed->currentRow(), 1);
        QCOMPARE(list[1].vecMode, kAbsPolar); // the mode of the last point
        QCOMPARE(list[1].pntNo, 1);
    }

    void insertAfterTheSelectedRow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("last row closes on point 0") << 2 << 1.0 << 2.0;
        QTest::newRow("middle row copies the point") << 1 << 10.0 << 0.0;
    }
    void insertAfterTheSelectedRow() {
        QFETCH(int, row);
        QFETCH(double, x);
        QFETCH(double, y);
        list = makeList({{1, 2}, {10, 0}, {10, 10, kPntCW, 6}});
        open(kContourPocket);
        select(row);
        click("insertBtn");
        QCOMPARE(list.size(), std::size_t(4));
        const CntrPnt& p = list[static_cast<std::size_t>(row + 1)];
        QCOMPARE(p.pntType, kPntLine);
        QCOMPARE(p.posX, x);
        QCOMPARE(p.posY, y);
        QCOMPARE(ed->currentRow(), row + 1);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(list[static_cast<std::size_t>(i)].pntNo, i);
    }

    void removeKeepsAStartPoint() {
        list = makeList({{7, 7}});
        open(kContourPocket);
        click("removeBtn");
        QCOMPARE(rows(), QStringList{"P00 Init(0.000, 0.000)"});

        // Removing point 0 makes the next point the start: Init, no radius.
        list = makeList({{0, 0}, {10, 0, kPntCW, 6}, {10, 10}});
        open(kContourPocket);
        click("removeBtn");
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0].pntType, kPntInit);
        QCOMPARE(list[0].radius, 0.0);
        // Removing the last row selects the new last row.
        select(1);
        click("removeBtn");
        QCOMPARE(ed->currentRow(), 0);
        QCOMPARE(list.size(), std::size_t(1));
    }

    void sixtyFourPointsAtMost() {
        list.assign(63, CntrPnt{});
        open(kIrregularDrilling);
        click("appendBtn2");
        QCOMPARE(list.size(), std::size_t(kMaxCntrPoints));
        click("appendBtn2");
        click("insertBtn2");
        QCOMPARE(list.size(), std::size_t(kMaxCntrPoints));
        QCOMPARE(rows().size(), kMaxCntrPoints);
    }

    // Return in a point's last field finishes it and opens the next one: a
    // contour's new last point closes on point 0, a hole starts on the hole
    // entered last. The last Return of a run leaves a new point on the spot
    // of the one before; the Return button then takes it out again, unless
    // it closes the contour.
    void returnInTheLastFieldOpensTheNextPoint() {
        list = makeList({{0, 0}, {10, 0}});
        open(kContourPocket);
        ed->show();
        QVERIFY(QTest::qWaitForWindowActive(ed.get()));
        select(1);
        click("enterBtn");
        type("xEdt", "10"); // Return in a field that is not the last only takes the value
        QCOMPARE(list.size(), std::size_t(2));
        type("radiusEdt", "0");
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(page(), 1);
        QCOMPARE(child<QLabel>("pntNoLbl")->text(), QString("P02"));
        QCOMPARE(list[2].posX, 0.0);
        QCOMPARE(list[2].posY, 0.0);
        auto* x = child<QLineEdit>("xEdt");
        QCOMPARE(QApplication::focusWidget(), x);
        QTest::qWait(20);
        QCOMPARE(x->selectedText(), x->text());
        type("xEdt", "10");
        type("yEdt", "10");
        type("radiusEdt", "0");
        QCOMPARE(child<QLabel>("pntNoLbl")->text(), QString("P03"));
        click("pntRetBtn"); // P03 on point 0 closes the contour: it stays
        QCOMPARE(page(), 0);
        QCOMPARE(rows(), (QStringList{"P00 Init(0.000, 0.000)", "P01 Line(10.000, 0.000)",
                                      "P02 Line(10.000, 10.000)", "P03 Line(0.000, 0.000)"}));

        list = makeList({{0, 0}, {10, 0}});
        open(kIrregularDrilling);
        select(1);
        click("enterBtn2");
        type("yEdt", "5");
        QCOMPARE(child<QLabel>("pntNoLbl")->text(), QString("P02"));
        QCOMPARE(text("xEdt"), QString("10.000")); // starts on the hole before
        QCOMPARE(text("yEdt"), QString("5.000"));
        type("xEdt", "20");
        type("yEdt", "5");
        click("pntRetBtn"); // P03 untouched on P02's spot: no second hole there
        QCOMPARE(rows(),
                 (QStringList{"P00(0.000, 0.000)", "P01(10.000, 5.000)", "P02(20.000, 5.000)"}));
        QCOMPARE(ed->currentRow(), 2);
        QCOMPARE(bar(), 1);
    }

    // An arc that cannot reach: Return in the radius brings no box, the
    // point stays open; at the point limit Return goes back to the list.
    void returnInTheLastFieldRefusesAndStops() {
        list = makeList({{0, 0}, {10, 0}});
        open(kContourPocket);
        select(1);
        click("enterBtn");
        child<QComboBox>("typeCmb")->setCurrentIndex(1); // CW
        ModalAnswer anyBox([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        type("radiusEdt", "4");
        QTest::qWait(30);
        QVERIFY(!anyBox.answered);
        QCOMPARE(page(), 1);
        QCOMPARE(list.size(), std::size_t(2));
        type("radiusEdt", "5");
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(list[1].pntType, kPntCW);

        list.assign(63, CntrPnt{});
        open(kIrregularDrilling);
        select(62);
        click("enterBtn2");
        type("yEdt", "1");
        QCOMPARE(list.size(), std::size_t(kMaxCntrPoints));
        QCOMPARE(page(), 1);
        type("yEdt", "2");
        QCOMPARE(list.size(), std::size_t(kMaxCntrPoints));
        QCOMPARE(page(), 0);
        QCOMPARE(list[63].posY, 2.0);
    }

    // A new hole starts on the hole entered last (Append) or on the selected
    // one (Insert, also after the last row), open for editing.
    void newHoleStartsOnTheHoleBefore() {
        list = makeList({{0, 0}, {7, 8}});
        open(kIrregularDrilling);
        click("appendBtn2");
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(list[2].posX, 7.0);
        QCOMPARE(list[2].posY, 8.0);
        QCOMPARE(page(), 1);
        QCOMPARE(child<QLabel>("pntNoLbl")->text(), QString("P02"));
        type("xEdt", "9");
        click("pntRetBtn");
        QCOMPARE(list[2].posX, 9.0);

        select(2);
        click("insertBtn2");
        QCOMPARE(list.size(), std::size_t(4));
        QCOMPARE(list[3].posX, 9.0);
        QCOMPARE(list[3].posY, 8.0);
        QCOMPARE(page(), 1);
        QCOMPARE(child<QLabel>("pntNoLbl")->text(), QString("P03"));
    }

    // Ten points pasted with Ctrl+V into the list: appended after the
    // points there, arcs included, the last one selected.
    void pasteTenPoints() {
        list = makeList({{0, 0}});
        open(kContourPocket);
        ed->show();
        QVERIFY(QTest::qWaitForWindowActive(ed.get()));
        auto* pl = child<QListWidget>("pntList");
        pl->setFocus();
        QGuiApplication::clipboard()->setText(
            "10 0\n20 0\r\n30 10 10 CCW\n30 20\n20,30\n10;30\n\n0\t20\n0 10\n5 5 5 cw\n0 0\n");
        QTest::keyClick(pl, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(list.size(), std::size_t(11));
        QCOMPARE(rows().at(3), QString("P03 CCW(30.000, 10.000)"));
        QCOMPARE(list[3].radius, 10.0);
        QCOMPARE(rows().at(10), QString("P10 Line(0.000, 0.000)"));
        QCOMPARE(list[9].pntType, kPntCW);
        QCOMPARE(ed->currentRow(), 10);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(list[static_cast<std::size_t>(i)].pntNo, i);
        QDir().mkpath(PRALVEX_SCREENSHOT_DIR);
        ed->grab().save(QStringLiteral(PRALVEX_SCREENSHOT_DIR "/comfort_b_paste_ten.png"));
    }

    // A paste that cannot be taken whole is refused whole, with a message.
    void pasteRefusedWhole_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("before"); // points in the list
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        QTest::newRow("a line that is no point") << int(kContourPocket) << 2 << "1 2\n3 4\n5 6 7\n"
                                                 << "Line 3 is not a point: 5 6 7";
        QTest::newRow("a radius on a hole") << int(kIrregularDrilling) << 2 << "1 2 0\n"
                                            << "One hole per line";
        QTest::newRow("past 64 points")
            << int(kContourPocket) << 60 << "1 1\n2 2\n3 3\n4 4\n5 5\n"
            << "Pasting 5 points would make 65; a list holds at most 64.";
        QTest::newRow("an arc that cannot reach")
            << int(kContourPocket) << 2 << "20 0\n40 0 9.99 CW\n"
            << "Line 2: the arc cannot reach from the point before it.\n"
               "   smallest: 10";
        QTest::newRow("nothing but blanks") << int(kContourPocket) << 2 << " \n\n"
                                            << "The clipboard holds no points.";
    }
    void pasteRefusedWhole() {
        QFETCH(int, kind);
        QFETCH(int, before);
        QFETCH(QString, text);
        QFETCH(QString, says);
        list.assign(static_cast<std::size_t>(before), CntrPnt{});
        for (int i = 0; i < before; ++i)
            list[static_cast<std::size_t>(i)].posX = i;
        const PntList kept = list;
        open(kind);
        QString title, shown;
        ModalAnswer answer([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            shown = box->text();
            box->accept();
        });
        QVERIFY(!ed->pastePoints(text));
        QVERIFY(answer.answered);
        QCOMPARE(title, QString("Paste Points"));
        QVERIFY2(shown.contains(says), qPrintable(shown));
        QCOMPARE(list.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            QCOMPARE(list[i].posX, kept[i].posX);
    }

    void relPolarEntryAndModeSwitch() {
        list = makeList({{0, 0}, {1, 1}, {0, 0}});
        open(kContourPocket);
        select(2);
        click("enterBtn");
        QCOMPARE(page(), 1);
        QCOMPARE(bar(), 2);
        QCOMPARE(child<QLabel>("pntNoLbl")->text(), QString("P02"));
        QCOMPARE(child<QLabel>("vectorLbl")->text(), QString("Abs-Cartesian"));
        QCOMPARE(rowLabels(), (QStringList{"X", "Y", "Type", "Radius"}));
        for (int i = 0; i < 3; ++i)
            click("vectorBtn");
        QCOMPARE(child<QLabel>("vectorLbl")->text(), QString("Rel-Polar"));
        QCOMPARE(rowLabels(), (QStringList{"R", "Theta", "Type", "Radius"}));
        type("xEdt", "10");
        type("yEdt", "90");
        QVERIFY(std::fabs(list[2].posX - 1) < 1e-9);
        QVERIFY(std::fabs(list[2].posY - 11) < 1e-9);

        click("vectorBtn");
        QCOMPARE(child<QLabel>("vectorLbl")->text(), QString("Abs-Cartesian"));
        QCOMPARE(text("xEdt"), QString("1.000"));
        QCOMPARE(text("yEdt"), QString("11.000"));
        click("pntRetBtn");
        QCOMPARE(page(), 0);
        QCOMPARE(bar(), 0);
        QCOMPARE(rows().at(2), QString("P02 Line(1.000, 11.000)"));
        QCOMPARE(ed->currentRow(), 2);
    }

    // Point 0 has no previous point: the relative modes measure from the
    // origin, and its type is Init alone.
    void relativeModesOnPointZero_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("Rel-Cartesian") << 1 << "3.000"
                                       << "4.000";
        QTest::newRow("Rel-Polar") << 3 << "5.000"
                                   << "53.130";
    }
    void relativeModesOnPointZero() {
        QFETCH(int, clicks);
        QFETCH(QString, a);
        QFETCH(QString, b);
        list = makeList({{3, 4}, {10, 0}});
        open(kContourPocket);
        click("enterBtn");
        QCOMPARE(child<QComboBox>("typeCmb")->count(), 1);
        QCOMPARE(child<QComboBox>("typeCmb")->currentText(), QString("Init"));
        for (int i = 0; i < clicks; ++i)
            click("vectorBtn");
        QCOMPARE(text("xEdt"), a);
        QCOMPARE(text("yEdt"), b);
        type("yEdt", "0");
        type("xEdt", "2");
        QCOMPARE(list[0].posX, 2.0);
        QCOMPARE(list[0].posY, 0.0);
    }

    // Opening a point and returning, in any mode, leaves it where it was:
    // the shown decimals are not read back unless the operator changed them.
    void untouchedEntriesKeepThePoint() {
        list = makeList({{0, 0}, {10.1234, 10}, {0, 0}});
        open(kContourPocket);
        select(1);
        for (int clicks = 0; clicks < 4; ++clicks) {
            click("enterBtn");
            for (int i = 0; i < clicks; ++i)
                click("vectorBtn");
            click("pntRetBtn");
            QCOMPARE(page(), 0);
            QVERIFY2(std::fabs(list[1].posX - 10.1234) < 1e-12,
                     qPrintable(QString::number(list[1].posX, 'g', 17)));
            QVERIFY2(std::fabs(list[1].posY - 10) < 1e-12,
                     qPrintable(QString::number(list[1].posY, 'g', 17)));
        }
    }

    void radiusTooSmallForTheChord_data() {
        QTest::addColumn<double>("chord");
        QTest::addColumn<bool>("refused");
        QTest::newRow("chord equal to the diameter") << 10.0 << false;
        QTest::newRow("chord 0.001 longer") << 10.001 << true;
    }
    void radiusTooSmallForTheChord() {
        QFETCH(double, chord);
        QFETCH(bool, refused);
        list = makeList({{0, 0}, {chord, 0}});
        open(kContourPocket);
        select(1);
        click("enterBtn");
        child<QComboBox>("typeCmb")->setCurrentIndex(1); // CW
        type("radiusEdt", "5");
        QCOMPARE(list[1].pntType, kPntCW);
        QCOMPARE(list[1].radius, 5.0);

        QString title, message, detail;
        ModalAnswer answer([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            message = box->text();
            detail = box->informativeText();
            box->accept();
        });
        click("pntRetBtn");
        QCOMPARE(answer.answered, refused);
        // Under the refusal, the smallest radius that reaches the chord.
        if (refused) QCOMPARE(detail, QString("   smallest: 5.001"));
        if (refused) {
            QCOMPARE(title, QString("Error"));
            QCOMPARE(message, QString("Radius Error          "));
            QCOMPARE(page(), 1); // the point stays open with its values
            QCOMPARE(text("radiusEdt"), QString("5.000"));
        } else {
            QCOMPARE(page(), 0);
            QCOMPARE(rows().at(1), QString("P01 CW(10.000, 0.000)"));
        }
    }

    void holeListDrawsToolCircles() {
        list = makeList({{0, 0}, {20, 10}, {40, 0}});
        ws->toolRadii[0] = 3000;
        open(kIrregularDrilling);
        select(1);
        const InsSimu& v = *ed->view();
        QCOMPARE(v.lineLayer(0).size(), std::size_t(3 * 52)); // full circles of 7-degree steps
        QCOMPARE(v.lineLayer(3).size(), std::size_t(52));
        QCOMPARE(v.layerColor(3), qRgb(0, 255, 255));
        QCOMPARE(v.viewCenter().x, 20.0);
        QCOMPARE(v.viewCenter().y, 5.0);
        QCOMPARE(v.fitW(), 46.0);
        QCOMPARE(v.fitH(), 16.0);
        QCOMPARE(ed->toolRadius(), 3.0);

        // Without a tool radius the holes still show, as crosses.
        ws->toolRadii[0] = 0;
        select(0);
        QCOMPARE(v.lineLayer(0).size(), std::size_t(3 * 2));
    }

    void contourShowsSelectedSegmentAndIslandPartner() {
        list = lShape();
        open(kContourPocket);
        select(4);
        const InsSimu& v = *ed->view();
        QVERIFY(!v.lineLayer(0).empty());
        QVERIFY(v.lineLayer(3).size() > 1); // the arc, in 7-degree steps
        QCOMPARE(v.viewCenter().x, 15.0);
        QCOMPARE(v.fitW(), 32.0);

        // Contour Island: the other contour of the pair in dark blue, the
        // view fitted to both.
        CDRec cd{};
        PntList& inner = stationSide().inner(1);
        inner = makeList({{-20, 5}, {-10, 5}, {-10, 15}, {-20, 5}});
        PntList& outer = stationSide().list(kContourIsland, 1);
        outer = lShape();
        ed->setCntrData(outer, kContourIsland, &cd, false, false, *ws, 1);
        QVERIFY(!v.lineLayer(4).empty());
        QCOMPARE(v.layerColor(4), qRgb(0, 0, 179));
        QCOMPARE(v.fitW(), 52.0);
        inner.clear();
        outer.clear();
    }

    // A slot narrower than the tool is a warning: accepted, the view shows
    // the generated path, its start and the slot segments in red; rejected,
    // the picture stays.
    void checkWithSlotWarning_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("rejected") << false;
    }
    void checkWithSlotWarning() {
        QFETCH(bool, accept);
        list = slotContour();
        open(kContourPocket);
        const InsSimu& v = *ed->view();
        const auto before = allLines(v);
        QVERIFY(v.lineLayer(2).empty());

        QString title, messages;
        ModalAnswer answer([&](QWidget* w) {
            title = w->findChild<QLabel*>("errTitle")->text();
            messages = w->findChild<QTextBrowser*>("text_err")->toPlainText();
            w->findChild<QPushButton*>(accept ? "okBtn" : "cancelBrn")->click();
        });
        click("checkBtn");
        QVERIFY(answer.answered);
        QCOMPARE(title, QString("Parameter Warning"));
        QVERIFY2(messages.startsWith("Contour Pocket 1 :\n"), qPrintable(messages));
        QVERIFY2(messages.contains(" ToolR > Cntr Slot At:\n(P"), qPrintable(messages));
        if (!accept) {
            QVERIFY(sameLines(allLines(v), before));
            return;
        }
        QVERIFY(!ed->checkPath().empty());
        QVERIFY(!v.lineLayer(2).empty());
        QVERIFY(!v.lineLayer(5).empty());
        QCOMPARE(v.layerColor(5), qRgb(255, 0, 0));
        QVERIFY(!ed->markedPoints().empty());
        QCOMPARE(ed->toolRadius(), 2.0);
        // The start mark: a circle of the tool radius and a cross.
        QCOMPARE(v.lineLayer(3).size(), std::size_t(52 + 2));
        // Every red segment lies on the channel (x from 18.5 to 21.5, y 20 to 30).
        for (const WorldSeg& s : v.lineLayer(5)) {
            QVERIFY(s.a.x >= 18.5 - 1e-9 && s.a.x <= 21.5 + 1e-9);
            QVERIFY(s.a.y >= 20 - 1e-9 && s.a.y <= 30 + 1e-9);
        }
        // Every path segment stays in the pocket.
        for (const WorldSeg& s : v.lineLayer(2)) {
            QVERIFY(s.b.x >= 2 - 1e-6 && s.b.x <= 38 + 1e-6);
            QVERIFY(s.b.y >= 2 - 1e-6 && s.b.y <= 28 + 1e-6);
        }
    }

    void checkErrorsLeaveThePicture_data() {
        QTest::addColumn<PntList>("contour");
        QTest::addColumn<QString>("message");
        PntList gap = slotContour();
        gap.back().posY = 3;
        PntList eight = makeList({{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 0}});
        QTest::newRow("not closed") << gap << " Contour is not closed";
        QTest::newRow("self-crossing") << eight << " Self-crossing contour";
    }
    void checkErrorsLeaveThePicture() {
        QFETCH(PntList, contour);
        QFETCH(QString, message);
        list = contour;
        open(kContourPocket);
        select(2);
        const auto before = allLines(*ed->view());
        QString title, messages;
        ModalAnswer answer([&](QWidget* w) {
            title = w->findChild<QLabel*>("errTitle")->text();
            messages = w->findChild<QTextBrowser*>("text_err")->toPlainText();
            w->findChild<QPushButton*>("okBtn")->click(); // OK still stops after errors
        });
        click("checkBtn");
        QVERIFY(answer.answered);
        QCOMPARE(title, QString("Parameter Error"));
        QVERIFY2(messages.contains(message), qPrintable(messages));
        QVERIFY(sameLines(allLines(*ed->view()), before));
        QVERIFY(ed->checkPath().empty());
        QVERIFY(ed->markedPoints().empty());
    }

    // Each opening starts in the list, whichever button closed the last;
    // an opened point starts in its first value, and Tab moves on to the
    // next with its text selected, so typing replaces it.
    void focusStartsInTheEntry() {
        list = makeList({{0, 0}, {10, 0}, {10, 10}});
        open(kContourPocket);
        ed->show();
        QVERIFY(QTest::qWaitForWindowActive(ed.get()));
        QCOMPARE(QApplication::focusWidget(), child<QListWidget>("pntList"));

        select(1);
        click("enterBtn");
        auto* x = child<QLineEdit>("xEdt");
        auto* y = child<QLineEdit>("yEdt");
        QCOMPARE(QApplication::focusWidget(), x);
        QTest::qWait(20); // a field shown deselects itself later unless it has the focus
        QCOMPARE(x->selectedText(), QString("10.000"));
        QTest::keyClick(x, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), y);
        QCOMPARE(y->selectedText(), y->text());
        QTest::keyClicks(y, "7");
        QCOMPARE(y->text(), QString("7"));
        click("pntRetBtn");
        QCOMPARE(list[1].posY, 7.0);
        QCOMPARE(QApplication::focusWidget(), child<QListWidget>("pntList"));

        // Closed by a click on Return, opened again.
        auto* ret = child<QPushButton>("cntrRetBtn");
        ret->setFocus(Qt::MouseFocusReason);
        ret->click();
        QVERIFY(!ed->isVisible());
        open(kContourPocket);
        ed->show();
        QVERIFY(QTest::qWaitForWindowActive(ed.get()));
        QCOMPARE(QApplication::focusWidget(), child<QListWidget>("pntList"));
    }

    // The dialog as the operator sees it: the L-shaped contour is drawn in
    // the view (layer 0 colour) and the list shows its rows.
    void screenshot() {
        list = lShape();
        open(kContourPocket);
        select(4);
        ed->setWindowTitle("Contour Pocket");
        ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(ed.get()));
        const QImage shot = ed->grab().toImage();
        QDir().mkpath(PRALVEX_SCREENSHOT_DIR);
        shot.save(QStringLiteral(PRALVEX_SCREENSHOT_DIR "/cntreditor_list.png"));
        const QImage view = ed->view()->grab().toImage();
        int contour = 0, selected = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                const QRgb c = view.pixel(x, y) & 0xffffff;
                contour += c == 0xff00c8;
                selected += c == 0x00ffff;
            }
        QVERIFY(contour > 100);
        QVERIFY(selected > 10);
        click("enterBtn");
        ed->grab().save(QStringLiteral(PRALVEX_SCREENSHOT_DIR "/cntreditor_point.png"));
        click("pntRetBtn");

        // After an accepted slot warning: the path in orange, the channel in red.
        list = slotContour();
        open(kContourPocket);
        ModalAnswer answer([](QWidget* w) { w->findChild<QPushButton*>("okBtn")->click(); });
        click("checkBtn");
        QVERIFY(answer.answered);
        ed->grab().save(QStringLiteral(PRALVEX_SCREENSHOT_DIR "/cntreditor_check.png"));
        const QImage checked = ed->view()->grab().toImage();
        int path = 0, red = 0;
        for (int y = 0; y < checked.height(); ++y)
            for (int x = 0; x < checked.width(); ++x) {
                const QRgb c = checked.pixel(x, y) & 0xffffff;
                path += c == 0xff7700;
                red += c == 0xff0000;
            }
        QVERIFY(path > 100);
        QVERIFY(red > 10);
    }
};

QTEST_MAIN(TestCntrEditor)
#include "tst_cntreditor.moc"
