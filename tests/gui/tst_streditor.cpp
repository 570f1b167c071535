// The engraving text editor: what the field lets through, the labels, and the
// Text Engraving page around it (accept stores, cancel leaves everything).

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "app/simpralvex.h"
#include "editors/streditor.h"
#include "guitest.h"
#include "model/sidefiles.h"
#include "pages/abstrinspara.h"

using namespace pralvex;

class TestStrEditor : public QObject {
    Q_OBJECT
  private slots:
    void init() { work = std::make_unique<test::WorkDir>(); }
    void cleanup() { work.reset(); }
    void typingStopsAtForty();
    void pasteIsCutToForty();
    void refusedCharacters_data();
    void refusedCharacters();
    void labels_data();
    void labels();
    void pageAcceptAndCancel();
    void openedAgainStartsInTheField();

  private:
    std::unique_ptr<test::WorkDir> work;
};

namespace {

QLineEdit* field(StrEditor& e) {
    return e.findChild<QLineEdit*>("strEdt");
}
QString label(StrEditor& e, const char* name) {
    return e.findChild<QLabel*>(name)->text();
}

} // namespace

void TestStrEditor::typingStopsAtForty() {
    StrEditor e;
    e.setStrData(QString(39, 'A'), nullptr, false);
    QLineEdit* f = field(e);
    f->setFocus();
    f->end(false);
    QTest::keyClicks(f, "BC");
    QCOMPARE(f->text(), QString(39, 'A') + "B");
    QCOMPARE(label(e, "sizeLbl"), QString("Size: 40"));
}

void TestStrEditor::pasteIsCutToForty() {
    StrEditor e;
    e.setStrData(QString(), nullptr, false);
    const QString fifty = QString("0123456789").repeated(5);
    QApplication::clipboard()->setText(fifty);
    field(e)->paste();
    QCOMPARE(field(e)->text(), fifty.left(40));
}

void TestStrEditor::refusedCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("bar") << "A|B"
                         << "AB";
    QTest::newRow("backquote") << "A`B"
                               << "AB";
    QTest::newRow("outside ascii") << QString("A\u00e9B") << "AB";
    QTest::newRow("the whole set") << " !_[\\]^az{}~09"
                                   << " !_[\\]^az{}~09";
}

void TestStrEditor::refusedCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    StrEditor e;
    e.setStrData(QString(), nullptr, false);
    // One character at a time, as typed: insert() goes through the validator
    // like a key press does (key clicks cannot carry characters outside ASCII).
    for (QChar c : typed)
        field(e)->insert(QString(c));
    QCOMPARE(field(e)->text(), kept);
}

void TestStrEditor::labels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("inch");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("width");
    QTest::newRow("ABC at 10 mm") << "ABC" << 10.0 << false << "Size: 3"
                                  << "Width: 15.000";
    QTest::newRow("empty") << "" << 10.0 << false << "Size: 0"
                           << "Width: 0.000";
    QTest::newRow("inch") << "AB" << 0.25 << true << "Size: 2"
                          << "Width: 0.2500";
}

void TestStrEditor::labels() {
    QFETCH(QString, text);
    QFETCH(double, height);
    QFETCH(bool, inch);
    QFETCH(QString, size);
    QFETCH(QString, width);
    SCRec rec{};
    rec.FntHeight = height;
    StrEditor e;
    e.setStrData(QStringLiteral("XXXXXXX"), &rec, inch);
    field(e)->setText(text); // the labels follow the field
    QCOMPARE(label(e, "sizeLbl"), size);
    QCOMPARE(label(e, "widthLbl"), width);
}

