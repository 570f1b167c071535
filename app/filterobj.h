#pragma once
// Swallows the Escape key. Installed on the main window, the FTP dialog and,
// through the window's PageHost, the pages' previews and editors, so Escape
// neither closes those dialogs nor reaches the window.

#include <QObject>

namespace pralvex {

class FilterObj : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pralvex
