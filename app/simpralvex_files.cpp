// Project files (".INS") and CNC export handlers of the main window. The
// file formats, the validation of every object and the separators of the
// schedule program are the core's (model/insfile.h, nc/export.h); these
// handlers ask for the file, show the messages and decide whether to write.

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/askyesno.h"
#include "app/busyrun.h"
#include "app/errparadlg.h"
#include "app/filefolders.h"
#include "app/filereport.h"
#include "app/simpralvex.h"
#include "app/vocabulary.h"
#include "model/insfile.h"
#include "nc/export.h"
#include "pages/abstrinspara.h"

namespace pralvex {

namespace {

FileFolder folderOf(const QString& filter) {
    return filter.contains(QLatin1String("*.INS")) ? FileFolder::Projects : FileFolder::Programs;
}

// Opens in the folder last used for this kind of file (before the first
// choice, the folder the program was started in). A name typed without an extension gets the
// filter's (".CNC" or ".INS"), so the program lands where the operator will
// look for it.
QString askForFile(bool save, const QString& filter) {
    const QString folder = dialogFolder(folderOf(filter));
    if (!save) return QFileDialog::getOpenFileName(nullptr, QString(), folder, filter);
    QFileDialog dlg(nullptr, QString(), folder, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(folderOf(filter) == FileFolder::Projects ? QStringLiteral("INS")
                                                                  : QStringLiteral("CNC"));
    return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
}

SimPralvex::FileChooser fileChooser = &askForFile;

// Asks through the chooser in use and remembers the folder of the answer.
QString chooseFile(bool save, const QString& filter) {
    const QString file = fileChooser(save, filter);
    rememberFolder(folderOf(filter), file);
    return file;
}

const QString kInsFilter = QStringLiteral("PRALVEX Files (*.INS)");
const QString kCncFilter = QStringLiteral("CNC Files(*.CNC)");

std::filesystem::path localPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

// Validation messages are looked up in the vocabulary's context.
std::string translateMessage(const char* source) {
    return QCoreApplication::translate("QObject", source).toStdString();
}

// An import replaces the material, the schedule and the records of the
// objects the project schedules. The station is in use when any of these
// differs from a first start (all zero bytes): a schedule position, the
// material or any object record the operator opened, copied or imported.
bool stationInUse(const Workspace& ws) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&ws);
    const auto anySet = [bytes](std::size_t from, std::size_t to) {
        return std::any_of(bytes + from, bytes + to, [](unsigned char b) { return b != 0; });
    };
    return anySet(offsetof(Workspace, sched), offsetof(Workspace, toolRadii)) ||
           anySet(offsetof(Workspace, mtrl), sizeof(Workspace));
}

} // namespace

void SimPralvex::setFileChooser(FileChooser chooser) {
    fileChooser = chooser ? chooser : &askForFile;
}

// Export: the side files of the scheduled objects come from the working
// directory. Nothing in the Workspace changes; a file that cannot be written
// is reported with the system's reason.
void SimPralvex::on_expInsBtn_clicked() {
    const QString file = chooseFile(true, kInsFilter);
    if (file.isEmpty()) return;
    const InsResult res = exportInsFile(localPath(file), ws, ".");
    if (!res.ok()) showWriteError(this, res.file, res.error);
}

// Import: the material, the schedule, the scheduled objects' records and
// their side files, saved to the station together with the state file. A
// project that cannot be read or loaded is reported and changes nothing.
void SimPralvex::on_impInsBtn_clicked() {
    const QString file = chooseFile(false, kInsFilter);
    if (file.isEmpty()) return;
    if (stationInUse(ws) &&
        !askYesNo(this, QCoreApplication::translate("SimPralvex", "Import INS"),
                  QCoreApplication::translate(
                      "SimPralvex",
                      "The project replaces the material, the schedule and the objects "
                      "it schedules, with their point lists and texts.\nImport it?")))
        return;
    const InsResult res = importInsFile(localPath(file), ws, ".", &translateImportText);
    if (!res.ok()) {
        showImportFailure(this, file, res);
        return;
    }
    *savedWs = ws;
    undo.forget(); // the project replaced what the step would put back
    refreshScheduleButtons(0);
    showImportWarnings(this, file, res);
}

// The file of a large program (a few MB) is written on a worker thread too.
bool SimPralvex::writeProgramFile(const QString& file, const std::vector<std::string>& items) {
    std::error_code ec;
    const std::filesystem::path path = localPath(file);
    if (runBusy(this, [&] { return writeCncFile(path, items, ec); })) return true;
    showWriteError(this, path, ec);
    return false;
}

void SimPralvex::on_objExpCncBtn_clicked() {
    if (!isMachiningKind(curKind) || !curPage) return;
    std::vector<std::string> program;
    if (!checkOpenObject(&program)) return;
    const QString file = chooseFile(true, kCncFilter);
    if (file.isEmpty()) return;
    writeProgramFile(file, program);
}

// Every filled position in order, validated on its record with the side
// files of the working directory, as opening its page would read them.
void SimPralvex::on_schExpCncBtn_clicked() {
    if (curPage) return; // the list view's command
    auto side = std::make_unique<SideData>();
    const ScheduleExport result = runBusy(this, [&] {
        loadStationSideData(".", *side);
        return exportSchedule(ws, *side, &translateMessage);
    });
    if (result.showDialog()) {
        const bool accepted = ErrParaDlg::showMessages(
            result.anyError, toQt(withHints(result.dialogLines(), result.dialogHints())));
        if (!accepted || result.anyError) return;
    }
    if (!result.mayWrite()) return;
    const QString file = chooseFile(true, kCncFilter);
    if (file.isEmpty()) return;
    if (writeProgramFile(file, result.items)) showScheduleTime(result.items);
}

} // namespace pralvex
