#pragma once
// Shows the message list of a parameter check under "Parameter Error" or
// "Parameter Warning". The error flag, not the button, decides whether the
// caller may go on: after errors it never does.

#include <QDialog>
#include <QStringList>

#include "model/kinds.h"

namespace Ui {
class ErrParaDlg;
}

namespace pralvex {

class ErrParaDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ErrParaDlg(bool hasErrors, QWidget* parent = nullptr);
    ~ErrParaDlg() override;

    // Every line followed by a line break, in order, shown without wrapping.
    void setMessages(const QStringList& lines);

    // Every message followed by its hint line when it has one (`hints`
    // pairs with `messages` by position; missing entries count as empty).
    static QStringList withHints(const QStringList& messages, const QStringList& hints);

    // Heading line of one object's list: "%1 %2 :" with the translated kind
    // name and the object number.
    static QString objectHeading(InsKind kind, int objNo);
    // Heading line of one object in a schedule list: "%c-%d :".
    static QString scheduleHeading(InsKind kind, int objNo);

    // Creates, fills and runs the dialog modally; returns true when the user
    // pressed "OK". Callers still stop after errors.
    static bool showMessages(bool hasErrors, const QStringList& lines, QWidget* parent = nullptr);

  private slots:
    void on_okBtn_clicked();
    void on_cancelBrn_clicked();

  private:
    Ui::ErrParaDlg* ui;
};

} // namespace pralvex
