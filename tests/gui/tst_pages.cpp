// Parameter pages: the tables every kind shows, storing and refreshing,
// editor formats, the tool-diameter display, side data, the material page,
// and each kind's program through its page against the core's program.

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "app/insparafactory.h"
#include "app/simpralvex.h"
#include "app/vocabulary.h"
#include "guitest.h"
#include "model/sidefiles.h"
#include "nc/validate.h"
#include "pages/abstrinspara.h"
#include "pages/mtrlinspara.h"
#include "pages/pagehost.h"
#include "pages/paratables.h"
#include "pages/tableinspara.h"
#include "simu/inssimu.h"

using namespace pralvex;

namespace {

// Returns the table the page shows now; the tests fetch it again after every buildPage instead of
// keeping one pointer across page switches.
QTableWidget* tableOf(AbstrInsPara* page) {
    return page->table();
}

// Collects the vertical header texts in row order, so a comparison checks both which rows a page
// has and their order. Each row is expected to carry a header item.
QStringList labelsOf(AbstrInsPara* page) {
    QStringList labels;
    QTableWidget* t = tableOf(page);
    for (int i = 0; i < t->rowCount(); ++i)
        labels << t->verticalHeaderItem(i)->text();
    return labels;
}

using test::cell;
using test::rowOf;
using test::typeInto;

// Closes the loop by repeating the first corner, so any square has five points and only the first
// carries kPntInit. For example, square(10) has corners at ±10 and size 5, which is the "5-Point"
// the contour buttons show.
PntList square(double half) {
    return {cntrPnt(-half, -half, kPntInit), cntrPnt(half, -half), cntrPnt(half, half),
            cntrPnt(-half, half), cntrPnt(-half, -half)};
}

// A window of its own that hosts pages: the object view as bare widgets, and
// a record of what was handed to its Escape filter.
class FakeHost : public QWidget, public PageHost {
  public:
    // The sketch label goes in at stack index 0 and the preview area at index 1;
    // pagesShowThroughTheirHost expects index 0 for an object and 1 for the material. Once the
    // layout is set on previewArea, a widget added to it becomes previewArea's child, which that
    // test checks.
    FakeHost() {
        stack->addWidget(sketch);
        stack->addWidget(previewArea);
        previewArea->setLayout(previewLayoutOf);
    }
    // Each override hands the page this host's own widgets, so the test can read what the page set
    // without going through the main window.
    QLabel* objectNameLabel() const override { return name; }
    QLabel* objectCodeLabel() const override { return code; }
    QLabel* pageNameLabel() const override { return pageName; }
    QLabel* toolLabel() const override { return tool; }
    QLabel* sketchLabel() const override { return sketch; }
    QStackedWidget* sketchStack() const override { return stack; }
    QVBoxLayout* previewLayout() const override { return previewLayoutOf; }
    // Records the target and installs nothing; the list is mutable so that this const member can
    // still append, and the test compares it with exactly the page's preview.
    void installEscapeFilter(QObject* target) const override { filtered << target; }

    QWidget* body = new QWidget(this); // where the pages are put
    QLabel* name = new QLabel(this);
    QLabel* code = new QLabel(this);
    QLabel* pageName = new QLabel(this);
    QLabel* tool = new QLabel(this);
    QStackedWidget* stack = new QStackedWidget(this);
    // These three are created without a parent. The constructor's addWidget and setLayout give
    // them one, so they go when the host is destroyed.
    QLabel* sketch = new QLabel;
    QWidget* previewArea = new QWidget;
    QVBoxLayout* previewLayoutOf = new QVBoxLayout;
    mutable QList<QObject*> filtered;
};

} // namespace

// Each slot runs against a fresh working directory and main window made by init and dropped by
// cleanup. Pages are reached through the window, and records through its workspace.
class TestPages : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void switchingPagesKeepsValues();
    void toolZeroBecomesToolOne();
    void unitDecides_data();
    void unitDecides();
    void fixDigitOnLeavingField();
    void feedIsWholeNumber();
    void missingSideFileKeepsList();
    void tappingAndDrillingRows();
    void irregularPointLabels();
    void contourIslandButtons();
    void textButtonCancelKeepsText();
    void editorsAndViewSwallowEscape();
    void copySideListWritesTarget();
    void materialShapeSwitchKeepsWidth();
    void keyboardEntrySelectsTheField_data();
    void keyboardEntrySelectsTheField();
    void wheelPassesUnfocusedOptionBoxes();
    void textsGoThroughTheirContexts();
    void refusedFilletNamesTheLargestThatPasses();
    void everyKindExportsThroughItsPage_data();
    void everyKindExportsThroughItsPage();
    void pagesShowThroughTheirHost();
    void rowsWriteOnlyTheirOwnField();
    void rowsRoundTripEveryFieldType();

  private:
    // Asks the window to open the page for this kind and object number, then returns whatever page
    // the window now shows. objNo defaults to the first object.
    AbstrInsPara* open(int kind, int objNo = 1) {
        window->openObjectPage(kind, objNo);
        return window->currentPage();
    }
    Workspace& ws() { return window->workspace(); }

    // work is made before window in init, and cleanup drops them in the reverse order.
    std::unique_ptr<test::WorkDir> work;
    std::unique_ptr<SimPralvex> window;
};

// The C locale makes the expected texts use '.' as the decimal point, as in "55.500". The two
// warning patterns turn a Qt connection that names a missing signal or slot into a failure.
void TestPages::init() {
    QLocale::setDefault(QLocale::c());
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such slot")));
    work = std::make_unique<test::WorkDir>();
    // The shared side data and both editor hooks are reset, so lists, texts or hooks set by one
    // test never reach the next.
    stationSide() = SideData{};
    AbstrInsPara::setPointListEditor({});
    AbstrInsPara::setTextEditor({});
    window = std::make_unique<SimPralvex>();
    // Radii are stored in thousandths, and index 0 is tool 1. The diameter label therefore reads
    // 6.000 for tool 1 (2 × 3000 / 1000) and 3.000 for tool 2.
    ws().toolRadii[0] = 3000; // tool 1: radius 3 mm
    ws().toolRadii[1] = 1500;
}

