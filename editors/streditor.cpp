#include "editors/streditor.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/dlgcommon.h"
#include "app/fieldinput.h"
#include "model/numfmt.h"
#include "ui_streditor.h"

namespace pralvex {

StrEditor::StrEditor(QWidget* parent) : QDialog(parent), ui(new Ui::StrEditor) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
    // Blank to "_", "a" to "{", "}" and "~": the printable characters the
    // stroke font draws. The backquote and the bar are left out.
    ui->strEdt->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[ -_a-{}~]*$")), ui->strEdt));
    ui->strEdt->setMaxLength(40);
    selectTextOnKeyboardEntry(ui->strEdt);
}

StrEditor::~StrEditor() {
    delete ui;
}

void StrEditor::setStrData(const QString& text, const SCRec* rec, bool inchUnit) {
    record = rec;
    inch = inchUnit;
    result = text;
    ui->strEdt->setText(text);
    updateLabels();
}

void StrEditor::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (!visible) return;
    // After the dialog has shown itself: on the way it may hand the field a
    // focus event of its own (a Tab's, for its default button), which selects
    // the text, and the operator's first key would then replace it. The
    // cursor waits after the text instead.
    ui->strEdt->setFocus();
    ui->strEdt->end(false);
}

void StrEditor::updateLabels() {
    const int n = static_cast<int>(ui->strEdt->text().size());
    const double height = record ? record->FntHeight : 0.0;
    // Half the character height per character: the stroke font's advance.
    const double width = n * height * 0.5;
    ui->sizeLbl->setText(QCoreApplication::translate("StrEditor", "Size: %1").arg(n));
    ui->widthLbl->setText(QCoreApplication::translate("StrEditor", "Width: %1")
                              .arg(QString::fromStdString(formatFixed(width, inch ? 4 : 3))));
}

void StrEditor::on_strEdt_textChanged(const QString&) {
    updateLabels();
}

void StrEditor::on_okBtn_clicked() {
    result = ui->strEdt->text();
    accept();
}

void StrEditor::on_cancelBtn_clicked() {
    reject();
}

} // namespace pralvex
