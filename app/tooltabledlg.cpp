/*
 * Dialog over the ten tool radii. The constructor gathers the generated edits into tRIn and gives
 * each a validator. loadTools records the unit and fills the edits from fixed-point radii, and
 * storeTools converts the text back with that same recorded unit. loadTools must therefore run
 * before storeTools, or the text is read as millimetres.
 */
#include "app/tooltabledlg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/dlgcommon.h"
#include "model/units.h"
#include "ui_tooltabledlg.h"

namespace pralvex {

ToolTableDlg::ToolTableDlg(QWidget* parent) : QDialog(parent), ui(new Ui::ToolTableDlg) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
    // Index i holds tool i + 1; radiusEdit and both loops depend on this order.
    tRIn = {ui->tRIn01, ui->tRIn02, ui->tRIn03, ui->tRIn04, ui->tRIn05,
            ui->tRIn06, ui->tRIn07, ui->tRIn08, ui->tRIn09, ui->tRIn10};
    // Radii are never negative: digits, one optional point, digits.
    const QRegularExpression radiusPattern(QStringLiteral("^[0-9]+\\.?[0-9]*$"));
    // Each validator is parented to its edit and is deleted with it. "12." and "0.5" are accepted;
    // a sign or a leading point is not.
    for (QLineEdit* edit : tRIn)
        edit->setValidator(new QRegularExpressionValidator(radiusPattern, edit));
}

ToolTableDlg::~ToolTableDlg() {
    delete ui;
}

void ToolTableDlg::loadTools(std::int32_t unit, const std::int32_t (&toolRadii)[kToolCount]) {
    unitInch = unit;
    const bool inch = unitInch != 0;
    ui->unitLbl->setText(inch ? QStringLiteral("inch") : QStringLiteral("mm"));
    for (int i = 0; i < kToolCount; ++i)
        tRIn[static_cast<std::size_t>(i)]->setText(
            QString::fromStdString(toolRadiusText(toolRadii[i], inch)));
}

void ToolTableDlg::storeTools(std::int32_t (&toolRadii)[kToolCount]) {
    const bool inch = unitInch != 0;
    for (int i = 0; i < kToolCount; ++i) {
        QLineEdit* edit = tRIn[static_cast<std::size_t>(i)];
        const ToolText t = toolTextToFixed(edit->text().toStdString(), inch);
        // The edit is rewritten with the text actually stored, so the dialog shows the value the
        // workspace now holds.
        edit->setText(QString::fromStdString(t.normalized));
        toolRadii[i] = t.fixedPoint;
    }
}

void ToolTableDlg::on_okBtn_clicked() {
    accept();
}

void ToolTableDlg::on_cancelBtn_clicked() {
    reject();
}

} // namespace pralvex
