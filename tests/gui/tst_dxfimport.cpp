// "Import DXF" in the contour editor, end to end on the offscreen platform:
// drawings written by the test with dxflib are chosen in the file dialog,
// a contour is picked in the drawing where there are several, and the
// imported list then behaves as a typed one (Check, the view, the side
// file, the object's program). Refused drawings leave the list as it was.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "app/simpralvex.h"
#include "dxf/dxfdrawing.h"
#include "dxf/dxfimport.h"
#include "editors/cntreditor.h"
#include "editors/dxfpickdlg.h"
#include "guitest.h"
#include "model/records.h"
#include "model/sidefiles.h"
#include "model/station.h"
#include "pages/abstrinspara.h"
#include "simu/inssimu.h"

using namespace pralvex;
using pralvex::test::ModalAnswer;
using testdxf::Drawing;

Q_DECLARE_METATYPE(pralvex::PntList)

namespace {

// The part: 60 x 40 whose top right corner is rounded with radius 10, as
// LINE and ARC entities; and beside it a hole of radius 8.
Drawing partDrawing(int insUnits = 4) {
    return Drawing(insUnits)
        .line(0, 0, 60, 0)
        .line(60, 0, 60, 30)
        .arc(50, 30, 10, 0, 90)
        .line(50, 40, 0, 40)
        .line(0, 40, 0, 0)
        .circle(100, 20, 8);
}

// The list an operator types for the part's outline.
PntList typedPart() {
    return {cntrPnt(0, 0, kPntInit),      cntrPnt(60, 0), cntrPnt(60, 30),
            cntrPnt(50, 40, kPntCCW, 10), cntrPnt(0, 40), cntrPnt(0, 0)};
}

bool sameList(const PntList& a, const PntList& b, QString* why = nullptr) {
    if (a.size() != b.size()) {
        if (why) *why = QString("%1 points, not %2").arg(a.size()).arg(b.size());
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].posX - b[i].posX) > 1e-9 || std::abs(a[i].posY - b[i].posY) > 1e-9 ||
            a[i].pntType != b[i].pntType || std::abs(a[i].radius - b[i].radius) > 1e-9 ||
            a[i].vecMode != b[i].vecMode) {
            if (why)
                *why = QString("P%1: (%2, %3) type %4 r %5")
                           .arg(i)
                           .arg(a[i].posX)
                           .arg(a[i].posY)
                           .arg(a[i].pntType)
                           .arg(a[i].radius);
            return false;
        }
    }
    return true;
}

// Acts on the next modal dialog of type D as soon as it shows; other
// dialogs (the "Working..." dialog of a read that takes a while) are left
// alone.
template <class D> class AnswerNext {
  public:
    explicit AnswerNext(std::function<void(D*)> act) : act(std::move(act)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible()) return;
            timer.stop();
            answered = true;
            this->act(dlg);
        });
        timer.start();
    }
    bool answered = false;

  private:
    std::function<void(D*)> act;
    QTimer timer;
};

// Chooses `file` in the file dialog.
AnswerNext<QFileDialog>* chooseFile(const QString& file) {
    return new AnswerNext<QFileDialog>([file](QFileDialog* dlg) {
        dlg->selectFile(file);
        static_cast<QDialog*>(dlg)->accept(); // the file dialog's own accept
    });
}

// What the next message box says; it is closed with OK.
AnswerNext<QMessageBox>* readMessage(QString& text) {
    return new AnswerNext<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
}

// Points at and clicks the outline through the drawing point (x, y) of
// the pick dialog on top, noting what the line under the drawing said.
void clickOutline(QWidget* w, double x, double y, QString* hoverText = nullptr,
                  int* hovered = nullptr) {
    auto* dlg = qobject_cast<DxfPickDlg*>(w);
    QVERIFY2(dlg, "the pick dialog was expected");
    DxfPickView* view = dlg->view();
    const QPoint at = view->toWidget(x, y);
    // The offscreen platform has no cursor to move: the move is sent.
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    if (hovered) *hovered = view->hovered();
    if (hoverText) *hoverText = dlg->findChild<QLabel*>("hoverLbl")->text();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
}

