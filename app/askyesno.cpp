#include "app/askyesno.h"

#include <QMessageBox>

namespace pralvex {

bool askYesNo(QWidget* parent, const QString& title, const QString& question,
              const QString& detail) {
    QMessageBox box(QMessageBox::NoIcon, title, question, QMessageBox::Yes | QMessageBox::No,
                    parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setInformativeText(detail);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace pralvex