void TestPages::cleanup() {
    window.reset();
    work.reset();
}

// Values typed on one page reach the record only when that page is left. Switching back redraws
// them in three-decimal form.
void TestPages::switchingPagesKeepsValues() {
    AbstrInsPara* page = open(kRectPocket, 2);
    QVERIFY(qobject_cast<RPInsPara*>(page));
    QCOMPARE(page->currentPage(), 0);
    typeInto(page, "~W~ Width", "55.5");
    typeInto(page, "~A~ Rotate", "-30");
    // Leaving page 0 is what stores Width; before this call the record still held its old value
    // (compare fixDigitOnLeavingField).
    page->buildPage(1);
    QCOMPARE(ws().rec<kRectPocket>(2).Width, 55.5); // stored on leaving page 0
    typeInto(page, "~F~ Feedrate", "900");
    // Returning to page 0 stores the Feedrate typed on page 1, so both pages' values survive the
    // round trip.
    page->buildPage(0);
    QCOMPARE(cell<QLineEdit>(page, "~W~ Width")->text(), QString("55.500"));
    QCOMPARE(cell<QLineEdit>(page, "~A~ Rotate")->text(), QString("-30.000"));
    QCOMPARE(ws().rec<kRectPocket>(2).mfg.Feedrate, 900.0);
    // The object view follows the page.
    QCOMPARE(window->findChild<QLabel*>("objCodeLbl")->text(), QString("B-2"));
    QCOMPARE(window->findChild<QLabel*>("objPageLbl")->text(), QString("Geometry"));
}

// The tool label is shown only on page 1 and follows the tool number as it is typed. Typing 0
// stores tool 1, and the label then shows tool 1's diameter.
void TestPages::toolZeroBecomesToolOne() {
    AbstrInsPara* page = open(kRoundPocket);
    page->buildPage(1);
    auto* toolLbl = window->findChild<QLabel*>("objToolLbl");
    QVERIFY(!toolLbl->isHidden());
    typeInto(page, "ToolNumber", "2");
    // Tool 2 has radius 1500, so the label shows a diameter of 2 × 1.5 = 3.000.
    QCOMPARE(toolLbl->text(), QString("ToolD: 3.000"));
    typeInto(page, "ToolNumber", "0");
    QCOMPARE(ws().rec<kRoundPocket>(1).mfg.ToolNumber, 1);
    QCOMPARE(toolLbl->text(), QString("ToolD: 6.000"));
    page->buildPage(0);
    QVERIFY(toolLbl->isHidden());
}

// Metric shows three decimals and inch shows four. Typed "3.14159" is rounded to the fourth
// decimal, giving "3.1416".
void TestPages::unitDecides_data() {
    QTest::addColumn<int>("inch");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("metric") << 0 << "10.000"
                            << "12"
                            << "12.000";
    QTest::newRow("inch") << 1 << "10.0000"
                          << "3.14159"
                          << "3.1416";
}

void TestPages::unitDecides() {
    QFETCH(int, inch);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, fixed);
    // The unit is set before the page opens, so the page formats for that unit from its first
    // build.
    ws().unitInch = inch;
    ws().rec<kRoundPocket>(1).Radius = 10.0;
    AbstrInsPara* page = open(kRoundPocket);
    QCOMPARE(cell<QLineEdit>(page, "~R~ Radius")->text(), shown);
    typeInto(page, "~R~ Radius", typed);
    QCOMPARE(cell<QLineEdit>(page, "~R~ Radius")->text(), fixed);
}

// The text is reformatted as soon as the field is left, but the record is written only on a store
// or page switch.
void TestPages::fixDigitOnLeavingField() {
    AbstrInsPara* page = open(kFaceMilling);
    typeInto(page, "~W~ Width", "5");
    QCOMPARE(cell<QLineEdit>(page, "~W~ Width")->text(), QString("5.000"));
    QCOMPARE(ws().rec<kFaceMilling>(1).Width, 0.0); // shown at once, stored later
    // The validators keep minus signs out of unsigned fields.
    auto* width = cell<QLineEdit>(page, "~W~ Width");
    // "-5" must come back Invalid, not Intermediate, so a minus sign can't even be typed into an
    // unsigned field. A signed field such as CenterX accepts it.
    int pos = 0;
    QString minus = "-5";
    QCOMPARE(width->validator()->validate(minus, pos), QValidator::Invalid);
    QString signedText = "-5.5";
    QCOMPARE(cell<QLineEdit>(page, "~X~ CenterX")->validator()->validate(signedText, pos),
             QValidator::Acceptable);
}

// The feed field drops the fraction. 250.5 shows as "250", and storing the page writes 250.0 back
// without any typing. In rowsRoundTripEveryFieldType, 350.7 gives 350, so this is not rounding to
// the nearest value.
void TestPages::feedIsWholeNumber() {
    ws().rec<kRectPocket>(1).mfg.Feedrate = 250.5;
    AbstrInsPara* page = open(kRectPocket);
    page->buildPage(1);
    QCOMPARE(cell<QLineEdit>(page, "~F~ Feedrate")->text(), QString("250"));
    page->storePage();
    QCOMPARE(ws().rec<kRectPocket>(1).mfg.Feedrate, 250.0);
}

