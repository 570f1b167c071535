#pragma once
// The application's single window. It owns the Workspace for the whole run,
// creates the auxiliary dialogs once, and switches between the object list
// with the schedule and the object view, where one object's parameter page
// sits beside its sketch or the simulation view.
//
// Handlers are connected to the form's widgets by name: the widget object
// names of the form and the slot names below belong together.

#include <QPoint>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/insparafactory.h"
#include "model/schedule.h"
#include "model/workspace.h"
#include "pages/pagehost.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
namespace Ui {
class SimPralvex;
}

namespace pralvex {

class AbstrInsPara;
class CopyDlg;
class FilterObj;
class FtpDlg;
class ObjSchDlg;
class OthersDlg;
class ToolTableDlg;
class VerifyRunner;
struct VerifyOutcome;

class SimPralvex : public QWidget, public PageHost {
    Q_OBJECT
  public:
    // Builds the form, loads "insFile.bin" from the working directory and
    // shows the object list. Sets theMainWindow to the new window.
    explicit SimPralvex(QWidget* parent = nullptr);
    ~SimPralvex() override;

    // Accessors through which pages and generators reach the model.
    Workspace& workspace() { return ws; }
    const Workspace& workspace() const { return ws; }
    double toolRadius(int toolNo) const { return ws.toolRadius(toolNo); }
    bool isInch() const { return ws.isInch(); }
    int initialHeight() const { return ws.initialHeight(); }

    // The object view as the parameter pages see it (the only way they
    // reach the window's widgets).
    QLabel* objectNameLabel() const override;
    QLabel* objectCodeLabel() const override;
    QLabel* pageNameLabel() const override;
    QLabel* toolLabel() const override;
    QLabel* sketchLabel() const override;
    QStackedWidget* sketchStack() const override;
    QVBoxLayout* previewLayout() const override;
    void installEscapeFilter(QObject* target) const override;

    int firstKindShown() const { return firstKind; }
    int currentKind() const { return curKind; }
    AbstrInsPara* currentPage() const { return curPage; }

    ToolTableDlg* toolDialog() const { return toolDlg.get(); }
    OthersDlg* othersDialog() const { return othrDlg.get(); }
    ObjSchDlg* scheduleDialog() const { return schDlg.get(); }
    CopyDlg* copyDialog() const { return cpyDlg.get(); }
    FtpDlg* ftpDialog() const { return ftpDlg.get(); }

    // The page factory used from now on (createInsPara by default).
    static void setPageFactory(InsParaFactory factory);

    // Asks for the file of a project or program: an open dialog (save false)
    // or a save dialog, without parent, caption or start folder, with the
    // given filter; an empty answer cancels. Tests put their own here.
    using FileChooser = QString (*)(bool save, const QString& filter);
    static void setFileChooser(FileChooser chooser);

    // Object list: kinds first .. first + 4, first clamped to 1..21.
    void showObjectList(int first);
    // Schedule button texts: pos 0 all fifteen, 1..15 one.
    void refreshScheduleButtons(int pos);
    // Opens (kind, objNo) in the object view; nothing happens for a kind
    // outside 1..25 or a number outside 1..4, or when the kind has no page.
    void openObjectPage(int kind, int objNo);
    // Stores and closes the open page (if any), shows the list and saves the
    // state file, also when no page was open.
    void returnToList();
    // Runs the schedule dialog for position pos (1..15) and applies its code.
    void editScheduleEntry(int pos);
    // Applies a schedule dialog code to position pos.
    void applyScheduleResult(int pos, int code);

    // Rearranging the schedule (positions 1..15); each change is saved and
    // can be undone. An insert while position 15 is used is refused with a
    // message; moves onto the same position or past either end do nothing.
    void insertScheduleEntry(int pos);
    void removeScheduleEntry(int pos);
    void moveScheduleEntry(int from, int to);
    // The context menu of schedule position pos; the caller shows it.
    std::unique_ptr<QMenu> scheduleMenu(int pos);
    // The MIME type of a schedule position dragged onto another.
    static QString scheduleDragType();

    // Undoes the last schedule change or copy (one step, Ctrl+Z): the
    // schedule, and for a copy the target's record, point lists or text and
    // side files, as they were. False when there is nothing to undo or a
    // side file cannot be put back (shown to the operator).
    bool undoLastChange();
    bool canUndo() const { return undo.available(); }
    // After unitInch has flipped: converts the tool table and shows the unit.
    void applyUnitChange();

    // "Verify": checks the open object as "Shape" does, then reads its
    // program back, simulates it on the workpiece on a worker thread and
    // shows the result in the simulation view, its estimated time and
    // findings in verifyLbl. Nothing happens while a verification runs.
    void verifyOpenObject();
    // The schedule's estimated time from the items of a schedule program,
    // estimated on a worker thread and shown in schTimeLbl.
    void showScheduleTime(const std::vector<std::string>& items);
    VerifyRunner* verifier() const { return verifyRunner; }

