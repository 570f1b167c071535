#include "app/copydlg.h"

#include <QCoreApplication>

#include "app/dlgcommon.h"
#include "ui_copydlg.h"

namespace pralvex {

CopyDlg::CopyDlg(QWidget* parent) : QDialog(parent), ui(new Ui::CopyDlg) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
}

CopyDlg::~CopyDlg() {
    delete ui;
}

void CopyDlg::prepareCopy(int objNo) {
    if (objNo < 1 || objNo > 4) return;
    static const char* const kNumbers[] = {
        QT_TRANSLATE_NOOP("CopyDlg", "1"), QT_TRANSLATE_NOOP("CopyDlg", "2"),
        QT_TRANSLATE_NOOP("CopyDlg", "3"), QT_TRANSLATE_NOOP("CopyDlg", "4")};
    ui->fromNoLbl->setText(QString::number(objNo));
    ui->selBox->clear();
    for (int n = 1; n <= 4; ++n)
        if (n != objNo)
            ui->selBox->addItem(QCoreApplication::translate("CopyDlg", kNumbers[n - 1]), n);
}

// The item data holds the number itself, so a translated digit cannot turn
// into a wrong target.
void CopyDlg::on_okBtn_clicked() {
    const QVariant target = ui->selBox->currentData();
    done(target.isValid() ? target.toInt() : ui->selBox->currentText().toInt());
}

void CopyDlg::on_cancelBtn_clicked() {
    reject();
}

} // namespace pralvex