// The working directory is fresh, so no side file exists for this object, yet the list preset in
// memory keeps its five points when the page opens.
void TestPages::missingSideFileKeepsList() {
    stationSide().list(kContourPocket, 1) = square(10);
    AbstrInsPara* page = open(kContourPocket);
    QCOMPARE(stationSide().list(kContourPocket, 1).size(), std::size_t(5));
    QCOMPARE(cell<QPushButton>(page, "~C~ Contour")->text(), QString("5-Point"));
    window->returnToList();

    // A side file that exists is read when the page opens.
    PntList three = square(4);
    // Only the first three points of square(4) are written, so the button must show the count read
    // from the file.
    three.resize(3);
    QVERIFY(saveCntrFile(sideFileBase(kContourSide, 3), three));
    page = open(kContourSide, 3);
    QCOMPARE(cell<QPushButton>(page, "~C~ Contour")->text(), QString("3-Point"));
    // Object 4 has neither a list nor a file, so the button shows zero points.
    page = open(kContourEngraving, 4);
    QCOMPARE(cell<QPushButton>(page, "~C~ Contour")->text(), QString("0-Point"));
}

// The combo lists only the tapping modes. Its index is HoleMode minus 3, so a fresh kTapSimpleR
// record shows index kTapSimpleR − 3, and index 3 maps back through the same offset to kTapPeckR.
void TestPages::tappingAndDrillingRows() {
    AbstrInsPara* page = open(kMatrixTapping);
    QCOMPARE(ws().rec<kMatrixTapping>(1).HoleMode, std::int32_t(kTapSimpleR)); // fresh record
    page->buildPage(1);
    const QStringList tap = labelsOf(page);
    QCOMPARE(tap, (QStringList{"ToolNumber", "SpindleRPM", "~H~ UpZ", "~M~ HoleMode", "~P~ Pitch",
                               "~Q~ StepDepth", "~N~ PauseSec"}));
    auto* mode = cell<QComboBox>(page, "~M~ HoleMode");
    QCOMPARE(mode->count(), 4);
    QCOMPARE(mode->currentIndex(), kTapSimpleR - 3);
    mode->setCurrentIndex(3);
    page->storePage();
    QCOMPARE(ws().rec<kMatrixTapping>(1).HoleMode, std::int32_t(kTapPeckR));

    // Drilling shows spindle direction and Z feed but no pitch, and offers one mode fewer than
    // tapping.
    page = open(kMatrixDrilling);
    page->buildPage(1);
    QVERIFY(labelsOf(page).contains("SpindleDir"));
    QVERIFY(labelsOf(page).contains("~S~ ZDirFeed"));
    QVERIFY(!labelsOf(page).contains("~P~ Pitch"));
    QCOMPARE(cell<QComboBox>(page, "~M~ HoleMode")->count(), 3);
}

// Row 3's label differs between the two kinds by a trailing space, and the test pins each exact
// text.
void TestPages::irregularPointLabels() {
    AbstrInsPara* page = open(kIrregularDrilling);
    QCOMPARE(labelsOf(page).value(3), QString("~P~ Point "));
    page = open(kIrregularTapping);
    QCOMPARE(labelsOf(page).value(3), QString("~P~ Point"));
}

// The outer button counts list(kind, 1), and the inner button counts inner(1).
void TestPages::contourIslandButtons() {
    stationSide().list(kContourIsland, 1) = square(25);
    stationSide().inner(1) = PntList(3);
    AbstrInsPara* page = open(kContourIsland);
    QVERIFY(qobject_cast<CDInsPara*>(page));
    auto* outer = cell<QPushButton>(page, "~O~ OutContour");
    auto* inner = cell<QPushButton>(page, "~I~ InContour");
    QVERIFY(outer && inner);
    QCOMPARE(outer->text(), QString("5-Point"));
    QCOMPARE(inner->text(), QString("3-Point"));

    // The inner button edits the inner list and writes its own side file.
    bool sawInner = false;
    // The hook stands in for the point-list dialog. It is told the kind and whether the inner list
    // is being edited, and here it appends one point to whatever list it is given.
    AbstrInsPara::setPointListEditor([&](AbstrInsPara&, InsKind k, PntList& list, bool isInner) {
        QCOMPARE(k, InsKind(kContourIsland));
        sawInner = isInner;
        list.push_back(CntrPnt{});
    });
    inner->click();
    QVERIFY(sawInner);
    // Only the inner count moves from 3 to 4, and the page writes that list to the inner side file
    // of object 1.
    QCOMPARE(inner->text(), QString("4-Point"));
    QCOMPARE(outer->text(), QString("5-Point"));
    PntList fromFile;
    QVERIFY(loadCntrFile("CDIn1", fromFile));
    QCOMPARE(fromFile.size(), std::size_t(4));
}

void TestPages::textButtonCancelKeepsText() {
    stationSide().text(2) = "ABC";
    AbstrInsPara* page = open(kTextEngraving, 2);
    auto* btn = cell<QPushButton>(page, "~S~ String");
    QCOMPARE(btn->text(), QString("ABC"));
    // Returning false reports a cancel. The hook writes "XYZ" into its argument anyway, and the
    // page must still keep "ABC" in the button and side data and write no file.
    AbstrInsPara::setTextEditor([](AbstrInsPara&, std::string& text) {
        text = "XYZ";
        return false; // cancelled
    });
    btn->click();
    QCOMPARE(btn->text(), QString("ABC"));
    QCOMPARE(stationSide().text(2), std::string("ABC"));
    std::string onDisk;
    QVERIFY(!loadStrFile("SC2", onDisk));

    // On true, the new text reaches the button and is saved under object 2's string file.
    AbstrInsPara::setTextEditor([](AbstrInsPara&, std::string& text) {
        text = "XYZ";
        return true;
    });
    btn->click();
    QCOMPARE(btn->text(), QString("XYZ"));
    QVERIFY(loadStrFile("SC2", onDisk));
    QCOMPARE(onDisk, std::string("XYZ"));
}

// copySideList copies object 2's outer and inner lists to object 4 and writes both side files for
// object 4.
void TestPages::copySideListWritesTarget() {
    stationSide().list(kContourIsland, 2) = square(20);
    stationSide().inner(2) = square(5);
    AbstrInsPara* page = open(kContourIsland, 2);
    page->copySideList(4);
    QCOMPARE(stationSide().list(kContourIsland, 4).size(), std::size_t(5));
    PntList outer, inner;
    QVERIFY(loadCntrFile("CDOut4", outer));
    QVERIFY(loadCntrFile("CDIn4", inner));
    QCOMPARE(outer.size(), std::size_t(5));
    // square(5) ends at (-5, -5) while the outer square ends at -20, so this shows the inner file
    // received the inner list.
    QCOMPARE(inner.back().posX, -5.0);
}

