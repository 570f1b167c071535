#pragma once
// Edits one position of the object schedule. The dialog only answers with a
// code; the main window applies it:
//   k*10 + n          assign object (kind k, number n)
//   1000 + k*10 + n   assign it and open it at once
//   -1 / -2           clear this position / clear every position
//   -3 / -4           insert an empty position here / remove this position
//   -5 / -6           move this position up / down
//   0                 cancel

#include <QDialog>
#include <QStyledItemDelegate>

#include "model/workspace.h"

namespace Ui {
class ObjSchDlg;
}

namespace pralvex {

// Draws the kind box's list with each kind's name beside its letter
// ("B  Rect Pocket"), while the box itself keeps showing the bare letter.
class KindItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text drawn for the item: row k is kind k, row 0 "N/A" stays as it is.
    QString shownText(const QModelIndex& index) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

class ObjSchDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kClearThis = -1;
    static constexpr int kClearAll = -2;
    static constexpr int kInsertHere = -3;
    static constexpr int kRemoveHere = -4;
    static constexpr int kMoveUp = -5;
    static constexpr int kMoveDown = -6;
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
    void on_insBtn_clicked();
    void on_delBtn_clicked();
    void on_upBtn_clicked();
    void on_downBtn_clicked();

  private:
    void fillObjectBox(int kindIndex);
    void showKindName(int kindIndex);
    int chosenCode(int goToOffset) const;

    Ui::ObjSchDlg* ui;
};

} // namespace pralvex