// Every dialog that shows over the editor while it is driven, answered
// with OK (or cancelled) and noted.
class NestedDialogs {
  public:
    explicit NestedDialogs(QWidget* editor) : editor(editor) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* top = QApplication::activeModalWidget();
            if (!top || top == this->editor || !top->isVisible() || !active) return;
            // The "Working..." indicator of a check that takes a while (on a
            // loaded machine) is no dialog the operator answers.
            if (qobject_cast<QProgressDialog*>(top)) return;
            QString text;
            for (auto* l : top->findChildren<QLabel*>())
                text += l->text() + ' ';
            for (auto* t : top->findChildren<QTextEdit*>())
                text += t->toPlainText() + ' ';
            seen << top->windowTitle() + ": " + text.simplified();
            if (auto* box = qobject_cast<QMessageBox*>(top))
                box->accept();
            else if (auto* ok = top->findChild<QPushButton*>("okBtn"))
                ok->click();
            else
                static_cast<QDialog*>(top)->reject();
        });
        timer.start();
    }
    bool active = false;
    QStringList seen;

  private:
    QWidget* editor;
    QTimer timer;
};

} // namespace

class TestDxfImport : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void importIntoContourPocket();
    void refusedImportChangesNothing_data();
    void refusedImportChangesNothing();
    void drawingWithoutUnitIsSaidSo();
    void islandPicksOuterThenInner();
    void textsAreTranslated();

  private:
    std::unique_ptr<test::WorkDir> work;
};

void TestDxfImport::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<test::WorkDir>();
    stationSide() = SideData{};
    AbstrInsPara::setPointListEditor({});
}

void TestDxfImport::cleanup() {
    work.reset();
}

// The operator's round: the part drawing is chosen, the outline picked
// among the two contours, checked and returned; the list is the one he
// would have typed, saved in CP1.CNTR, and the object's program is made.
void TestDxfImport::importIntoContourPocket() {
    const QString file = work->file("part.dxf");
    QVERIFY(partDrawing().write(file.toStdString()));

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

    QString hoverText, buttonText;
    int hovered = -2, pathElements = -1;
    QStringList nested;
    bool imported = false;
    ModalAnswer editor([&](QWidget* dlg) {
        auto* dxfBtn = dlg->findChild<QPushButton*>("dxfBtn");
        QVERIFY(dxfBtn);
        buttonText = dxfBtn->text();
        {
            std::unique_ptr<AnswerNext<QFileDialog>> choose(chooseFile(file));
            AnswerNext<DxfPickDlg> pick([&](DxfPickDlg* pick) {
                // The bottom side of the outline.
                clickOutline(pick, 30, 0, &hoverText, &hovered);
            });
            dxfBtn->click();
            imported = choose->answered && pick.answered;
        }
        NestedDialogs others(dlg);
        others.active = true;
        dlg->findChild<QPushButton*>("checkBtn")->click();
        auto* view = dlg->findChild<InsSimu*>();
        pathElements = view ? int(view->lineLayer(2).size()) : -1;
        nested = others.seen;
        dlg->findChild<QPushButton*>("cntrRetBtn")->click();
    });
    contourBtn->click();
    QVERIFY(editor.answered);
    QVERIFY(imported);
    QCOMPARE(buttonText, QString("Import\nDXF"));
    QCOMPARE(hovered, 0);
    QCOMPARE(hoverText, QString("Closed contour of 6 points."));
    QVERIFY2(nested.isEmpty(), qPrintable(nested.join('\n')));
    QVERIFY2(pathElements > 10, qPrintable(QString::number(pathElements)));

    QString why;
    const PntList& l = stationSide().list(kContourPocket, 1);
    QVERIFY2(sameList(l, typedPart(), &why), qPrintable(why));
    QCOMPARE(contourBtn->text(), QString("6-Point"));
    PntList onDisk;
    QVERIFY(loadCntrFile("CP1", onDisk));
    QVERIFY2(sameList(onDisk, typedPart(), &why), qPrintable(why));

    bool hasErrors = true;
    QStringList nc;
    const QStringList messages = page->checkParams(hasErrors, nc, 0);
    QVERIFY2(!hasErrors, qPrintable(messages.join('\n')));
    QVERIFY(nc.size() > 10);
}

// Every refusal says why in a message box and leaves the list as typed.
void TestDxfImport::refusedImportChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("drawing");
    QTest::addColumn<QString>("says");
    QTest::newRow("no such file") << "none.dxf" << -1
                                  << "The file none.dxf cannot be read.\nNo such file or directory";
    QTest::newRow("no drawing") << "notes.dxf" << 0 << "The file notes.dxf is not a DXF drawing.";
    QTest::newRow("gap")
        << "gap.dxf" << 1
        << "The contour is not closed: a gap of 0.200 between (0.000, 0.000) and (0.000, 0.200).";
    QTest::newRow("spline") << "spline.dxf" << 2
                            << "The contour holds entities that cannot be converted:\n   SPLINE: 1";
    QTest::newRow("too many points")
        << "many.dxf" << 3 << "The contour has 81 points; a list holds at most 64.";
    QTest::newRow("nothing to chain")
        << "text.dxf" << 4
        << "The drawing holds no line, arc, circle or polyline in its model space.";
}

