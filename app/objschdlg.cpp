#include "app/objschdlg.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include "app/dlgcommon.h"
#include "ui_objschdlg.h"

namespace pralvex {

ObjSchDlg::ObjSchDlg(QWidget* parent) : QDialog(parent), ui(new Ui::ObjSchDlg) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
}

ObjSchDlg::~ObjSchDlg() { delete ui; }

void ObjSchDlg::prepareSchedule(int pos, SchedEntry code) {
    ui->numLbl->setText(QString::asprintf("%02d", pos));
    int kind = schedKind(code);
    if (kind < 0 || kind >= ui->selBox1->count()) kind = 0;   // a code no form can show
    {
        const QSignalBlocker block(ui->selBox1);
        ui->selBox1->setCurrentIndex(kind);
        fillObjectBox(kind);
    }
    const int objNo = schedObjNo(code);
    ui->selBox2->setCurrentIndex(kind != 0 && objNo >= 1 && objNo <= 4 ? objNo - 1 : 0);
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

void ObjSchDlg::on_selBox1_currentIndexChanged(int index) { fillObjectBox(index); }

int ObjSchDlg::chosenCode(int goToOffset) const {
    const int k = ui->selBox1->currentIndex();
    const int i = ui->selBox2->currentIndex();
    if (k <= 0) return i == 1 ? kClearAll : kClearThis;
    return goToOffset + k * 10 + i + 1;
}

void ObjSchDlg::on_okBtn_clicked() { done(chosenCode(0)); }

void ObjSchDlg::on_gotoBtn_clicked() { done(chosenCode(kGoToOffset)); }

void ObjSchDlg::on_cancelBtn_clicked() { reject(); }

}  // namespace pralvex