// A cuboid opens on page 1, so the page number stands for the shape: 0 is the cylinder and 1 the
// cuboid.
void TestPages::materialShapeSwitchKeepsWidth() {
    ws().mtrl.Shape = kCuboid;
    ws().mtrl.Radius = 40;
    QTest::mouseClick(window->findChild<QPushButton*>("mtrlBtn"), Qt::LeftButton);
    auto* page = qobject_cast<MtrlInsPara*>(window->currentPage());
    QVERIFY(page);
    QCOMPARE(page->currentPage(), 1);
    QCOMPARE(labelsOf(page),
             (QStringList{"Width", "Length", "Height", "Offset X", "Offset Y", "Offset Z"}));
    // Unlike object pages, the material page stores as it is typed.
    typeInto(page, "Width", "100");
    QCOMPARE(ws().mtrl.Width, 100.0); // update() stores at once
    // Heights above the field's limit are clamped, and 123456 shows as 99999.999.
    typeInto(page, "Height", "123456");
    QCOMPARE(cell<QLineEdit>(page, "Height")->text(), QString("99999.999"));

    QVERIFY(page->preview());
    QCOMPARE(page->preview()->stock().Width, 100.0); // drawn at once by update()
    // Switching to page 0 switches the preview to a cylinder and shows the Radius preset before
    // the page opened.
    page->buildPage(0);
    page->drawPreview();
    QCOMPARE(page->preview()->stock().Shape, int(kCylinder)); // the preview follows the page
    QCOMPARE(labelsOf(page), (QStringList{"Radius", "Height", "Offset X", "Offset Y", "Offset Z"}));
    QCOMPARE(cell<QLineEdit>(page, "Radius")->text(), QString("40.000"));
    // Leaving page 0 stored the cylinder shape. The cuboid comes back only when page 1 itself is
    // stored, and Width kept its 100 throughout.
    page->buildPage(1);
    QCOMPARE(cell<QLineEdit>(page, "Width")->text(), QString("100.000"));
    QCOMPARE(ws().mtrl.Shape, std::uint8_t(kCylinder)); // stored by the switch back
    page->storePage();
    QCOMPARE(ws().mtrl.Shape, std::uint8_t(kCuboid));
    QCOMPARE(ws().mtrl.Width, 100.0);
}

// Each row gives the starting field, the key that moves focus, the field it should reach, and the
// text typed there.
void TestPages::keyboardEntrySelectsTheField_data() {
    QTest::addColumn<int>("kind"); // 0: the material page (cuboid)
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("typed");
    QTest::newRow("side kind, tool to spindle speed")
        << int(kRectSide) << 1 << "ToolNumber" << int(Qt::Key_Tab) << "SpindleRPM"
        << "1200";
    QTest::newRow("side kind, back from an option box")
        << int(kRoundSide) << 1 << "~C~ CutDir" << int(Qt::Key_Backtab) << "~H~ UpZ"
        << "7";
    QTest::newRow("geometry, signed field")
        << int(kRoundPocket) << 0 << "~X~ CenterX" << int(Qt::Key_Tab) << "~Y~ CenterY"
        << "-5";
    QTest::newRow("material page") << 0 << 1 << "Width" << int(Qt::Key_Tab) << "Length"
                                   << "80";
}