void TestDxfImport::refusedImportChangesNothing() {
    QFETCH(QString, name);
    QFETCH(int, drawing);
    QFETCH(QString, says);
    const QString file = work->file(name);
    std::vector<testdxf::Vertex> many;
    for (int k = 0; k < 80; ++k)
        many.push_back({40 * std::cos(2 * std::numbers::pi * k / 80),
                        40 * std::sin(2 * std::numbers::pi * k / 80)});
    switch (drawing) {
    case 0:
        QVERIFY(QDir().mkpath(work->path()));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("part 7, rev B\n");
        }
        break;
    case 1:
        QVERIFY(Drawing(4)
                    .line(0, 0, 30, 0)
                    .line(30, 0, 30, 20)
                    .line(30, 20, 0, 20)
                    .line(0, 20, 0, 0.2)
                    .write(file.toStdString()));
        break;
    case 2:
        QVERIFY(Drawing(4)
                    .line(0, 0, 20, 0)
                    .line(20, 0, 20, 20)
                    .spline({{20, 20}, {14, 25}, {6, 15}, {0, 20}})
                    .line(0, 20, 0, 0)
                    .write(file.toStdString()));
        break;
    case 3:
        QVERIFY(Drawing(4).polyline(many, true).write(file.toStdString()));
        break;
    case 4:
        QVERIFY(Drawing(4).text(0, 0, "NOTHING").write(file.toStdString()));
        break;
    default:
        break;
    }

    Workspace ws;
    clearWorkspace(ws);
    CPRec cp{};
    PntList list = typedPart();
    const PntList before = list;
    CntrEditor ed;
    ed.setCntrData(list, kContourPocket, &cp, false, false, ws, 1);
    QString text;
    std::unique_ptr<AnswerNext<QMessageBox>> box(readMessage(text));
    QVERIFY(!ed.importDxf(file));
    QVERIFY(box->answered);
    QCOMPARE(text, says);
    QVERIFY(sameList(list, before));
    QCOMPARE(ed.findChild<QListWidget*>("pntList")->count(), int(before.size()));
}

// A drawing that states no unit is taken in the station's unit, and the
// dialog says so even when it holds one contour. In an inch station the
// numbers are inches as they stand; a cancelled pick changes nothing.
void TestDxfImport::drawingWithoutUnitIsSaidSo() {
    const QString file = work->file("plain.dxf");
    QVERIFY(Drawing(-1).rect(1, 1, 3, 2).write(file.toStdString()));
    Workspace ws;
    clearWorkspace(ws);
    CPRec cp{};
    PntList list;
    CntrEditor ed;
    ed.setCntrData(list, kContourPocket, &cp, true, false, ws, 1);

    QString unit;
    AnswerNext<DxfPickDlg> cancel([&](DxfPickDlg* w) {
        unit = w->findChild<QLabel*>("unitLbl")->text();
        w->findChild<QPushButton*>("cancelBtn")->click();
    });
    QVERIFY(!ed.importDxf(file));
    QVERIFY(cancel.answered);
    QCOMPARE(unit, QString("The drawing states no unit; its numbers are taken as inch."));
    QCOMPARE(list.size(), std::size_t(1)); // the fresh start point only

    AnswerNext<DxfPickDlg> pick([&](DxfPickDlg* w) { clickOutline(w, 2, 1); });
    QVERIFY(ed.importDxf(file));
    QVERIFY(pick.answered);
    QString why;
    QVERIFY2(sameList(list,
                      {cntrPnt(1, 1, kPntInit), cntrPnt(3, 1), cntrPnt(3, 2), cntrPnt(1, 2),
                       cntrPnt(1, 1)},
                      &why),
             qPrintable(why));
    QCOMPARE(ed.findChild<QListWidget*>("pntList")->item(1)->text(),
             QString("P01 Line(3.0000, 1.0000)"));
}

