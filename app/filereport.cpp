#include "app/filereport.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

#include <cerrno>

#include "model/insfile.h"

namespace pralvex {

namespace {

QString tr(const char* source) {
    return QCoreApplication::translate("FileReport", source);
}

// The reasons a file operation commonly fails, worded as the system words
// them, so that they can be translated.
struct Reason {
    int code;
    const char* text;
};
const Reason kReasons[] = {
    {EACCES, QT_TRANSLATE_NOOP("FileReport", "Permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("FileReport", "Operation not permitted")},
    {ENOENT, QT_TRANSLATE_NOOP("FileReport", "No such file or directory")},
    {ENOTDIR, QT_TRANSLATE_NOOP("FileReport", "Not a directory")},
    {EISDIR, QT_TRANSLATE_NOOP("FileReport", "Is a directory")},
    {EROFS, QT_TRANSLATE_NOOP("FileReport", "Read-only file system")},
    {ENOSPC, QT_TRANSLATE_NOOP("FileReport", "No space left on device")},
    {EDQUOT, QT_TRANSLATE_NOOP("FileReport", "Disk quota exceeded")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileReport", "File name too long")},
    {ELOOP, QT_TRANSLATE_NOOP("FileReport", "Too many levels of symbolic links")},
    {EIO, QT_TRANSLATE_NOOP("FileReport", "Input/output error")},
    {EFBIG, QT_TRANSLATE_NOOP("FileReport", "File too large")},
    {ETXTBSY, QT_TRANSLATE_NOOP("FileReport", "Text file busy")},
    {EBUSY, QT_TRANSLATE_NOOP("FileReport", "Device or resource busy")},
    {EMFILE, QT_TRANSLATE_NOOP("FileReport", "Too many open files")},
};

// The warnings of an import, as the core words them (model/insfile.cpp),
// listed here so that the translation update finds them.
[[maybe_unused]] const char* const kImportTexts[] = {
    QT_TRANSLATE_NOOP("FileReport", "%1 line is not a value line and was ignored."),
    QT_TRANSLATE_NOOP("FileReport", "%1 lines are not a value line and was ignored."),
    QT_TRANSLATE_NOOP(
        "FileReport",
        "%1 number appears more than once with different values; the last one counts."),
    QT_TRANSLATE_NOOP(
        "FileReport",
        "%1 numbers appear more than once with different values; the last one counts."),
    QT_TRANSLATE_NOOP("FileReport", "Schedule position %1 names no object and is taken as empty."),
    QT_TRANSLATE_NOOP("FileReport", "%1 value is missing from the project file and read as 0."),
    QT_TRANSLATE_NOOP("FileReport", "%1 values are missing from the project file and read as 0."),
    QT_TRANSLATE_NOOP("FileReport", "%1 value is not a plain number; read as far as a number goes "
                                    "(0 when none does)."),
    QT_TRANSLATE_NOOP("FileReport",
                      "%1 values are not a plain number; read as far as a number goes "
                      "(0 when none does)."),
    QT_TRANSLATE_NOOP("FileReport", "The line \"%1\" is no section header (CNTR_ or STR_ and a "
                                    "number); it and the lines under it were skipped."),
    QT_TRANSLATE_NOOP("FileReport", "A section %1 names no side file and was skipped."),
};

// A box lists this many warnings at most; a damaged file can hold millions.
constexpr int kMaxWarningsShown = 20;

void showBox(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("fileReportBox"));
    box.setTextFormat(Qt::PlainText); // a file name may hold '<'
    box.exec();
}

QString reasonLine(const std::error_code& ec) {
    return tr("Reason: %1").arg(systemReason(ec));
}

} // namespace

QString systemReason(const std::error_code& ec) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        for (const Reason& r : kReasons)
            if (r.code == ec.value()) return tr(r.text);
    return QString::fromLocal8Bit(ec.message().c_str());
}

QString displayName(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.string()));
}

void showFileError(QWidget* parent, const QString& what, const std::error_code& ec) {
    showBox(parent, tr("File Error"), what + QLatin1Char('\n') + reasonLine(ec));
}

void showWriteError(QWidget* parent, const std::filesystem::path& file, const std::error_code& ec) {
    showFileError(parent, tr("The file %1 cannot be written.").arg(displayName(file)), ec);
}

void showImportWarnings(QWidget* parent, const QString& project, const InsResult& res) {
    if (res.warnings.empty()) return;
    QStringList lines;
    for (const std::string& w : res.warnings) {
        if (lines.size() == kMaxWarningsShown) {
            lines << tr("... and %1 more.").arg(res.warnings.size() - kMaxWarningsShown);
            break;
        }
        lines << QString::fromStdString(w);
    }
    QMessageBox box(QMessageBox::Information, tr("Project Import"),
                    tr("The project %1 was loaded with these remarks:").arg(project) +
                        QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("importWarningsBox"));
    box.setTextFormat(Qt::PlainText); // the lines quote the file
    box.exec();
}

std::string translateImportText(const char* source) {
    return QCoreApplication::translate("FileReport", source).toStdString();
}

bool askCloseUnsaved(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, tr("File Error"),
                    tr("The state file was not saved; the changes since the last save will be "
                       "lost.\nClose anyway?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("closeUnsavedBox"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void showImportFailure(QWidget* parent, const QString& project, const InsResult& res) {
    switch (res.status) {
    case InsStatus::Ok:
        return;
    case InsStatus::CannotOpen:
        showFileError(parent, tr("The project file %1 cannot be read.").arg(project), res.error);
        return;
    case InsStatus::CannotWrite:
        showFileError(parent,
                      tr("The project %1 was not loaded; nothing was changed.").arg(project) +
                          QLatin1Char('\n') +
                          tr("The file %1 cannot be written.").arg(displayName(res.file)),
                      res.error);
        return;
    case InsStatus::TooLarge:
        showBox(parent, tr("Project Import"),
                tr("The project file %1 is too large; it is not a project file.").arg(project));
        return;
    case InsStatus::Binary:
        showBox(
            parent, tr("Project Import"),
            tr("The project file %1 holds binary data; it is not a project file.").arg(project));
        return;
    case InsStatus::NoValues:
        showBox(parent, tr("Project Import"),
                tr("The project file %1 holds no numbered value line; it is not a project file.")
                    .arg(project));
        return;
    }
}

} // namespace pralvex
