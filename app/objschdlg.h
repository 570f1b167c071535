#pragma once
// Edits one position of the object schedule. The dialog only answers with a
// code; the main window applies it:
//   k*10 + n          assign object (kind k, number n)
//   1000 + k*10 + n   assign it and open it at once
//   -1 / -2           clear this position / clear every position
//   0                 cancel

#include <QDialog>

#include "model/workspace.h"

namespace Ui { class ObjSchDlg; }

namespace pralvex {

class ObjSchDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClearThis = -1;
    static constexpr int kClearAll = -2;
    static constexpr int kGoToOffset = 1000;

    explicit ObjSchDlg(QWidget* parent = nullptr);
    ~ObjSchDlg() override;

    // Resets every widget for position `pos` (1..15) holding `code`, so
    // nothing of an earlier use shows through.
    void prepareSchedule(int pos, SchedEntry code);

private slots:
    void on_selBox1_currentIndexChanged(int index);
    void on_okBtn_clicked();
    void on_gotoBtn_clicked();
    void on_cancelBtn_clicked();

private:
    void fillObjectBox(int kindIndex);
    int chosenCode(int goToOffset) const;

    Ui::ObjSchDlg* ui;
};

}  // namespace pralvex
