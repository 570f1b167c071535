#pragma once
// Settings that belong to no object (initial height, language, the
// machine's rapid rate and acceleration for the time estimate) and the
// version and maker information.

#include <QDialog>

#include "model/workspace.h"

namespace Ui {
class OthersDlg;
}

namespace pralvex {

struct StationRates;

class OthersDlg : public QDialog {
    Q_OBJECT
  public:
    explicit OthersDlg(QWidget* parent = nullptr);
    ~OthersDlg() override;

    // Combo box indices are the stored settings.
    void setSettings(std::int32_t initialHeight, std::int32_t language);
    std::int32_t initialHeightIndex() const;
    std::int32_t languageIndex() const;

    // The machine of the time estimate, shown and typed in the station's
    // unit (per minute and per second squared), kept in millimetres.
    void setRates(const StationRates& rates, bool inch);
    // The typed rates; a field that is not a positive number keeps `old`'s.
    StationRates rates(const StationRates& old, bool inch) const;

    // The whole "Others" command of the main window: fill the combo boxes from
    // the workspace, run the dialog modally; when accepted, take the settings
    // and save the state file in `stateDir`. When the language changed, show
    // the restart warning (parent `msgParent`) and return true: the caller
    // must then end the application. Rejected or unchanged language: false.
    // The rates are kept with the station's settings (QSettings) on accept.
    bool runSettings(Workspace& ws, QWidget* msgParent,
                     const QString& stateDir = QStringLiteral("."));

  private slots:
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();

  private:
    Ui::OthersDlg* ui;
};

} // namespace pralvex
