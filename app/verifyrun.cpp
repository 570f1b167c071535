/*
 * Runs the verification and the program time estimate off the GUI thread. verifyJob and
 * programTime are plain functions that read the program text and report progress through a
 * callback that may ask them to stop. VerifyRunner starts one such job through QtConcurrent and
 * shares only two atomics with it: the share done and the cancel request. On the GUI thread, a
 * timer mirrors the share into a progress dialog, and the runner tears everything down when the
 * watcher reports the end. The machine rates are kept in an INI file through QSettings, in
 * millimetres, and converted to the unit when used.
 */
#include "app/verifyrun.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <new>

#include "app/filefolders.h"

namespace pralvex {

// ---------------------------------------------------------------- station rates

namespace {

constexpr double kMmPerInch = 25.4;
const char* const kRapidKey = "verify/rapidRate";    // mm/min
const char* const kAccelKey = "verify/acceleration"; // mm/s²

// The station's own settings file, beside its state file, as the folders
// last used.
QSettings stationSettings() {
    return QSettings(stationSettingsFile(), QSettings::IniFormat);
}

// A missing key, text, NaN, infinity, zero or a negative value all give the fallback.
double positiveOr(const QVariant& v, double fallback) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) && d > 0 ? d : fallback;
}

} // namespace

StationRates loadStationRates() {
    // The millimetre defaults, since the file stores millimetres whatever the unit.
    const verify::MachineRates def = verify::MachineRates::defaults(false);
    QSettings s = stationSettings();
    return {positiveOr(s.value(QLatin1String(kRapidKey)), def.rapid),
            positiveOr(s.value(QLatin1String(kAccelKey)), def.accel)};
}

void saveStationRates(const StationRates& r) {
    QSettings s = stationSettings();
    s.setValue(QLatin1String(kRapidKey), r.rapidMmPerMin);
    s.setValue(QLatin1String(kAccelKey), r.accelMmPerS2);
}

// Converts millimetre rates to the unit. For example, 5000 mm/min in inch gives 5000 / 25.4 ≈
// 196.85 in/min. A rate that is not positive keeps the unit's own default.
verify::MachineRates machineRates(const StationRates& r, bool inch) {
    verify::MachineRates m = verify::MachineRates::defaults(inch);
    const double f = inch ? 1 / kMmPerInch : 1;
    if (r.rapidMmPerMin > 0) m.rapid = r.rapidMmPerMin * f;
    if (r.accelMmPerS2 > 0) m.accel = r.accelMmPerS2 * f;
    return m;
}

// ---------------------------------------------------------------- the work

namespace {

verify::ReadOptions readOptions(bool inch) {
    verify::ReadOptions ro;
    ro.inch = inch;
    // The machine's Z limit only lengthens the retract in the estimate.
    ro.machineZ = inch ? 4.0 : 100.0;
    return ro;
}

} // namespace

VerifyOutcome verifyJob(const VerifyJob& job, const verify::VerifyProgress& progress) {
    VerifyOutcome out;
    const bool inch = job.ws.isInch();
    try {
        verify::ReadResult rr = verify::readProgram(job.program, readOptions(inch));
        if (!rr.ok()) {
            out.error = "line " + std::to_string(rr.error->line) + ": " + rr.error->message + ": " +
                        rr.error->text;
            return out;
        }
        out.program = std::move(rr.program);
        if (out.program.objects.empty()) {
            out.error = "the program makes no move";
            return out;
        }
        out.tol = verify::VerifyTolerances::forUnit(inch);
        out.intent = verify::objectIntent(job.kind, job.objNo, job.ws, job.side);
        out.field.emplace(verify::stockOf(job.ws.mtrl), inch, out.tol.cell);
        // A program of one object: its moves are the first object's.
        const verify::NcObject& o = out.program.objects.front();
        bool stopped = false;
        verify::VerifyProgress step;
        // Turns the caller's "continue?" answer into the stopped flag while passing it on; without
        // a caller's callback, step stays empty.
        if (progress) step = [&](double done) { return !(stopped = !progress(done)); };
        out.report = verify::verifyObject(*out.field, out.program, o.firstMove, o.endMove,
                                          out.intent, job.ws, out.tol, job.rates, step);
        out.report.kind = job.kind;
        out.report.objNo = job.objNo;
        out.cancelled = stopped;
        // Reaching 1.0 is reported only for work that ran to its end, so a cancelled run never
        // appears complete.
        if (progress && !stopped) progress(1.0);
    } catch (const std::bad_alloc&) {
        // Frees the height field, which is the likely large allocation, before the outcome is
        // returned.
        out.field.reset();
        out.error = "out of memory";
    }
    return out;
}

