#pragma once
// Opens the controller's FTP program directory in the desktop's file
// explorer. The program itself transfers nothing: the explorer is started as
// one separate process with the "ftp://" URL as its only argument, never
// through a command interpreter.

#include <QDialog>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace Ui {
class FtpDlg;
}

namespace pralvex {

class FtpDlg : public QDialog {
    Q_OBJECT
  public:
    // Starts `program` with `arguments` as a detached process; returns
    // whether it started. Replaced in tests to see the exact argument list.
    using Opener = std::function<bool(const QString& program, const QStringList& arguments)>;

    // `settingsFile`: the connection settings (remembered address and user
    // name, default password). Created from the shipped defaults when missing.
    explicit FtpDlg(QWidget* parent = nullptr, const QString& settingsFile = defaultSettingsFile());
    ~FtpDlg() override;

    static QString defaultSettingsFile(); // "PralvexFtp.ini" in the working directory
    static QString explorerProgram();     // the desktop's URL opener

    void setOpener(Opener opener);

    // Four dot-separated decimal parts 0..255, exactly three dots, no empty part.
    static bool checkAddress(const QString& address);
    // "ftp://user:password@address" with user name and password
    // percent-encoded as URL user information.
    static QString ftpUrl(const QString& user, const QString& password, const QString& address);

  private slots:
    void on_connBtn_clicked();
    void on_cancelBtn_clicked();

  private:
    void loadSettings();
    void rememberConnection(const QString& address, const QString& user);

    Ui::FtpDlg* ui;
    QProcess explorer; // program and argument of the explorer start
    Opener opener;
    QString settingsPath;
};

} // namespace pralvex
