// The schedule and copy dialogs on their own: how they are prepared and the
// codes they answer with.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/copydlg.h"
#include "app/objschdlg.h"
#include "guitest.h"

using namespace pralvex;
using namespace pralvex::test;

namespace {

// Collects the combo box's item texts in order, so a whole list can be compared in one QCOMPARE.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestSchCopyDlg : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void prepareSchedule_data();
    void prepareSchedule();
    void scheduleCodes_data();
    void scheduleCodes();
    void kindChangeRefillsObjects();
    void reuseShowsNothingOld();
    void prepareCopy_data();
    void prepareCopy();
    void copyCancel();
};

void TestSchCopyDlg::init() {
    // Qt prints "No matching signal" when connectSlotsByName finds an on_ slot with no signal to
    // join. failOnWarning turns that warning into a failure in every test of this class.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
}

// The codes in these rows are the kind index times ten plus the object number: A is index 1, so
// A-1 is 11; C-3 is 33; Y is index 25, so Y-4 is 254. Code 0 shows the N/A kind, whose object list
// is THIS and ALL instead of 1 to 4.
void TestSchCopyDlg::prepareSchedule_data() {
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("objectItems");
    const QStringList numbers{"1", "2", "3", "4"};
    const QStringList clears{"THIS", "ALL"};
    QTest::newRow("empty position 7") << 7 << 0 << "07"
                                      << "N/A"
                                      << "THIS" << clears;
    QTest::newRow("Y-4 at position 1") << 1 << 254 << "01"
                                       << "Y"
                                       << "4" << numbers;
    QTest::newRow("A-1 at position 15") << 15 << 11 << "15"
                                        << "A"
                                        << "1" << numbers;
    QTest::newRow("C-3 at position 10") << 10 << 33 << "10"
                                        << "C"
                                        << "3" << numbers;
}

void TestSchCopyDlg::prepareSchedule() {
    QFETCH(int, pos);
    QFETCH(int, code);
    QFETCH(QString, number);
    QFETCH(QString, kind);
    QFETCH(QString, object);
    QFETCH(QStringList, objectItems);
    ObjSchDlg dlg;
    dlg.prepareSchedule(pos, code);
    // The position is shown as two digits, so 7 becomes "07".
    QCOMPARE(dlg.findChild<QLabel*>("numLbl")->text(), number);
    auto* sel1 = dlg.findChild<QComboBox*>("selBox1");
    auto* sel2 = dlg.findChild<QComboBox*>("selBox2");
    // All 26 kinds are listed, N/A first, whatever code was prepared.
    QCOMPARE(sel1->count(), 26);
    QCOMPARE(sel1->currentText(), kind);
    QCOMPARE(sel2->currentText(), object);
    QCOMPARE(items(sel2), objectItems);
}

// A negative index leaves that combo box as prepared. With N/A, THIS answers −1 and ALL answers −2
// through both OK and goto. With a kind, OK answers index × 10 + object and goto adds 1000, so B
// with object 2 gives 22 and 1022. Cancel answers 0 whatever is chosen.
void TestSchCopyDlg::scheduleCodes_data() {
    QTest::addColumn<int>("code");      // prepared with
    QTest::addColumn<int>("kindIndex"); // then chosen
    QTest::addColumn<int>("objIndex");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("N/A THIS ok") << 0 << 0 << 0 << "okBtn" << -1;
    QTest::newRow("N/A ALL ok") << 0 << 0 << 1 << "okBtn" << -2;
    QTest::newRow("N/A THIS goto") << 254 << 0 << 0 << "gotoBtn" << -1;
    QTest::newRow("N/A ALL goto") << 254 << 0 << 1 << "gotoBtn" << -2;
    QTest::newRow("B 2 goto") << 254 << 2 << 1 << "gotoBtn" << 1022;
    QTest::newRow("B 2 ok") << 254 << 2 << 1 << "okBtn" << 22;
    QTest::newRow("Y 4 ok") << 0 << 25 << 3 << "okBtn" << 254;
    QTest::newRow("A 1 goto") << 0 << 1 << 0 << "gotoBtn" << 1011;
    QTest::newRow("cancel with a kind") << 33 << 7 << 2 << "cancelBtn" << 0;
    QTest::newRow("cancel with N/A ALL") << 0 << 0 << 1 << "cancelBtn" << 0;
    QTest::newRow("unchanged C-3 ok") << 33 << -1 << -1 << "okBtn" << 33;
}

