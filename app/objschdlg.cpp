/*
 * Fills and reads the schedule dialog's two combo boxes: the kind box, where row 0 stands for no
 * kind and rows 1 and up for the kinds, and an object box whose items depend on that kind.
 * prepareSchedule loads one stored entry into the boxes. Each button ends the modal run with
 * done(), so exec() hands the caller a single integer, either built by chosenCode or taken from
 * the class constants.
 */
#include "app/objschdlg.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QSignalBlocker>

#include "app/dlgcommon.h"
#include "app/vocabulary.h"
#include "ui_objschdlg.h"

namespace pralvex {

QString KindItemDelegate::shownText(const QModelIndex& index) const {
    const QString letter = index.data(Qt::DisplayRole).toString();
    // Row 0 has no kind name, so it shows its letter text only.
    const QString name = index.row() > 0 ? kindName(index.row()) : QString();
    return name.isEmpty() ? letter : letter + QStringLiteral("  ") + name;
}

void KindItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = shownText(index);
}

ObjSchDlg::ObjSchDlg(QWidget* parent) : QDialog(parent), ui(new Ui::ObjSchDlg) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
    // The names make the list wider than the box; the box keeps its size.
    ui->selBox1->setItemDelegate(new KindItemDelegate(ui->selBox1));
    ui->selBox1->view()->setMinimumWidth(ui->selBox1->view()->sizeHintForColumn(0) + 24);
}

ObjSchDlg::~ObjSchDlg() {
    delete ui;
}

void ObjSchDlg::prepareSchedule(int pos, SchedEntry code) {
    ui->numLbl->setText(QString::asprintf("%02d", pos));
    int kind = schedKind(code);
    if (kind < 0 || kind >= ui->selBox1->count()) kind = 0; // a code no form can show
    {
        // Blocking signals keeps the kind box's change slot from running. The fill and name calls
        // below run instead, so the object box is rebuilt even when the index does not change.
        const QSignalBlocker block(ui->selBox1);
        ui->selBox1->setCurrentIndex(kind);
        fillObjectBox(kind);
        showKindName(kind);
    }
    const int objNo = schedObjNo(code);
    // Kind 0 always selects "THIS". Otherwise object n selects item n-1, and a number outside 1..4
    // falls back to the first item.
    ui->selBox2->setCurrentIndex(kind != 0 && objNo >= 1 && objNo <= 4 ? objNo - 1 : 0);
    // Nothing comes before the first position or after the last.
    ui->upBtn->setEnabled(pos > 1);
    ui->downBtn->setEnabled(pos < kSchedSize);
}

void ObjSchDlg::showKindName(int kindIndex) {
    ui->kindNameLbl->setText(kindIndex > 0 ? kindName(kindIndex) : QString());
}

void ObjSchDlg::fillObjectBox(int kindIndex) {
    ui->selBox2->clear();
    if (kindIndex == 0) {
        ui->selBox2->addItem(QCoreApplication::translate("ObjSchDlg", "THIS"));
        ui->selBox2->addItem(QCoreApplication::translate("ObjSchDlg", "ALL"));
    } else {
        ui->selBox2->addItem(QCoreApplication::translate("ObjSchDlg", "1"));
        ui->selBox2->addItem(QCoreApplication::translate("ObjSchDlg", "2"));
        ui->selBox2->addItem(QCoreApplication::translate("ObjSchDlg", "3"));
        ui->selBox2->addItem(QCoreApplication::translate("ObjSchDlg", "4"));
    }
}

void ObjSchDlg::on_selBox1_currentIndexChanged(int index) {
    fillObjectBox(index);
    showKindName(index);
}

// Kind row 0 answers with a clear code chosen by the object item: index 1 ("ALL") clears every
// position, index 0 only this one. Otherwise kind 2 with item 3 (index 2) gives 2*10 + 2 + 1 = 23,
// or 1023 with the go-to offset.
int ObjSchDlg::chosenCode(int goToOffset) const {
    const int k = ui->selBox1->currentIndex();
    const int i = ui->selBox2->currentIndex();
    if (k <= 0) return i == 1 ? kClearAll : kClearThis;
    return goToOffset + k * 10 + i + 1;
}

void ObjSchDlg::on_okBtn_clicked() {
    done(chosenCode(0));
}

void ObjSchDlg::on_gotoBtn_clicked() {
    done(chosenCode(kGoToOffset));
}

// reject() makes exec() return 0, the cancel code.
void ObjSchDlg::on_cancelBtn_clicked() {
    reject();
}

void ObjSchDlg::on_insBtn_clicked() {
    done(kInsertHere);
}
void ObjSchDlg::on_delBtn_clicked() {
    done(kRemoveHere);
}
void ObjSchDlg::on_upBtn_clicked() {
    done(kMoveUp);
}
void ObjSchDlg::on_downBtn_clicked() {
    done(kMoveDown);
}

} // namespace pralvex