// Every field holds a value before: typing after Tab must replace it, not
// make 5000 into 50001200.
void TestPages::keyboardEntrySelectsTheField() {
    // Each target field gets a non-empty value first, so the check that typing replaces the old
    // text means something.
    QFETCH(int, kind);
    QFETCH(int, pageNo);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(QString, typed);
    ws().rec<kRectSide>(1).mfg.SpindleRPM = 5000;
    ws().rec<kRoundSide>(1).mfg.UpZ = 25;
    ws().rec<kRoundPocket>(1).CenterY = 12;
    ws().mtrl.Shape = kCuboid;
    ws().mtrl.Length = 300;
    // Keyboard focus needs an active window, so the test shows the window and waits for it.
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    AbstrInsPara* page = nullptr;
    if (kind == 0) {
        window->findChild<QPushButton*>("mtrlBtn")->click();
        page = window->currentPage();
    } else {
        page = open(kind);
        page->buildPage(pageNo);
    }
    QWidget* start = page->table()->cellWidget(rowOf(page, from), 0);
    auto* target = cell<QLineEdit>(page, to);
    QVERIFY(start && target);
    QVERIFY(!target->text().isEmpty());
    // Focus is placed on the starting field by mouse, so the later selection can only come from
    // the Tab or Backtab key focus change.
    start->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(start->hasFocus());

    // Backtab is sent with Shift, as a keyboard produces it.
    QTest::keyClick(start, Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(target->hasFocus());
    // The whole old text must be selected, so typing "1200" replaces 5000 instead of appending to
    // it.
    QCOMPARE(target->selectedText(), target->text());
    QTest::keyClicks(target, typed);
    QCOMPARE(target->text(), typed);

    // A click places the cursor and selects nothing.
    start->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(target, Qt::LeftButton);
    QVERIFY(target->hasFocus());
    QVERIFY(!target->hasSelectedText());
}

// One notch down over the widget; true when the widget took it.
static bool wheelDown(QWidget* w) {
    // A delta of −120 is one standard notch downward. The event is sent directly, and its accepted
    // flag afterwards tells whether the widget used it.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent ev(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &ev);
    return ev.isAccepted();
}

// Scrolling a 14-row page with the wheel over an option box switched
// SideMode from OutsideIn to InsideOut.
void TestPages::wheelPassesUnfocusedOptionBoxes() {
    // The window size is chosen so the 14-row page overflows and the table gets a scroll bar; QTRY
    // waits for the layout to settle.
    ws().rec<kRectSide>(1).mfg.SideMode = kOutsideIn;
    window->resize(1000, 560);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // The object list's boxes open an object on a change: the wheel alone
    // must not do that either.
    auto* listBox = window->findChild<QComboBox*>("objItemIdx1");
    QVERIFY(!listBox->hasFocus());
    QVERIFY(!wheelDown(listBox));
    // The object list's box has no item chosen and no page has opened.
    QCOMPARE(listBox->currentIndex(), -1);
    QCOMPARE(window->currentPage(), nullptr);

    AbstrInsPara* page = open(kRectSide);
    page->buildPage(1);
    QTableWidget* t = page->table();
    QScrollBar* bar = t->verticalScrollBar();
    QTRY_VERIFY2(bar->maximum() > 0, qPrintable(QStringLiteral("view height %1").arg(t->height())));
    auto* box = cell<QComboBox>(page, "~M~ SideMode");
    QCOMPARE(box->currentIndex(), int(kOutsideIn));
    // Focus is parked in another field, so the box below is unfocused.
    cell<QLineEdit>(page, "ToolNumber")->setFocus();
    QTRY_VERIFY(cell<QLineEdit>(page, "ToolNumber")->hasFocus());
    // The wheel gives such a box no focus on its way over it.
    QVERIFY(box->focusPolicy() != Qt::WheelFocus);

    // The box must ignore the wheel and keep OutsideIn.
    QVERIFY(!wheelDown(box)); // left to the box's parent
    QCOMPARE(box->currentIndex(), int(kOutsideIn));
    // The window system hands an ignored wheel to the parent, the table's
    // viewport, which scrolls.
    QCOMPARE(box->parentWidget(), t->viewport());
    // The ignored wheel is re-sent to the viewport by hand, which scrolls. Storing then confirms
    // SideMode was not touched.
    const int before = bar->value();
    QVERIFY(wheelDown(box->parentWidget()));
    QVERIFY(bar->value() > before);
    page->storePage();
    QCOMPARE(ws().rec<kRectSide>(1).mfg.SideMode, int(kOutsideIn));

    // A box the operator is in still takes the wheel.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(wheelDown(box));
    QCOMPARE(box->currentIndex(), int(kInsideOut));
}

// Answers only for the contexts the page texts must use, so a text looked
// up in any other context stays English and the comparison fails.
class ContextTranslator : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        const QByteArray ctx(context), src(source);
        if (ctx == "QObject" && src == "~W~ Width") return QString::fromUtf8("~W~ \u5bec\u5ea6");
        if (ctx == "QObject" && src == " Width") return QString::fromUtf8(" \u5bec");
        if (ctx == "AbstrInsPara" && src == "ToolD: ") return QString::fromUtf8("\u5200\u5f91: ");
        if (ctx == "AbstrInsPara" && src == "%d-Point") return QString::fromUtf8("%d \u9ede");
        return {};
    }
    // Reports itself non-empty, since it is built in code and loads no file.
    bool isEmpty() const override { return false; }
};

void TestPages::textsGoThroughTheirContexts() {
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    AbstrInsPara* page = open(kRectPocket);
    const QString width = QString::fromUtf8("~W~ \u5bec\u5ea6");
    // Row 3 is the Width row, looked up in the QObject context.
    QCOMPARE(labelsOf(page).value(3), width);
    bool hasErrors = false;
    QStringList nc;
    // The fresh record's zero Width fails the check, and the first message is the translated "
    // Width".
    const QStringList messages = page->checkParams(hasErrors, nc, 0);
    QVERIFY(hasErrors);
    QCOMPARE(messages.value(0), QString::fromUtf8(" \u5bec"));
    page->buildPage(1);
    QCOMPARE(window->findChild<QLabel*>("objToolLbl")->text(),
             QString::fromUtf8("\u5200\u5f91: 6.000"));
    // A contour page with no points shows the translated count format filled with 0.
    page = open(kContourPocket);
    QCOMPARE(cell<QPushButton>(page, "~C~ Contour")->text(), QString::fromUtf8("0 \u9ede"));
    // The translator lives on the stack, so it is removed before the function returns.
    QCoreApplication::removeTranslator(&translator);
}