    void loadStateFile();
    // Writes "insFile.bin"; a failure is shown with the system's reason.
    bool saveStateFile();
    // Whether the Workspace holds anything the state file does not.
    bool hasUnsavedWork() const;

  signals:
    // Ends the application (after a language change).
    void endApp();

  protected:
    // Closing the window stores the open page and saves the state file
    // whenever the Workspace holds anything unsaved, so no edit and no
    // import is lost. When the save fails the operator may keep the window.
    void closeEvent(QCloseEvent* event) override;
    // A click on a kind's picture opens its object 1; the schedule buttons
    // are dragged onto each other to move a position.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void on_objItemIdx1_activated(int index);
    void on_objItemIdx2_activated(int index);
    void on_objItemIdx3_activated(int index);
    void on_objItemIdx4_activated(int index);
    void on_objItemIdx5_activated(int index);

    void on_pgLftBtn_clicked();
    void on_pgRgtBtn_clicked();
    void on_homeBtn_clicked();
    void on_endBtn_clicked();

    void on_schBtn01_clicked();
    void on_schBtn02_clicked();
    void on_schBtn03_clicked();
    void on_schBtn04_clicked();
    void on_schBtn05_clicked();
    void on_schBtn06_clicked();
    void on_schBtn07_clicked();
    void on_schBtn08_clicked();
    void on_schBtn09_clicked();
    void on_schBtn10_clicked();
    void on_schBtn11_clicked();
    void on_schBtn12_clicked();
    void on_schBtn13_clicked();
    void on_schBtn14_clicked();
    void on_schBtn15_clicked();

    void on_impInsBtn_clicked();
    void on_expInsBtn_clicked();
    void on_schExpCncBtn_clicked();
    void on_objExpCncBtn_clicked();

    void on_mtrlBtn_clicked();
    void on_toolBtn_clicked();
    void on_unitBtn_clicked();
    void on_othrBtn_clicked();
    void on_ftpBtn_clicked();
    void on_swGeoMfacBtn_clicked();
    void on_swMtrlBtn_clicked();
    void on_simuBtn_clicked();
    void on_escBtn_clicked();
    void on_cpyBtn_clicked();
    void on_retBtn_clicked();
    void on_retBtn2_clicked();

  private:
    void initMainWindow();
    void showUnit();
    void switchPage();
    // Puts a new page into the object view (or leaves the list when page is
    // nullptr) and makes it the current page.
    bool placePage(AbstrInsPara* page, int barPage);
    // Stores the open page, takes it out of the view and destroys it.
    void closePage();
    // The check before "Shape" and the object export: the open page's
    // check, its long part on a worker thread (app/busyrun.h), then its
    // messages in the parameter error dialog. True when the command may go
    // on: no error, and any warnings accepted. `program`, when given, gets
    // the object's program items.
    bool checkOpenObject(std::vector<std::string>* program);
    // Writes a program file, reporting a failure with the system's reason;
    // true when it was written.
    bool writeProgramFile(const QString& file, const std::vector<std::string>& items);
    // Position 1..15 of a schedule button, 0 for any other object.
    int schedulePositionOf(const QObject* obj) const;
    bool scheduleButtonEvent(int pos, QEvent* event);
    // Shows the changed schedule and saves it.
    void scheduleChanged();

    Ui::SimPralvex* ui;
    // Swallows Escape on the window, the FTP dialog and the pages' views and
    // editors. Owned here alone: it has no parent, and the objects it
    // watches only refer to it.
    std::unique_ptr<FilterObj> filter;
    std::unique_ptr<ToolTableDlg> toolDlg;
    std::unique_ptr<OthersDlg> othrDlg;
    std::unique_ptr<ObjSchDlg> schDlg;
    std::unique_ptr<CopyDlg> cpyDlg;
    std::unique_ptr<FtpDlg> ftpDlg;
    AbstrInsPara* curPage = nullptr;
    Workspace ws;
    // What the state file holds: the Workspace as last loaded or saved.
    std::unique_ptr<Workspace> savedWs = std::make_unique<Workspace>();
    std::array<QLabel*, 5> objItemLbl{};
    std::array<QLabel*, 5> objItemFig{};
    std::array<QComboBox*, 5> objItemIdx{};
    int firstKind = 1; // kind in the first object item, 1..21
    int curKind = 0;   // kind of the open page; 0 material or none
    std::array<QPushButton*, kSchedSize> schBtn{};
    UndoStep undo;
    int dragFrom = 0; // schedule position pressed, 0 none
    QPoint dragStart; // where it was pressed, in the button

  private:
    // "Verify" beside "Shape", its findings in the simulation bar, the
    // schedule's time on the list bar.
    void initVerify();
    void showVerification(const VerifyOutcome& out);
    VerifyRunner* verifyRunner = nullptr;
    QPushButton* verifyBtn = nullptr;
    QLabel* verifyLbl = nullptr;
    QLabel* schTimeLbl = nullptr;
};

// The one main window, set when it is created.
extern SimPralvex* theMainWindow;
// Object number of the page last built (set by the page framework).
extern int curObjNo;

} // namespace pralvex
