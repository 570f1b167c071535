#include "app/busyrun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>

namespace pralvex {

namespace {

int busyDepth = 0;

std::unique_ptr<QProgressDialog> workingDialog(QWidget* parent) {
    auto dlg = std::make_unique<QProgressDialog>(parent);
    dlg->setWindowTitle(QStringLiteral("Pralvex"));
    dlg->setLabelText(QCoreApplication::translate("SimPralvex", "Working..."));
    dlg->setCancelButton(nullptr); // a check or an export runs to its end
    dlg->setRange(0, 0);           // no measure of the work: the bar only moves
    dlg->setMinimumDuration(0);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->setAutoReset(false);
    dlg->setAutoClose(false);
    return dlg;
}

} // namespace

bool busyRunning() {
    return busyDepth > 0;
}

void runBusy(QWidget* parent, const std::function<void()>& work) {
    std::exception_ptr failure;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);

    std::unique_ptr<QProgressDialog> dialog;
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, [&] {
        dialog = workingDialog(parent);
        dialog->show();
    });

    ++busyDepth;
    watcher.setFuture(QtConcurrent::run([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    delay.start(kBusyDelayMs);
    // `finished` arrives through the event loop, also for work that has
    // already ended, so the loop always has its end.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
    delay.stop();
    dialog.reset();
    --busyDepth;
    if (failure) std::rethrow_exception(failure);
}

} // namespace pralvex