// "Shape" on a fillet too large for the pocket: the dialog names the
// largest fillet under the message, and that value passes.
void TestPages::refusedFilletNamesTheLargestThatPasses() {
    // A 40 × 30 pocket with a 20 fillet is refused, and the dialog names 15 as the largest fillet
    // that passes.
    RPRec& r = ws().rec<kRectPocket>(1);
    r.Width = 40;
    r.Length = 30;
    r.Depth = 10;
    r.Fillet = 20;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 5;
    r.mfg.StepDepth = 2;
    r.mfg.StepWid = 50;
    r.mfg.Feedrate = 500;
    r.mfg.ZDirFeed = 100;
    AbstrInsPara* page = open(kRectPocket);
    QString shown;
    {
        // ModalAnswer runs the lambda on the modal dialog that appears and records that it did.
        // The lambda saves a screenshot and closes the dialog with its OK button.
        test::ModalAnswer answer([&](QWidget* dlg) {
            shown = dlg->findChild<QTextEdit*>("text_err")->toPlainText();
            QDir().mkpath(PRALVEX_SCREENSHOT_DIR);
            dlg->grab().save(
                QStringLiteral(PRALVEX_SCREENSHOT_DIR "/comfort_b_fillet_refused.png"));
            dlg->findChild<QPushButton*>("okBtn")->click();
        });
        // Pressing the simulation button runs the parameter check that raises the dialog.
        window->findChild<QPushButton*>("simuBtn")->click();
        QVERIFY(answer.answered);
    }
    QCOMPARE(shown, QString("Rect Pocket 1 :\n Fillet\n   largest: 15\n"));
    // The hint line is also kept on the page after the check.
    QCOMPARE(page->lastCheckHints(), QStringList{"   largest: 15"});

    // With the named value typed in, the next check raises no dialog, so the rejecting lambda
    // never runs. The typed value is stored, and the hints are cleared.
    typeInto(page, "~R~ Fillet", "15");
    test::ModalAnswer none([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    window->findChild<QPushButton*>("simuBtn")->click();
    QVERIFY(!none.answered);
    window->grab().save(QStringLiteral(PRALVEX_SCREENSHOT_DIR "/comfort_b_fillet_fixed.png"));
    QCOMPARE(ws().rec<kRectPocket>(1).Fillet, 15.0);
    QVERIFY(page->lastCheckHints().isEmpty());
}

// Valid values by row label, for a tool of radius 3 mm or 0.3 in.
const std::map<QString, QString>& validValues() {
    static const std::map<QString, QString> v = {
        {"~X~ CenterX", "12.5"},  {"~Y~ CenterY", "-7.25"}, {"~X~ OriginX", "12.5"},
        {"~Y~ OriginY", "-7.25"}, {"~Z~ StartZ", "2"},      {"~W~ Width", "60"},
        {"~L~ Length", "40"},     {"~D~ Depth", "5"},       {"~R~ Fillet", "0"},
        {"~C~ Chamfer", "4"},     {"~A~ Rotate", "15"},     {"~R~ Radius", "20"},
        {"~N~ N-sided", "6"},     {"~W~ InWidth", "20"},    {"~L~ InLength", "15"},
        {"~I~ OutWidth", "60"},   {"~J~ OutLength", "60"},  {"~R~ InRadius", "10"},
        {"~O~ OutRadius", "30"},  {"~I~ DeltaX", "10"},     {"~J~ DeltaY", "-4"},
        {"~N~ Count", "3"},       {"~S~ StartAng", "10"},   {"~D~ DeltaAng", "30"},
        {"~M~ CountX", "3"},      {"~N~ CountY", "2"},      {"~R~ StartR", "10"},
        {"~I~ DeltaR", "5"},      {"~N~ N-parts", "4"},     {"~H~ FntHeight", "8"},
        {"ToolNumber", "1"},      {"SpindleRPM", "3000"},   {"~H~ UpZ", "5"},
        {"~K~ StepWid(%)", "50"}, {"~Q~ StepDepth", "1.5"}, {"~W~ FineWidth", "0.2"},
        {"~D~ FineDepth", "0.1"}, {"~F~ Feedrate", "800"},  {"~S~ ZDirFeed", "300"},
        {"~E~ FineFeed", "400"},  {"~N~ PauseSec", "1"},    {"~P~ Pitch", "1.25"},
        {"~R~ RemovalW", "5"},
    };
    return v;
}

// Makes 25 kinds × 2 units = 50 rows, with kinds numbered from 1 to 25.
void TestPages::everyKindExportsThroughItsPage_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("inch");
    for (int inch = 0; inch < 2; ++inch)
        for (int k = 1; k <= 25; ++k)
            QTest::addRow("%s %s", qPrintable(kindName(k)), inch ? "inch" : "mm") << k << inch;
}

void TestPages::everyKindExportsThroughItsPage() {
    QFETCH(int, kind);
    QFETCH(int, inch);
    ws().unitInch = inch; // tool 1: 3 mm, or 0.3 in
    SideData& side = stationSide();
    // The irregular kinds get the first four points of a half-15 square. The other kinds get the
    // full five-point half-25 square, around an inner half-8 square and a text.
    side.list(kind, 1) = square(kind == kIrregularDrilling || kind == kIrregularTapping ? 15 : 25);
    if (kind == kIrregularDrilling || kind == kIrregularTapping) side.list(kind, 1).resize(4);
    side.inner(1) = square(8);
    side.text(1) = "PRALVEX 25";

    AbstrInsPara* page = open(kind);
    QVERIFY(page);
    // The class name must be the kind's code wrapped in pralvex:: and InsPara, which shows the
    // factory built the matching subclass.
    QCOMPARE(page->metaObject()->className(),
             QByteArray("pralvex::") + QByteArray(kindCode(kind).data(), kindCode(kind).size()) +
                 "InsPara");

    // Fill both pages: every number row from the table of valid values, every
    // option box its last word but one (a real choice, not the default).
    std::map<std::pair<int, int>, QString> expected;
    for (int p = 0; p < 2; ++p) {
        page->buildPage(p);
        QTableWidget* t = tableOf(page);
        QVERIFY(t->rowCount() > 0);
        for (int row = 0; row < t->rowCount(); ++row) {
            const QString label = t->verticalHeaderItem(row)->text();
            QWidget* editor = t->cellWidget(row, 0);
            QVERIFY2(editor, qPrintable(label));
            if (auto* box = qobject_cast<QComboBox*>(editor)) {
                // HoleMode takes index 1, and every other box takes its last entry. The chosen
                // text is kept for the final comparison.
                const int index = label == "~M~ HoleMode" ? 1 : box->count() - 1;
                box->setCurrentIndex(index);
                expected[{p, row}] = box->itemText(index);
            } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
                const auto it = validValues().find(label);
                QVERIFY2(it != validValues().end(), qPrintable("no value for " + label));
                e->setText(it->second);
                // setText does not emit editingFinished, so it is emitted by hand to run the
                // page's reformatting. The reformatted text is what is expected back.
                emit e->editingFinished();
                expected[{p, row}] = e->text();
            } else {
                QVERIFY2(qobject_cast<QPushButton*>(editor), qPrintable(label));
            }
        }
    }

    // hasErrors starts true and the list starts with one line, so the test proves that checkParams
    // clears the flag and appends its program after the existing line.
    bool hasErrors = true;
    QStringList ncLines{"before"};
    const QStringList messages = page->checkParams(hasErrors, ncLines, 0);
    QVERIFY2(!hasErrors, qPrintable(messages.join('|')));
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
    QVERIFY(ncLines.size() > 2);
    QCOMPARE(ncLines.first(), QString("before"));

    // The core's program for the record the page stored.
    const CheckResult core = checkObject(kind, 1, ws(), side, kSingleObject);
    QVERIFY(!core.hasErrors);
    QStringList coreLines{"before"};
    for (const std::string& l : core.ncLines)
        coreLines << QString::fromStdString(l);
    QCOMPARE(ncLines, coreLines);

    // Every value came back to its own row: no two rows share a field.
    for (int p = 0; p < 2; ++p) {
        page->buildPage(p);
        QTableWidget* t = tableOf(page);
        for (int row = 0; row < t->rowCount(); ++row) {
            QWidget* editor = t->cellWidget(row, 0);
            QString shown;
            if (auto* box = qobject_cast<QComboBox*>(editor))
                shown = box->currentText();
            else if (auto* e = qobject_cast<QLineEdit*>(editor))
                shown = e->text();
            else
                continue;
            QCOMPARE(shown, (expected[{p, row}]));
        }
    }
}

