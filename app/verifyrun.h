#pragma once
// "Verify" in the window: the open object's program is read back, cut into
// a height field of the workpiece and compared with the object's intended
// part (verify/verify.h), on a worker thread while the window goes on
// drawing itself. A progress dialog shows how far the work is and cancels
// it. The schedule's total time after a schedule export runs the same way.
//
// The work touches no widget and nothing of the window's: it gets copies of
// the Workspace, the point lists and the program text, so the window may
// change anything while it runs.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/workspace.h"
#include "verify/verify.h"

class QProgressDialog;
class QTimer;
template <class T> class QFutureWatcher;

namespace pralvex {

// The station's machine for the time estimate: rapid rate and acceleration,
// kept with QSettings in millimetres (mm/min, mm/s²) and handed to the
// estimate in the station's unit. Values that are not positive numbers give
// the defaults.
struct StationRates {
    double rapidMmPerMin = 0;
    double accelMmPerS2 = 0;
};
StationRates loadStationRates();
void saveStationRates(const StationRates& r);
verify::MachineRates machineRates(const StationRates& r, bool inch);

// What one object's verification needs, copied from the window.
struct VerifyJob {
    InsKind kind = 0;
    int objNo = 0;
    std::string program; // the bytes of the program file (CR LF line ends)
    Workspace ws;
    SideData side;
    verify::MachineRates rates;
};

struct VerifyOutcome {
    std::string error; // the program did not read: line and reason
    verify::NcProgram program;
    verify::ObjectIntent intent;
    verify::VerifyTolerances tol;
    std::optional<verify::HeightField> field;
    verify::ObjectReport report;
    bool cancelled = false;
};

// The work itself, on whatever thread it runs: read the program, cut every
// move, compare. `progress` hears the share done and may cancel.
VerifyOutcome verifyJob(const VerifyJob& job, const verify::VerifyProgress& progress);

// The estimated time of every object of a program and their sum, seconds;
// nullopt when the program does not read or the work was cancelled.
std::optional<double> programTime(const std::string& program, bool inch,
                                  const verify::MachineRates& rates,
                                  const verify::VerifyProgress& progress);

// Runs one piece of work at a time on a worker thread. The progress dialog
// (window-modal over `parent`) appears when the work takes longer than
// kVerifyDialogDelayMs; its "Cancel" stops the work at its next progress
// step. `done` runs on the GUI thread when the work has ended, with whether
// it was cancelled; it does not run once the runner is gone.
class VerifyRunner : public QObject {
    Q_OBJECT
  public:
    using Work = std::function<void(const verify::VerifyProgress&)>;
    using Done = std::function<void(bool cancelled)>;

    explicit VerifyRunner(QWidget* parent);
    // Cancels running work and waits for it.
    ~VerifyRunner() override;

    bool busy() const { return running_; }
    // False (and nothing started) while other work runs.
    bool start(const QString& label, Work work, Done done);
    void cancel() { cancel_ = true; }
    // The share of the running work done, 0..1.
    double progress() const { return progress_.load(); }
    QProgressDialog* dialog() const { return dialog_; }

  signals:
    void finished(bool cancelled);

  private:
    void ended();

    QWidget* parentWidget_;
    QFutureWatcher<void>* watcher_ = nullptr;
    QProgressDialog* dialog_ = nullptr;
    QTimer* poll_ = nullptr;
    Done done_;
    bool running_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<double> progress_{0};
};

constexpr int kVerifyDialogDelayMs = 300;

// "0:01:23.4": hours, minutes and seconds to a tenth.
QString clockText(double seconds);

} // namespace pralvex
