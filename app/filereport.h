#pragma once
// Messages about files that could not be read or written, and about what an
// import read over. Every text is looked up in the "FileReport" context; the
// system's reason for a failure is shown in the operator's language.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <system_error>

class QWidget;

namespace pralvex {

struct InsResult;

// The system's reason for `ec`, translated where a translation exists
// (the common reasons of file operations), else as the system words it.
QString systemReason(const std::error_code& ec);

// A file name as the operator chose it.
QString displayName(const std::filesystem::path& file);

// Shows a modal warning: `what` (a sentence naming the file) and the reason.
void showFileError(QWidget* parent, const QString& what, const std::error_code& ec);
// "The file %1 cannot be written." with the reason.
void showWriteError(QWidget* parent, const std::filesystem::path& file, const std::error_code& ec);

// Shows the warnings of a successful import in one message box; nothing
// when there are none.
void showImportWarnings(QWidget* parent, const QString& project, const InsResult& res);

// Looks up a source text of the core's import messages ("FileReport").
std::string translateImportText(const char* source);

// Asks whether to close although the state file could not be saved;
// true closes.
bool askCloseUnsaved(QWidget* parent);

// Shows why the import of `project` failed: the file that could not be
// read or written and the reason, or why the file is no project file.
void showImportFailure(QWidget* parent, const QString& project, const InsResult& res);
} // namespace pralvex