// The generated main runs every private slot of TestPages, including those defined below it.
QTEST_MAIN(TestPages)
// The page's editors and its view carry the main window's filter: Escape
// neither closes an editor nor reaches the view.
void TestPages::editorsAndViewSwallowEscape() {
    // Both kinds open a modal side-data editor from their button.
    for (InsKind kind : {InsKind(kContourPocket), InsKind(kTextEngraving)}) {
        AbstrInsPara* page = open(kind);
        QPushButton* btn = test::sideDataButton(page);
        QVERIFY(btn);
        bool stillOpen = false;
        test::ModalAnswer answer([&](QWidget* dlg) {
            // Escape sent to the dialog must leave it visible. The lambda then closes it with
            // reject.
            QTest::keyClick(dlg, Qt::Key_Escape);
            stillOpen = dlg->isVisible();
            static_cast<QDialog*>(dlg)->reject();
        });
        btn->click();
        QVERIFY(answer.answered);
        QVERIFY2(stillOpen, qPrintable(kindName(kind)));

        // Unfiltered, the view's key handler would mark the event ignored.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        esc.setAccepted(true);
        QVERIFY(page->preview());
        QCoreApplication::sendEvent(page->preview(), &esc);
        QVERIFY(esc.isAccepted());
        window->returnToList();
    }
}

// A page fills the object view of the window it is placed in, through that
// window's PageHost, and nothing of any other window.
void TestPages::pagesShowThroughTheirHost() {
    // The main window's code label is read first, to show the page never touches it.
    const QString windowCode = window->findChild<QLabel*>("objCodeLbl")->text();
    FakeHost host;
    host.tool->setText(QStringLiteral("unchanged"));
    // The page is parented to the fake host's body, so it fills the fake host's labels.
    std::unique_ptr<AbstrInsPara> page(createInsPara(kRectPocket, host.body, ws(), 2));
    QVERIFY(page);
    QCOMPARE(host.name->text(), kindName(kRectPocket));
    QCOMPARE(host.code->text(), QStringLiteral("B-2"));
    QVERIFY(!host.code->isHidden());
    QCOMPARE(host.stack->currentIndex(), 0);
    // An object page shows its sketch, which is stack index 0 with a pixmap set.
    QVERIFY(!host.sketch->pixmap().isNull());
    QCOMPARE(host.pageName->text(), QStringLiteral("Geometry"));
    QVERIFY(host.tool->isHidden());
    // The preview sits in the host's area, watched by the host's filter.
    QVERIFY(page->preview());
    QCOMPARE(host.previewLayoutOf->count(), 1);
    QCOMPARE(page->preview()->parentWidget(), host.previewArea);
    // The host records exactly one filter target, and it is the preview.
    QCOMPARE(host.filtered, QList<QObject*>{page->preview()});

    page->buildPage(1);
    QVERIFY(!host.tool->isHidden());
    QCOMPARE(host.tool->text(), QStringLiteral("ToolD: 6.000"));
    QCOMPARE(host.pageName->text(), vocabulary().pageNames.value(1));
    QCOMPARE(window->findChild<QLabel*>("objCodeLbl")->text(), windowCode);
    // Destroying the page takes its preview out of the host's layout.
    page.reset();
    QCOMPARE(host.previewLayoutOf->count(), 0);

    // The material shows its drawing at once and has no object code.
    page.reset(createInsPara(kMaterial, host.body, ws(), 0));
    QVERIFY(host.code->isHidden());
    QCOMPARE(host.stack->currentIndex(), 1);
    page->buildPage(1);
    QCOMPARE(host.pageName->text(), vocabulary().shapeNames.value(1));
    page.reset();

    // Without a window there is no view to fill: the page still edits its
    // record.
    page.reset(createInsPara(kRectPocket, nullptr, ws(), 3));
    QVERIFY(!page->preview());
    page->buildPage(0);
    typeInto(page.get(), "~W~ Width", "42");
    page->storePage();
    QCOMPARE(ws().rec<kRectPocket>(3).Width, 42.0);
}

