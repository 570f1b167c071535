#pragma once
// The tool table: ten tool radii edited as text in the current length unit.
// The radii live in the workspace as fixed-point integers (1/1000 mm or
// 1/10000 in); the dialog converts text to fixed point digit for digit so no
// floating-point scaling can shift the last digit.

#include <QDialog>

#include <array>
#include <cstdint>

#include "model/workspace.h"

class QLineEdit;
namespace Ui {
class ToolTableDlg;
}

namespace pralvex {

class ToolTableDlg : public QDialog {
    Q_OBJECT
  public:
    explicit ToolTableDlg(QWidget* parent = nullptr);
    ~ToolTableDlg() override;

    // Fills the edits from the table in the given unit and shows the unit.
    void loadTools(std::int32_t unitInch, const std::int32_t (&toolRadii)[kToolCount]);
    // Normalises every edit to the unit's decimals and writes the fixed-point
    // radii; text that is no number, or does not fit 32 bits, stores 0.
    void storeTools(std::int32_t (&toolRadii)[kToolCount]);

    QLineEdit* radiusEdit(int toolNo) const { return tRIn[static_cast<std::size_t>(toolNo - 1)]; }

  private slots:
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();

  private:
    Ui::ToolTableDlg* ui;
    std::array<QLineEdit*, kToolCount> tRIn{}; // tRIn01 ... tRIn10 in tool order
    std::int32_t unitInch = 0;                 // unit in force while the dialog is open
};

} // namespace pralvex
