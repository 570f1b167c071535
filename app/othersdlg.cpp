#include "app/othersdlg.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

#include "app/dlgcommon.h"
#include "app/filereport.h"
#include "ui_othersdlg.h"

namespace pralvex {

namespace {
constexpr const char* kSoftwareVersion = "1.2";
}  // namespace

OthersDlg::OthersDlg(QWidget* parent) : QDialog(parent), ui(new Ui::OthersDlg) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
    ui->swVerLbl->setText(
        QCoreApplication::translate("QObject", "Pralvex, SW Ver %1").arg(QLatin1String(kSoftwareVersion)));
}

OthersDlg::~OthersDlg() { delete ui; }

void OthersDlg::setSettings(std::int32_t initialHeight, std::int32_t language) {
    // A state file from elsewhere may hold anything; show the first entry
    // rather than an empty box.
    ui->initHBox->setCurrentIndex(initialHeight == 1 ? 1 : 0);
    ui->LangBox->setCurrentIndex(language == 1 ? 1 : 0);
}

std::int32_t OthersDlg::initialHeightIndex() const { return ui->initHBox->currentIndex(); }

std::int32_t OthersDlg::languageIndex() const { return ui->LangBox->currentIndex(); }

bool OthersDlg::runSettings(Workspace& ws, QWidget* msgParent, const QString& stateDir) {
    const std::int32_t oldLanguage = ws.language;
    setSettings(ws.InitialHeight, ws.language);
    if (exec() != QDialog::Accepted) return false;

    ws.InitialHeight = initialHeightIndex();
    ws.language = languageIndex();
    const std::filesystem::path dir = QFile::encodeName(stateDir).toStdString();
    std::error_code ec;
    if (!saveStateFile(ws, dir, ec)) {
        // The new language would not survive the restart: stay, and say why.
        showWriteError(msgParent, dir / kStateFileName, ec);
        return false;
    }
    if (ws.language == oldLanguage) return false;

    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("SimPralvex", "Warning"),
                    QCoreApplication::translate(
                        "SimPralvex", "System language change.\n\nSystem has to be restarted for correct operation!"),
                    QMessageBox::Ok, msgParent);
    box.setStyleSheet(QStringLiteral("QMessageBox{font:bld; font-family: 'Consolas'; font-size: 12pt}"));
    box.exec();
    return true;
}

void OthersDlg::on_okBtn_clicked() { accept(); }

void OthersDlg::on_cancelBtn_clicked() { reject(); }

}  // namespace pralvex