// Every row of every kind's table writes exactly its own field: the bytes it
// changes lie inside one field of the kind's record, no two rows of a page
// share a field, and a row refuses a record of another kind.
void TestPages::rowsWriteOnlyTheirOwnField() {
    // The workspace is heap-allocated and cleared, and its address is the origin for every byte
    // offset below.
    auto block = std::make_unique<Workspace>();
    clearWorkspace(*block);
    const auto* base = reinterpret_cast<const unsigned char*>(block.get());
    for (InsKind kind = 1; kind < kKindCount; ++kind) {
        // Record 2 of the kind gives the byte range [recBegin, recEnd) that a row may write into.
        void* rec = block->record(kind, 2);
        const std::ptrdiff_t recBegin = static_cast<const unsigned char*>(rec) - base;
        const std::ptrdiff_t recEnd = recBegin + static_cast<std::ptrdiff_t>(recordSize(kind));
        for (int page = 0; page < 2; ++page) {
            const PageTable t = pageTable(kind, page);
            QVERIFY(t.count > 0);
            // The set is renewed for each page, so rows are checked for shared fields only within
            // one page.
            std::set<std::ptrdiff_t> fields;
            for (int i = 0; i < t.count; ++i) {
                const RowDesc& row = t.rows[i];
                const QByteArray what =
                    QByteArray::number(kind) + "/" + QByteArray::number(page) + " " + row.label;
                // Button rows carry no field accessors.
                if (row.editor == RowEditor::Button) {
                    QVERIFY2(!row.real && !row.integer, what);
                    continue;
                }
                // The whole workspace is snapshotted before each write, so any byte changed
                // outside the field shows up.
                const QByteArray before(reinterpret_cast<const char*>(base), sizeof(Workspace));
                void* field = nullptr;
                std::size_t size = 0;
                if (row.real) {
                    double* d = row.real(kind, rec);
                    *d = -1234.5;
                    QCOMPARE(*d, -1234.5);
                    field = d;
                    size = sizeof *d;
                } else {
                    QVERIFY2(row.integer, what);
                    std::int32_t* n = row.integer(kind, rec);
                    *n = 0x5A5A5A5A;
                    QCOMPARE(*n, 0x5A5A5A5A);
                    field = n;
                    size = sizeof *n;
                }
                const std::ptrdiff_t at = static_cast<const unsigned char*>(field) - base;
                // The field must lie entirely inside the kind's record, and no earlier row of this
                // page may share its offset.
                QVERIFY2(at >= recBegin && at + static_cast<std::ptrdiff_t>(size) <= recEnd, what);
                QVERIFY2(fields.insert(at).second,
                         QByteArray(what + QByteArray(" shares its field")).constData());
                int changed = 0;
                for (std::ptrdiff_t b = 0; b < static_cast<std::ptrdiff_t>(sizeof(Workspace));
                     ++b) {
                    if (base[b] == static_cast<unsigned char>(before.at(b))) continue;
                    ++changed;
                    QVERIFY2(b >= at && b < at + static_cast<std::ptrdiff_t>(size),
                             QByteArray(what + QByteArray(" wrote past its field")).constData());
                }
                // At least one byte must change, which also requires the written value to differ
                // from the cleared one.
                QVERIFY2(changed > 0, what);
                // Clearing after each row gives the next row's snapshot the same starting state.
                clearWorkspace(*block);
            }
        }
    }
    // A Rect Pocket row on a Round Pocket record is refused, not written.
    const RowDesc& width = pageTable(kRectPocket, 0).rows[3];
    QCOMPARE(QByteArray(width.label), QByteArray("~W~ Width"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             width.real(kRoundPocket, block->record(kRoundPocket, 1)));
}

// Each editor type through the page: typed or chosen, stored in the field
// the record names, shown again from it.
void TestPages::rowsRoundTripEveryFieldType() {
    // field reads the stored value as a double, so integer and floating fields compare alike. A
    // nullptr typed means an option box, and a nullptr shown means the box's index is checked
    // instead.
    struct Case {
        InsKind kind;
        int page;
        const char* label;
        const char* typed; // nullptr: an option box, `option` is chosen
        int option;
        std::function<double(const Workspace&)> field;
        double stored;
        const char* shown; // nullptr: the box shows `option` again
    };
    const Case cases[] = {
        {kFaceMilling, 0, "~X~ CenterX", "-12.5", 0,
         [](const Workspace& w) { return w.rec<kFaceMilling>(1).CenterX; }, -12.5, "-12.500"},
        {kFaceMilling, 0, "~W~ Width", "37.25", 0,
         [](const Workspace& w) { return w.rec<kFaceMilling>(1).Width; }, 37.25, "37.250"},
        {kFaceMilling, 1, "SpindleRPM", "1800", 0,
         [](const Workspace& w) { return double(w.rec<kFaceMilling>(1).SpindleRPM); }, 1800,
         "1800"},
        {kFaceMilling, 1, "~F~ Feedrate", "350.7", 0,
         [](const Workspace& w) { return w.rec<kFaceMilling>(1).Feedrate; }, 350, "350"},
        {kFaceMilling, 1, "~M~ FaceMode", nullptr, 2,
         [](const Workspace& w) { return double(w.rec<kFaceMilling>(1).FaceMode); }, kSglDirX,
         nullptr},
        {kRectPocket, 1, "~H~ UpZ", "7.5", 0,
         [](const Workspace& w) { return w.rec<kRectPocket>(1).mfg.UpZ; }, 7.5, "7.500"},
        {kRectSide, 1, "~M~ SideMode", nullptr, 1,
         [](const Workspace& w) { return double(w.rec<kRectSide>(1).mfg.SideMode); }, kInsideOut,
         nullptr},
        {kLineTapping, 1, "~P~ Pitch", "1.25", 0,
         [](const Workspace& w) { return w.rec<kLineTapping>(1).Pitch; }, 1.25, "1.250"},
        {kLineTapping, 1, "~M~ HoleMode", nullptr, 0,
         [](const Workspace& w) { return double(w.rec<kLineTapping>(1).HoleMode); }, kTapSimpleL,
         nullptr},
    };
    // Each case stores the page and then rebuilds it, so the shown value is read back from the
    // record, not left over in the editor.
    for (const Case& c : cases) {
        AbstrInsPara* page = open(c.kind);
        page->buildPage(c.page);
        if (c.typed) {
            typeInto(page, c.label, c.typed);
        } else {
            auto* box = cell<QComboBox>(page, c.label);
            QVERIFY2(box, c.label);
            box->setCurrentIndex(c.option);
        }
        page->storePage();
        // Exact equality holds because every expected value here is exactly representable as a
        // double.
        QVERIFY2(c.field(ws()) == c.stored, c.label);
        page->buildPage(c.page);
        if (c.shown)
            QCOMPARE(cell<QLineEdit>(page, c.label)->text(), QString(c.shown));
        else
            QCOMPARE(cell<QComboBox>(page, c.label)->currentIndex(), c.option);
    }
}

#include "tst_pages.moc"
