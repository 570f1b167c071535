/*
 * Shows and collects the settings that belong to no object. runSettings loads the combo boxes and
 * the station rates into the widgets and runs the dialog modally. On accept it writes the rates
 * back, copies the combo indices into the Workspace and saves the state file. Rates are converted
 * between millimetres and inches on the way in and on the way out, and only a changed language
 * leads to the restart warning.
 */
#include "app/othersdlg.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

#include "app/dlgcommon.h"
#include "app/filereport.h"
#include "app/verifyrun.h"
#include "ui_othersdlg.h"

#include <QRegularExpressionValidator>
#include <cmath>

namespace pralvex {

namespace {
constexpr const char* kSoftwareVersion = "1.2";
constexpr double kMmPerInch = 25.4;
} // namespace

OthersDlg::OthersDlg(QWidget* parent) : QDialog(parent), ui(new Ui::OthersDlg) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
    ui->swVerLbl->setText(QCoreApplication::translate("QObject", "Pralvex, SW Ver %1")
                              .arg(QLatin1String(kSoftwareVersion)));
    // Only digits with at most one decimal point can be typed, so no sign or exponent reaches
    // rates(). An empty field is still allowed and falls back there to the old value.
    for (QLineEdit* e : {ui->rapidEdit, ui->accelEdit})
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^[0-9]+\\.?[0-9]*$")), e));
}

void OthersDlg::setRates(const StationRates& r, bool inch) {
    // In inch mode the shown values are divided by 25.4: 5000 mm/min shows as 196.8504, with four
    // decimals.
    const double f = inch ? 1 / kMmPerInch : 1;
    const int dec = inch ? 4 : 3;
    ui->rapidLbl->setText(inch ? QCoreApplication::translate("OthersDlg", "Rapid Rate (inch/min)")
                               : QCoreApplication::translate("OthersDlg", "Rapid Rate (mm/min)"));
    ui->accelLbl->setText(inch ? QCoreApplication::translate("OthersDlg", "Acceleration (inch/s²)")
                               : QCoreApplication::translate("OthersDlg", "Acceleration (mm/s²)"));
    ui->rapidEdit->setText(QString::number(r.rapidMmPerMin * f, 'f', dec));
    ui->accelEdit->setText(QString::number(r.accelMmPerS2 * f, 'f', dec));
}

StationRates OthersDlg::rates(const StationRates& old, bool inch) const {
    // Reading multiplies back, so an untouched 196.8504 becomes 5000.00016 mm/min.
    const double f = inch ? kMmPerInch : 1;
    auto read = [f](const QLineEdit* e, double keep) {
        bool ok = false;
        const double v = e->text().toDouble(&ok);
        // Text that is not a number, zero, a negative value, infinity or NaN keeps the old
        // millimetre value.
        return ok && std::isfinite(v) && v > 0 ? v * f : keep;
    };
    return {read(ui->rapidEdit, old.rapidMmPerMin), read(ui->accelEdit, old.accelMmPerS2)};
}

OthersDlg::~OthersDlg() {
    delete ui;
}

void OthersDlg::setSettings(std::int32_t initialHeight, std::int32_t language) {
    // A state file from elsewhere may hold anything; show the first entry
    // rather than an empty box.
    ui->initHBox->setCurrentIndex(initialHeight == 1 ? 1 : 0);
    ui->LangBox->setCurrentIndex(language == 1 ? 1 : 0);
}

std::int32_t OthersDlg::initialHeightIndex() const {
    return ui->initHBox->currentIndex();
}

std::int32_t OthersDlg::languageIndex() const {
    return ui->LangBox->currentIndex();
}

bool OthersDlg::runSettings(Workspace& ws, QWidget* msgParent, const QString& stateDir) {
    const std::int32_t oldLanguage = ws.language;
    setSettings(ws.InitialHeight, ws.language);
    const StationRates oldRates = loadStationRates();
    setRates(oldRates, ws.isInch());
    // A rejected dialog changes nothing: neither the rates nor the state file are written.
    if (exec() != QDialog::Accepted) return false;

    // The rates are saved before the state file, so they are kept even when the state file cannot
    // be written.
    saveStationRates(rates(oldRates, ws.isInch()));
    ws.InitialHeight = initialHeightIndex();
    ws.language = languageIndex();
    const std::filesystem::path dir = QFile::encodeName(stateDir).toStdString();
    std::error_code ec;
    if (!saveStateFile(ws, dir, ec)) {
        // The new language would not survive the restart: stay, and say why.
        showWriteError(msgParent, dir / kStateFileName, ec);
        return false;
    }
    // Only a language change needs the restart; the other changes are already saved.
    if (ws.language == oldLanguage) return false;

    QMessageBox box(
        QMessageBox::Warning, QCoreApplication::translate("SimPralvex", "Warning"),
        QCoreApplication::translate(
            "SimPralvex",
            "System language change.\n\nSystem has to be restarted for correct operation!"),
        QMessageBox::Ok, msgParent);
    box.setStyleSheet(
        QStringLiteral("QMessageBox{font:bld; font-family: 'Consolas'; font-size: 12pt}"));
    box.exec();
    return true;
}

void OthersDlg::on_okBtn_clicked() {
    accept();
}

void OthersDlg::on_cancelBtn_clicked() {
    reject();
}

} // namespace pralvex