std::optional<double> programTime(const std::string& program, bool inch,
                                  const verify::MachineRates& rates,
                                  const verify::VerifyProgress& progress) {
    const verify::ReadResult rr = verify::readProgram(program, readOptions(inch));
    if (!rr.ok()) return std::nullopt;
    const verify::NcProgram& p = rr.program;
    double total = 0;
    for (std::size_t k = 0; k < p.objects.size(); ++k) {
        // Progress is reported before each object as k / n, for example 0, 0.25, 0.5, 0.75 for
        // four objects. A program with no objects returns 0.
        if (progress && !progress(double(k) / double(p.objects.size()))) return std::nullopt;
        total += verify::cycleTime(p, p.objects[k].firstMove, p.objects[k].endMove, rates);
    }
    return total;
}

// ---------------------------------------------------------------- runner

VerifyRunner::VerifyRunner(QWidget* parent) : QObject(parent), parentWidget_(parent) {}

VerifyRunner::~VerifyRunner() {
    // done_ is cleared and cancel_ set so the work stops at its next step. Waiting keeps the
    // worker from writing progress_ or reading cancel_ after this object is gone.
    if (running_ && watcher_) {
        done_ = nullptr;
        cancel_ = true;
        watcher_->waitForFinished();
    }
}

bool VerifyRunner::start(const QString& label, Work work, Done done) {
    // Only one job at a time; the state below belongs to it until ended runs.
    if (running_) return false;
    running_ = true;
    cancel_ = false;
    progress_ = 0;
    done_ = std::move(done);

    // The range 0..1000 gives a resolution of a thousandth; a share of 0.4567 shows as 457.
    dialog_ = new QProgressDialog(label, QCoreApplication::translate("SimPralvex", "Cancel"), 0,
                                  1000, parentWidget_);
    dialog_->setWindowTitle(QStringLiteral("Pralvex"));
    dialog_->setWindowModality(Qt::WindowModal);
    // Neither flag lets reaching the maximum hide or reset the dialog; ended deletes it instead.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(kVerifyDialogDelayMs);
    dialog_->setValue(0);
    connect(dialog_, &QProgressDialog::canceled, this, [this] { cancel(); });

    // The worker never touches a widget: it only stores progress_, and this GUI-thread timer
    // copies it into the dialog every 50 ms.
    poll_ = new QTimer(this);
    poll_->setInterval(50);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (dialog_) dialog_->setValue(static_cast<int>(std::lround(progress_.load() * 1000)));
    });
    poll_->start();

    watcher_ = new QFutureWatcher<void>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, &VerifyRunner::ended);
    // Runs on the worker thread; it only touches the two atomics.
    const verify::VerifyProgress step = [this](double done) {
        progress_ = done;
        return !cancel_.load();
    };
    // The job runs on Qt's global thread pool; the watcher's finished signal brings control back
    // to the GUI thread in ended.
    watcher_->setFuture(QtConcurrent::run([work = std::move(work), step] { work(step); }));
    return true;
}

void VerifyRunner::ended() {
    poll_->stop();
    // deleteLater is used because ended runs inside the timer's and the watcher's own signal
    // handling.
    poll_->deleteLater();
    poll_ = nullptr;
    delete dialog_;
    dialog_ = nullptr;
    watcher_->deleteLater();
    watcher_ = nullptr;
    // running_ is cleared and done_ moved out before the callback, so done may start the next job
    // through start.
    running_ = false;
    const bool cancelled = cancel_.load();
    const Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(cancelled);
    emit finished(cancelled);
}

QString clockText(double seconds) {
    // Negative times show as zero. For example, 83.44 s gives 834 tenths, so h = 0, m = 1, s = 23,
    // t = 4, which prints "0:01:23.4".
    const long long tenths = std::llround(std::max(0.0, seconds) * 10);
    const long long h = tenths / 36000, m = tenths / 600 % 60, s = tenths / 10 % 60,
                    t = tenths % 10;
    return QString::asprintf("%lld:%02lld:%02lld.%lld", h, m, s, t);
}

} // namespace pralvex
