#pragma once
// Long work of the window (the check behind "Shape" and the exports, which
// generate and format paths of up to a hundred thousand elements; the
// contour editor's "Check" of a contour drawn with tens of thousands of
// points) runs on a worker thread, while the window goes on drawing itself.
// Work that takes longer than kBusyDelayMs shows a modal "Working..."
// dialog until it ends; shorter work shows nothing.
//
// While it waits, the caller's event loop draws and runs timers but holds
// the operator's input back (it is delivered once the work is done), so no
// handler can close a page, change a record or start a second export under
// the running work. The work must touch no widget: it reads the records,
// the Workspace and the point lists the caller hands it, and the GUI thread
// leaves those alone until it ends.

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace pralvex {

// The time after which the "Working..." dialog shows, in milliseconds.
constexpr int kBusyDelayMs = 100;

// Runs `work` on a worker thread and returns when it has ended. An exception
// it throws is thrown again here, on the calling (GUI) thread. `parent`
// centres the dialog; it may be nullptr.
void runBusy(QWidget* parent, const std::function<void()>& work);

// The same for work with a result, which is handed back on the GUI thread.
template <class F>
requires(!std::is_void_v<std::invoke_result_t<F&>>) std::invoke_result_t<F&> runBusy(
    QWidget* parent, F&& work) {
    std::optional<std::invoke_result_t<F&>> result;
    runBusy(parent, std::function<void()>([&] { result.emplace(work()); }));
    return std::move(*result);
}

// True while runBusy waits for work: the window then refuses to close.
bool busyRunning();

} // namespace pralvex