// Contour Island: opened on its outer contour, the import asks for the
// outer and then the inner contour; a contour cannot be picked twice. Both
// lists are replaced and both side files written; Check passes and so does
// the object's validation.
void TestDxfImport::islandPicksOuterThenInner() {
    const QString file = work->file("island.dxf");
    // A 100 x 60 plate, a boss of radius 12 on it, and a hole outside.
    QVERIFY(Drawing(4)
                .rect(0, 0, 100, 60)
                .circle(50, 30, 12)
                .circle(150, 30, 5)
                .write(file.toStdString()));

    SimPralvex w;
    Workspace& ws = w.workspace();
    ws.toolRadii[0] = 3000;
    CDRec& rec = ws.rec<kContourIsland>(1);
    rec.Depth = 4;
    rec.mfg.ToolNumber = 1;
    rec.mfg.UpZ = 5;
    rec.mfg.StepDepth = 4;
    w.openObjectPage(kContourIsland, 1);
    AbstrInsPara* page = w.currentPage();
    QVERIFY(page);
    std::vector<QPushButton*> buttons;
    for (int r = 0; r < page->table()->rowCount(); ++r)
        if (auto* b = qobject_cast<QPushButton*>(page->table()->cellWidget(r, 0)))
            buttons.push_back(b);
    QCOMPARE(int(buttons.size()), 2);
    QPushButton* outerBtn = buttons[0];
    QPushButton* innerBtn = buttons[1];

    QStringList prompts, nested;
    QString twice;
    bool imported = false;
    ModalAnswer editor([&](QWidget* dlg) {
        {
            std::unique_ptr<AnswerNext<QFileDialog>> choose(chooseFile(file));
            AnswerNext<DxfPickDlg> pick([&](DxfPickDlg* pick) {
                prompts << pick->findChild<QLabel*>("promptLbl")->text();
                clickOutline(pick, 100, 30); // the plate's right side
                prompts << pick->findChild<QLabel*>("promptLbl")->text();
                // The plate again: refused, the dialog stays.
                std::unique_ptr<AnswerNext<QMessageBox>> again(readMessage(twice));
                QVERIFY(!pick->pick(0));
                QVERIFY(again->answered);
                clickOutline(pick, 62, 30); // the boss
            });
            dlg->findChild<QPushButton*>("dxfBtn")->click();
            imported = choose->answered && pick.answered;
        }
        NestedDialogs others(dlg);
        others.active = true;
        dlg->findChild<QPushButton*>("checkBtn")->click();
        nested = others.seen;
        dlg->findChild<QPushButton*>("cntrRetBtn")->click();
    });
    outerBtn->click();
    QVERIFY(editor.answered);
    QVERIFY(imported);
    QCOMPARE(prompts, (QStringList{"Pick the outer contour.", "Pick the inner contour."}));
    QCOMPARE(twice, QString("This contour is picked already."));
    QVERIFY2(nested.isEmpty(), qPrintable(nested.join('\n')));

    const PntList& outer = stationSide().list(kContourIsland, 1);
    const PntList& inner = stationSide().inner(1);
    QCOMPARE(outer.size(), std::size_t(5));
    QCOMPARE(inner.size(), std::size_t(3));
    QCOMPARE(inner[1].pntType, kPntCCW);
    QCOMPARE(inner[1].radius, 12.0);
    QCOMPARE(outerBtn->text(), QString("5-Point"));
    QCOMPARE(innerBtn->text(), QString("3-Point"));
    PntList outerFile, innerFile;
    QVERIFY(loadCntrFile("CDOut1", outerFile));
    QVERIFY(loadCntrFile("CDIn1", innerFile));
    QVERIFY(sameList(outerFile, outer));
    QVERIFY(sameList(innerFile, inner));

    bool hasErrors = true;
    QStringList nc;
    const QStringList messages = page->checkParams(hasErrors, nc, 0);
    QVERIFY2(!hasErrors, qPrintable(messages.join('\n')));
    QVERIFY(!nc.isEmpty());
}

// The shipped translation has every text of the import, with the same
// placeholders.
void TestDxfImport::textsAreTranslated() {
    QTranslator tr;
    QVERIFY(tr.load(QStringLiteral(PRALVEX_LANGUAGE_DIR "/SIM_PRALVEX.qm")));
    const auto placeholders = [](const QString& t) {
        QStringList n;
        for (int k = 1; k <= 5; ++k)
            n << QString::number(t.count(QStringLiteral("%%1").arg(k)));
        return n;
    };
    const auto check = [&](const char* context, const char* source) {
        const QString text = tr.translate(context, source);
        QVERIFY2(!text.isEmpty(), source);
        QCOMPARE(placeholders(text), placeholders(QString::fromUtf8(source)));
    };
    for (const char* s : dxfmsg::kAll)
        check("DxfImport", s);
    for (const char* s :
         {"Import\nDXF", "Import DXF", "DXF Drawings (*.dxf *.DXF)", "Pick the outer contour.",
          "Pick the inner contour.", "Pick the contour to import."})
        check("CntrEditor", s);
    for (const char* s : {"Import DXF", "Cancel", "Point at a contour to see it, click to pick it.",
                          "Closed contour of %1 points.", "Open contour of %1 points.",
                          "This contour is picked already."})
        check("DxfPickDlg", s);
}

QTEST_MAIN(TestDxfImport)
#include "tst_dxfimport.moc"
