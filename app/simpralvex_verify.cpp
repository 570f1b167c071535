// "Verify" in the main window: the button beside "Shape", the verification
// of the open object on a worker thread (app/verifyrun.h), its picture in
// the simulation view (simu/verifyview.h) with its findings in the
// simulation bar, and the schedule's estimated time on the list bar.

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

#include "app/errparadlg.h"
#include "app/simpralvex.h"
#include "app/verifyrun.h"
#include "nc/export.h"
#include "pages/abstrinspara.h"
#include "simu/inssimu.h"
#include "simu/verifyview.h"
#include "ui_simpralvex.h"

namespace pralvex {

namespace {

// sketchStack and barStack pages, as the window's navigation uses them.
constexpr int kSimulationBarPage = 3;
constexpr int kPreviewPage = 1;

QString num(double v, bool inch) {
    return QString::number(v, 'f', inch ? 4 : 3);
}

// The findings of one object in a line: its time first, then each fault
// with where it is worst, or that the object cuts as intended.
QString summary(const verify::ObjectReport& r, const verify::VerifyTolerances& tol, bool inch) {
    const QString unit = inch ? QCoreApplication::translate("SimPralvex", "inch")
                              : QCoreApplication::translate("SimPralvex", "mm");
    QStringList parts;
    parts << QCoreApplication::translate("SimPralvex", "Time %1").arg(clockText(r.cycleTime));
    if (r.hasGouge())
        parts << QCoreApplication::translate("SimPralvex", "Gouge %1 %2 at X%3 Y%4")
                     .arg(num(r.gouge.depth, inch), unit, num(r.gouge.worst.x, inch),
                          num(r.gouge.worst.y, inch));
    if (r.leftoverBeyond(tol))
        parts << QCoreApplication::translate("SimPralvex", "Material left %1 %2 high at X%3 Y%4")
                     .arg(num(r.leftover.height, inch), unit, num(r.leftover.worst.x, inch),
                          num(r.leftover.worst.y, inch));
    if (!r.rapidsIntoMaterial.empty())
        parts << QCoreApplication::translate("SimPralvex", "Rapid into material at line %1")
                     .arg(r.rapidsIntoMaterial.front().line);
    if (!r.endsAtSafeHeight)
        parts << QCoreApplication::translate("SimPralvex", "Ends below its safe height");
    // Nothing removed and nothing wrong: the object lies off the workpiece
    // (or the material has no size), which is not "as intended".
    if (parts.size() == 1 && !(r.removedVolume > 0))
        parts << QCoreApplication::translate("SimPralvex", "Cuts no material");
    if (parts.size() == 1) parts << QCoreApplication::translate("SimPralvex", "Cuts as intended");
    return parts.join(QStringLiteral("   "));
}

std::vector<std::string> toItems(const QStringList& lines) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& l : lines)
        items.push_back(l.toStdString());
    return items;
}

} // namespace

void SimPralvex::initVerify() {
    verifyRunner = new VerifyRunner(this);

    verifyBtn = new QPushButton(QCoreApplication::translate("SimPralvex", "Verify"), ui->subBar);
    verifyBtn->setObjectName(QStringLiteral("verifyBtn"));
    verifyBtn->setStyleSheet(ui->simuBtn->styleSheet());
    verifyBtn->setFont(ui->simuBtn->font());
    verifyBtn->setMinimumSize(ui->simuBtn->minimumSize());
    verifyBtn->setSizePolicy(ui->simuBtn->sizePolicy());
    ui->subBarLayout->insertWidget(ui->subBarLayout->indexOf(ui->simuBtn) + 1, verifyBtn);
    connect(verifyBtn, &QPushButton::clicked, this, &SimPralvex::verifyOpenObject);

    verifyLbl = new QLabel(ui->simuBar);
    verifyLbl->setObjectName(QStringLiteral("verifyLbl"));
    verifyLbl->setWordWrap(true);
    ui->simuBarLayout->insertWidget(ui->simuBarLayout->indexOf(ui->escBtn) + 1, verifyLbl, 1);

    schTimeLbl = new QLabel(ui->mainBar);
    schTimeLbl->setObjectName(QStringLiteral("schTimeLbl"));
    schTimeLbl->setStyleSheet(QStringLiteral("color: rgb(0, 0, 127);"));
    ui->mainBarLayout->insertWidget(ui->mainBarLayout->indexOf(ui->unitBtn), schTimeLbl);
}

