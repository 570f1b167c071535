#pragma once
// Settings that belong to no object (initial height, language) and the
// version and maker information.

#include <QDialog>

#include "model/workspace.h"

namespace Ui { class OthersDlg; }

namespace pralvex {

class OthersDlg : public QDialog {
    Q_OBJECT
public:
    explicit OthersDlg(QWidget* parent = nullptr);
    ~OthersDlg() override;

    // Combo box indices are the stored settings.
    void setSettings(std::int32_t initialHeight, std::int32_t language);
    std::int32_t initialHeightIndex() const;
    std::int32_t languageIndex() const;

    // The whole "Others" command of the main window: fill the combo boxes from
    // the workspace, run the dialog modally; when accepted, take the settings
    // and save the state file in `stateDir`. When the language changed, show
    // the restart warning (parent `msgParent`) and return true: the caller
    // must then end the application. Rejected or unchanged language: false.
    bool runSettings(Workspace& ws, QWidget* msgParent, const QString& stateDir = QStringLiteral("."));

private slots:
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();

private:
    Ui::OthersDlg* ui;
};

}  // namespace pralvex
