#pragma once
// Picks the object number (one of the other three of the same kind) that the
// open object is copied to. Result: the target number, or 0 on cancel.

#include <QDialog>

namespace Ui {
class CopyDlg;
}

namespace pralvex {

class CopyDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CopyDlg(QWidget* parent = nullptr);
    ~CopyDlg() override;

    // Shows `objNo` (1..4) as the source and offers the other three numbers
    // in ascending order. Any other number leaves the dialog as it was.
    void prepareCopy(int objNo);

  private slots:
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();

  private:
    Ui::CopyDlg* ui;
};

} // namespace pralvex