void SimPralvex::verifyOpenObject() {
    if (!isMachiningKind(curKind) || !curPage || verifyRunner->busy()) return;
    bool hasErrors = false;
    QStringList program;
    QStringList messages = curPage->checkParams(hasErrors, program, 0);
    if (!messages.isEmpty()) {
        messages.prepend(ErrParaDlg::objectHeading(curKind, curObjNo));
        const bool accepted = ErrParaDlg::showMessages(hasErrors, messages);
        if (!accepted || hasErrors) return;
    }
    if (hasErrors) return;

    // The work reads the bytes the export writes, and copies of everything
    // else: the window may go on while it runs.
    auto job = std::make_shared<VerifyJob>();
    job->kind = curKind;
    job->objNo = curObjNo;
    job->program = cncFileText(toItems(program));
    job->ws = ws;
    job->side = stationSide();
    job->rates = machineRates(loadStationRates(), ws.isInch());
    auto out = std::make_shared<VerifyOutcome>();
    const AbstrInsPara* page = curPage;
    verifyRunner->start(
        QCoreApplication::translate("SimPralvex", "Verifying %1 ...")
            .arg(QString::fromStdString(objectCode(curKind, curObjNo))),
        [job, out](const verify::VerifyProgress& progress) { *out = verifyJob(*job, progress); },
        [this, page, out](bool cancelled) {
            // A page closed meanwhile (or replaced) is not shown a result.
            if (!cancelled && !out->cancelled && page == curPage) showVerification(*out);
        });
}

void SimPralvex::showVerification(const VerifyOutcome& out) {
    if (!curPage) return;
    if (!out.error.empty() || !out.field) {
        QMessageBox::warning(
            this, QCoreApplication::translate("SimPralvex", "Verify"),
            QCoreApplication::translate("SimPralvex", "The program cannot be verified:\n%1")
                .arg(QString::fromStdString(out.error)));
        return;
    }
    InsSimu* view = curPage->preview();
    if (!view) return;
    ui->sketchStack->setCurrentIndex(kPreviewPage);
    ui->barStack->setCurrentIndex(kSimulationBarPage);
    const verify::NcObject& o = out.program.objects.front();
    drawVerification(*view, ws.mtrl, *out.field, out.intent, out.report, out.tol, out.program,
                     o.firstMove, o.endMove);
    curPage->ParaEnable(false);
    const bool faulty = out.report.faulty(out.tol) || !out.report.endsAtSafeHeight;
    verifyLbl->setStyleSheet(faulty ? QStringLiteral("color: rgb(170, 0, 0);")
                                    : QStringLiteral("color: rgb(0, 110, 0);"));
    verifyLbl->setText(summary(out.report, out.tol, ws.isInch()));
}

void SimPralvex::showScheduleTime(const std::vector<std::string>& items) {
    auto text = std::make_shared<std::string>(cncFileText(items));
    auto time = std::make_shared<std::optional<double>>();
    const bool inch = ws.isInch();
    const verify::MachineRates rates = machineRates(loadStationRates(), inch);
    verifyRunner->start(
        QCoreApplication::translate("SimPralvex", "Estimating the schedule's time ..."),
        [text, time, inch, rates](const verify::VerifyProgress& progress) {
            *time = programTime(*text, inch, rates, progress);
        },
        [this, time](bool cancelled) {
            if (cancelled || !*time) {
                schTimeLbl->clear();
                return;
            }
            schTimeLbl->setText(QCoreApplication::translate("SimPralvex", "Schedule time %1")
                                    .arg(clockText(**time)));
        });
}

} // namespace pralvex