void TestSchCopyDlg::scheduleCodes() {
    QFETCH(int, code);
    QFETCH(int, kindIndex);
    QFETCH(int, objIndex);
    QFETCH(QString, button);
    QFETCH(int, result);
    ObjSchDlg dlg;
    dlg.prepareSchedule(3, code);
    ModalAnswer answer([&](QWidget* d) {
        if (kindIndex >= 0) d->findChild<QComboBox*>("selBox1")->setCurrentIndex(kindIndex);
        if (objIndex >= 0) d->findChild<QComboBox*>("selBox2")->setCurrentIndex(objIndex);
        d->findChild<QPushButton*>(button)->click();
    });
    QCOMPARE(dlg.exec(), result);
    // answered confirms that the lambda was run on the shown dialog.
    QVERIFY(answer.answered);
}

void TestSchCopyDlg::kindChangeRefillsObjects() {
    ObjSchDlg dlg;
    // Code 42 selects kind index 4, so objects 1 to 4 are listed. Switching to N/A swaps in THIS
    // and ALL, and switching back to a kind refills 1 to 4 with the first item chosen.
    dlg.prepareSchedule(2, 42);
    auto* sel1 = dlg.findChild<QComboBox*>("selBox1");
    auto* sel2 = dlg.findChild<QComboBox*>("selBox2");
    QCOMPARE(items(sel2), (QStringList{"1", "2", "3", "4"}));
    sel1->setCurrentIndex(0);
    QCOMPARE(items(sel2), (QStringList{"THIS", "ALL"}));
    sel1->setCurrentIndex(9);
    QCOMPARE(items(sel2), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(sel2->currentIndex(), 0);
}

void TestSchCopyDlg::reuseShowsNothingOld() {
    ObjSchDlg dlg;
    // A second prepareSchedule must reset the label, both boxes and their lists, not only what
    // differs from the first call.
    dlg.prepareSchedule(12, 254);
    dlg.findChild<QComboBox*>("selBox2")->setCurrentIndex(1);
    dlg.prepareSchedule(4, 0);
    QCOMPARE(dlg.findChild<QLabel*>("numLbl")->text(), QStringLiteral("04"));
    QCOMPARE(dlg.findChild<QComboBox*>("selBox1")->currentIndex(), 0);
    QCOMPARE(items(dlg.findChild<QComboBox*>("selBox2")), (QStringList{"THIS", "ALL"}));
    QCOMPARE(dlg.findChild<QComboBox*>("selBox2")->currentIndex(), 0);
    // Same kind again: the object number must still follow the new code.
    dlg.prepareSchedule(4, 251);
    // 251 and 253 are the same kind Y with objects 1 and 3. The object box must still move to 3,
    // although the kind box does not change.
    dlg.prepareSchedule(5, 253);
    QCOMPARE(dlg.findChild<QComboBox*>("selBox2")->currentText(), QStringLiteral("3"));
}

// The source object is left out of the offered list, and exec() answers the chosen object's
// number, not its index. For example, from 2 the offered items are 1, 3 and 4, so index 2 is
// object 4.
void TestSchCopyDlg::prepareCopy_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("choose");
    QTest::addColumn<int>("result");
    QTest::newRow("from 1") << 1 << QStringList{"2", "3", "4"} << 0 << 2;
    QTest::newRow("from 2") << 2 << QStringList{"1", "3", "4"} << 2 << 4;
    QTest::newRow("from 3") << 3 << QStringList{"1", "2", "4"} << 1 << 2;
    QTest::newRow("from 4") << 4 << QStringList{"1", "2", "3"} << 1 << 2;
}

void TestSchCopyDlg::prepareCopy() {
    QFETCH(int, from);
    QFETCH(QStringList, offered);
    QFETCH(int, choose);
    QFETCH(int, result);
    CopyDlg dlg;
    dlg.prepareCopy(from == 1 ? 4 : 1); // reused: the earlier use must not show through
    dlg.prepareCopy(from);
    QCOMPARE(dlg.findChild<QLabel*>("fromNoLbl")->text(), QString::number(from));
    auto* sel = dlg.findChild<QComboBox*>("selBox");
    QCOMPARE(items(sel), offered);
    ModalAnswer answer([&](QWidget* d) {
        d->findChild<QComboBox*>("selBox")->setCurrentIndex(choose);
        d->findChild<QPushButton*>("okBtn")->click();
    });
    QCOMPARE(dlg.exec(), result);
    QVERIFY(answer.answered);
}

void TestSchCopyDlg::copyCancel() {
    CopyDlg dlg;
    // 7 is outside objects 1 to 4, so the second call changes nothing and Cancel then answers 0.
    dlg.prepareCopy(3);
    dlg.prepareCopy(7); // no such object: the dialog stays as it was
    QCOMPARE(dlg.findChild<QLabel*>("fromNoLbl")->text(), QStringLiteral("3"));
    ModalAnswer answer([](QWidget* d) { d->findChild<QPushButton*>("cancelBtn")->click(); });
    QCOMPARE(dlg.exec(), 0);
}

QTEST_MAIN(TestSchCopyDlg)
#include "tst_schcopydlg.moc"
