#include "app/ftpdlg.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QUrl>

#include "model/atomicfile.h"
#include "ui_ftpdlg.h"

namespace pralvex {

namespace {
constexpr const char* kShippedSettings = ":/cfg/PralvexFtp.ini";
constexpr const char* kAddressKey = "Connection/Address";
constexpr const char* kUserKey = "Connection/UserName";
constexpr const char* kPasswordKey = "Defaults/Password";

} // namespace

FtpDlg::FtpDlg(QWidget* parent, const QString& settingsFile)
    : QDialog(parent), ui(new Ui::FtpDlg), settingsPath(settingsFile) {
    ui->setupUi(this);
    ui->ipEdt->clear();
    ui->ipEdt->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9.]+$")), ui->ipEdt));
    opener = [this](const QString& program, const QStringList& arguments) {
        explorer.setProgram(program);
        explorer.setArguments(arguments);
        return explorer.startDetached();
    };
    loadSettings();
}

FtpDlg::~FtpDlg() {
    delete ui;
}

QString FtpDlg::defaultSettingsFile() {
    return QStringLiteral("PralvexFtp.ini");
}

QString FtpDlg::explorerProgram() {
    return QStringLiteral("xdg-open");
}

void FtpDlg::setOpener(Opener o) {
    opener = std::move(o);
}

bool FtpDlg::checkAddress(const QString& address) {
    if (address.count(QLatin1Char('.')) != 3) return false;
    const QStringList parts = address.split(QLatin1Char('.'));
    for (const QString& part : parts) {
        // Digits only: toInt alone would take a sign or surrounding blanks.
        if (part.isEmpty() || part.size() > 3) return false;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        if (part.toInt() > 255) return false;
    }
    return true;
}

QString FtpDlg::ftpUrl(const QString& user, const QString& password, const QString& address) {
    // Everything but the unreserved characters is percent-encoded, so "@",
    // ":" and "/" in a name cannot move the host or the password boundary.
    return QStringLiteral("ftp://") + QString::fromLatin1(QUrl::toPercentEncoding(user)) +
           QLatin1Char(':') + QString::fromLatin1(QUrl::toPercentEncoding(password)) +
           QLatin1Char('@') + address;
}

void FtpDlg::loadSettings() {
    ui->userEdt->setText(QStringLiteral("ORMAV"));
    if (!QFileInfo::exists(settingsPath)) {
        QFile shipped(QString::fromLatin1(kShippedSettings));
        if (shipped.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = shipped.readAll();
            writeFileAtomic(
                QFile::encodeName(settingsPath).toStdString(),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
    }
    const QSettings settings(settingsPath, QSettings::IniFormat);
    ui->pswdEdt->setText(settings.value(QLatin1String(kPasswordKey)).toString());
    const QString address = settings.value(QLatin1String(kAddressKey)).toString();
    const QString user = settings.value(QLatin1String(kUserKey)).toString();
    // Only a connection that once passed the check counts as remembered.
    if (checkAddress(address)) {
        ui->ipEdt->setText(address);
        ui->userEdt->setText(user);
    }
}

void FtpDlg::rememberConnection(const QString& address, const QString& user) {
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.setValue(QLatin1String(kAddressKey), address);
    settings.setValue(QLatin1String(kUserKey), user);
    settings.sync();
}

void FtpDlg::on_connBtn_clicked() {
    const QString address = ui->ipEdt->text();
    if (!checkAddress(address)) {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("FtpDlg", "IP err"),
                        QCoreApplication::translate("FtpDlg", "Please check IP"), QMessageBox::Ok,
                        this);
        box.exec();
        return;
    }
    const QString user = ui->userEdt->text();
    // A failed start is not reported: the operator sees no explorer window.
    opener(explorerProgram(), {ftpUrl(user, ui->pswdEdt->text(), address)});
    rememberConnection(address, user);
    accept();
}

void FtpDlg::on_cancelBtn_clicked() {
    reject();
}

} // namespace pralvex
