#include "app/errparadlg.h"

#include <QCoreApplication>

#include "app/dlgcommon.h"
#include "ui_errparadlg.h"

namespace pralvex {

ErrParaDlg::ErrParaDlg(bool hasErrors, QWidget* parent) : QDialog(parent), ui(new Ui::ErrParaDlg) {
    ui->setupUi(this);
    setWindowFlags(kTitleOnlyDialogFlags);
    setWindowTitle(QCoreApplication::translate("ErrParaDlg", "Warning"));
    ui->errTitle->setText(hasErrors
                              ? QCoreApplication::translate("ErrParaDlg", "Parameter Error")
                              : QCoreApplication::translate("ErrParaDlg", "Parameter Warning"));
}

ErrParaDlg::~ErrParaDlg() {
    delete ui;
}

void ErrParaDlg::setMessages(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    // Plain text: a message quoting "<" or "&" must show as typed.
    ui->text_err->setLineWrapMode(QTextEdit::NoWrap);
    ui->text_err->setPlainText(text);
}

QStringList ErrParaDlg::withHints(const QStringList& messages, const QStringList& hints) {
    QStringList out;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        out << messages[i];
        if (i < hints.size() && !hints[i].isEmpty()) out << hints[i];
    }
    return out;
}

QString ErrParaDlg::objectHeading(InsKind kind, int objNo) {
    QString name;
    if (kind >= 0 && kind < kKindCount)
        name = QCoreApplication::translate(
            "QObject", vocab::kindNames[static_cast<std::size_t>(kind)].c_str());
    return QStringLiteral("%1 %2 :").arg(name).arg(objNo);
}

QString ErrParaDlg::scheduleHeading(InsKind kind, int objNo) {
    return QStringLiteral("%1 :").arg(QString::fromStdString(objectCode(kind, objNo)));
}

bool ErrParaDlg::showMessages(bool hasErrors, const QStringList& lines, QWidget* parent) {
    ErrParaDlg dlg(hasErrors, parent);
    dlg.setMessages(lines);
    return dlg.exec() == QDialog::Accepted;
}

void ErrParaDlg::on_okBtn_clicked() {
    accept();
}

void ErrParaDlg::on_cancelBrn_clicked() {
    reject();
}

} // namespace pralvex