// Through the Text Engraving page: OK stores the text in the workspace, its
// side file and the button caption; Cancel leaves all three as they were.
void TestStrEditor::pageAcceptAndCancel() {
    stationSide() = SideData{};
    AbstrInsPara::setTextEditor({});
    stationSide().text(2) = "OLD";
    SimPralvex w;
    w.openObjectPage(kTextEngraving, 2);
    AbstrInsPara* page = w.currentPage();
    QVERIFY(page);
    QPushButton* btn = test::sideDataButton(page);
    QVERIFY(btn);
    QCOMPARE(btn->text(), QString("OLD"));
    // A character height typed just before is the one the width uses.
    test::typeInto(page, "~H~ FntHeight", "10");

    QString shownTitle, shownText, shownWidth;
    test::ModalAnswer cancel([&](QWidget* dlg) {
        shownTitle = dlg->windowTitle();
        shownText = dlg->findChild<QLineEdit*>("strEdt")->text();
        shownWidth = dlg->findChild<QLabel*>("widthLbl")->text();
        dlg->findChild<QLineEdit*>("strEdt")->setText("NEW");
        dlg->findChild<QPushButton*>("cancelBtn")->click();
    });
    btn->click();
    QVERIFY(cancel.answered);
    QCOMPARE(shownText, QString("OLD"));
    QCOMPARE(shownWidth, QString("Width: 15.000"));
    QCOMPARE(shownTitle, QString("Text Engraving"));
    QCOMPARE(btn->text(), QString("OLD"));
    QCOMPARE(stationSide().text(2), std::string("OLD"));
    std::string onDisk;
    QVERIFY(!loadStrFile("SC2", onDisk));

    test::ModalAnswer ok([&](QWidget* dlg) {
        dlg->findChild<QLineEdit*>("strEdt")->setText("NEW");
        dlg->findChild<QPushButton*>("okBtn")->click();
    });
    btn->click();
    QVERIFY(ok.answered);
    QCOMPARE(btn->text(), QString("NEW"));
    QCOMPARE(stationSide().text(2), std::string("NEW"));
    QVERIFY(loadStrFile("SC2", onDisk));
    QCOMPARE(onDisk, std::string("NEW"));
}

// Closed with a click on Cancel, the editor kept the focus on Cancel at the
// next opening: typing went nowhere and a blank pressed Cancel.
void TestStrEditor::openedAgainStartsInTheField() {
    stationSide() = SideData{};
    AbstrInsPara::setTextEditor({});
    stationSide().text(1) = "OLD";
    SimPralvex w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.openObjectPage(kTextEngraving, 1);
    QPushButton* btn = test::sideDataButton(w.currentPage());
    QVERIFY(btn);

    QWidget* editor = nullptr;
    QWidget* focusAtOpen = nullptr;
    test::ModalAnswer first([&](QWidget* dlg) {
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        editor = dlg;
        focusAtOpen = dlg->focusWidget();
        auto* cancel = dlg->findChild<QPushButton*>("cancelBtn");
        cancel->setFocus(Qt::MouseFocusReason); // as a click on it does
        cancel->click();
    });
    btn->click();
    QVERIFY(first.answered);
    QCOMPARE(focusAtOpen, editor->findChild<QLineEdit*>("strEdt"));
    QCOMPARE(editor->focusWidget(), editor->findChild<QPushButton*>("cancelBtn"));

    test::ModalAnswer second([&](QWidget* dlg) {
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        focusAtOpen = dlg->focusWidget();
        // Typed where the keys go: a blank on a focused Cancel would close.
        QTest::keyClicks(dlg->focusWidget(), "A B");
        if (dlg->isVisible()) dlg->findChild<QPushButton*>("okBtn")->click();
    });
    btn->click();
    QVERIFY(second.answered);
    QCOMPARE(focusAtOpen, editor->findChild<QLineEdit*>("strEdt"));
    // The cursor waits after the text.
    QCOMPARE(QString::fromStdString(stationSide().text(1)), QString("OLDA B"));
    QCOMPARE(btn->text(), QString("OLDA B"));
}

QTEST_MAIN(TestStrEditor)
#include "tst_streditor.moc"
