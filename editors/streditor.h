#pragma once
// The text of a Text Engraving object: at most 40 characters from the stroke
// font's set, with the character count and the estimated engraved width shown
// while the operator types.

#include <QDialog>
#include <QString>

#include "model/records.h"

namespace Ui {
class StrEditor;
}

namespace pralvex {

class StrEditor : public QDialog {
    Q_OBJECT
  public:
    explicit StrEditor(QWidget* parent = nullptr);
    ~StrEditor() override;

    // Binds the editor before it runs: the stored text of the object, its
    // record (read for FntHeight; may be null, then the width is 0) and the
    // unit of the page.
    void setStrData(const QString& text, const SCRec* rec, bool inchUnit);

    // The accepted text; unchanged by a cancelled run.
    QString text() const { return result; }

    // Every opening starts in the text field, the cursor after the text,
    // whichever button ended the last one.
    void setVisible(bool visible) override;

  private slots:
    void on_strEdt_textChanged(const QString& s);
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();

  private:
    void updateLabels();

    Ui::StrEditor* ui;
    QString result;
    bool inch = false;
    const SCRec* record = nullptr;
};

} // namespace pralvex
