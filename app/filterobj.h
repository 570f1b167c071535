#pragma once
// Swallows the Escape key. Installed on the main window and on the FTP
// dialog, so Escape neither closes that dialog nor reaches the window.

#include <QObject>

namespace pralvex {

class FilterObj : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pralvex
