#pragma once
// The parameter page framework. A page edits one record of the Workspace in
// place (it never owns it) as a one-column table, `paraTable`, whose rows are
// a label and one editor each. This class holds what every kind shares: the
// form, the shared look, the editor factories, the tool-diameter display and
// the page's part of the object view of the window it is placed in, reached
// through that window's PageHost (pages/pagehost.h); each kind's class
// supplies its rows, checks and side data (pages/tableinspara.h,
// pages/mtrlinspara.h). Side data lives beside the Workspace
// (model/station.h).

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/station.h"
#include "model/workspace.h"
#include "nc/validate.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace Ui {
class AbstrInsPara;
}

namespace pralvex {

class InsSimu;
class PageHost;
class StrEditor;
class CntrEditor;

// A real-number editor that rewrites its text with a fixed number of
// decimals when the operator leaves it: 12 becomes 12.000 on a metric page.
class FltLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FltLineEdit(int digits, QWidget* parent = nullptr);

    int digits = 3; // 1..5 decimals

  public slots:
    void fixDigit();
};

class AbstrInsPara : public QWidget {
    Q_OBJECT
  public:
    // A bare page (form only, no record): for stand-ins that record calls.
    explicit AbstrInsPara(QWidget* parent = nullptr);
    ~AbstrInsPara() override;

    // Shows page n: 0 "Geometry", 1 "Manufacture"; for the material page the
    // shape variant (0 Cylinder, 1 Cuboid). The base part stores and clears
    // the rows shown, sets `page` and the object view's sketch and titles.
    virtual void buildPage(int n);
    // Reads every editor of the current page back into the record and
    // sanitises it.
    virtual void storePage() {}
    // Validates the object. `mode` 0 checks one object, 1 one of the
    // schedule. Returns the message list (empty when the object is fine);
    // appends the object's NC program to `ncLines` when it is valid.
    virtual QStringList checkParams(bool& hasErrors, QStringList& ncLines, int mode) {
        (void)ncLines;
        (void)mode;
        hasErrors = false;
        return {};
    }
    // checkParams in two steps, for a caller that runs the long one (the
    // validation with its path and program) on a worker thread: this step
    // reads the editors back and sanitises, on the GUI thread, and returns
    // the second, which touches no widget (it notes the path estimate on
    // the page). While it runs, the page, its record, the Workspace and the
    // point lists must stay as they are. `form` is the program the result
    // carries. An empty function: the page has no such split and the
    // caller uses checkParams.
    using CheckWork = std::function<CheckResult()>;
    virtual CheckWork prepareCheck(int mode, ProgramForm form) {
        (void)mode;
        (void)form;
        return {};
    }
    virtual void estimatePaths() {}
    virtual void drawPreview() {}
    // Copy the open object's point list(s) or text to object number n of the
    // same kind and write n's side file(s).
    virtual void copySideList(int n) { (void)n; }
    virtual void copySideText(int n) { (void)n; }
    // Deletes the editor of every row of the current page (the rows stay).
    virtual void clearCells();
    virtual void sanitizeAndRefresh() {}
    virtual int currentTool() { return 1; }

    int currentPage() const { return page; }
    int objectNumber() const { return objNoOfPage; }
    InsKind pageKind() const { return kind; }
    double lastPathEstimate() const { return pathEstimate; }
    // The hint line under each message of the last checkParams (empty for
    // none): what would pass, shown by the parameter error dialog.
    const QStringList& lastCheckHints() const { return checkHints; }
    // The hints of a check run through prepareCheck, off the page.
    void setLastCheckHints(QStringList hints) { checkHints = std::move(hints); }
    QTableWidget* table() const;
    InsSimu* preview() const { return previewView; }

    // The point-list and text editors are opened through these. A point-list
    // editor edits `list` in place (`inner`: the inner contour of a Contour
    // Island); a text editor returns true when the operator accepted its
    // text. Unset, the buttons leave the data as it is and only rewrite the
    // side file and the caption.
    using PointListEditor =
        std::function<void(AbstrInsPara& page, InsKind kind, PntList& list, bool inner)>;
    using TextEditor = std::function<bool(AbstrInsPara& page, std::string& text)>;
    static void setPointListEditor(PointListEditor editor);
    static void setTextEditor(TextEditor editor);

  public slots:
    // Enables or disables every editor at once (off while the simulation runs).
    virtual void ParaEnable(bool isEnable);
    // Shows the diameter of the tool the tool-number row now names.
    virtual void toolNoChanged();

  protected:
    // The base construction of a kind's page: the form, the unit of the
    // workspace, the object view's title, code, sketch and tool label.
    AbstrInsPara(QWidget* parent, Workspace& ws, InsKind kind, int objNo);

    // Editor factories. Each returns a new parentless widget with the shared
    // font and colours; the table takes ownership when it is put in a cell.
    FltLineEdit* realEdit(double value) const;
    FltLineEdit* signedRealEdit(double value) const;
    QLineEdit* intEdit(int value) const;
    // A whole-number row of a real field (the feeds): truncated toward zero.
    QLineEdit* feedEdit(double value) const;
    QComboBox* optionBox(const QStringList& words, int index) const;
    QPushButton* sideButton(const QString& text) const;

    // "%.3f" (metric) or "%.4f" (inch) of a length as the editors show it.
    QString realText(double value) const;
    static QString feedText(double value);
    // "%d-Point" for a list of n points.
    static QString pointCaption(int n);

    void showToolDiameter(int toolNo);
    // Size hint, font and colour of every row header item.
    void styleRowHeaders();
    // Opens the point-list / text editor hook (see setPointListEditor).
    void runPointListEditor(PntList& list, bool inner);
    bool runTextEditor(std::string& text);

    Ui::AbstrInsPara* ui = nullptr;
    // The window the page is shown in; nullptr for a page made without one.
    PageHost* host = nullptr;
    // The page's preview, in the host's preview area (none without a host);
    // deleted with the page.
    InsSimu* previewView = nullptr;
    // The page's own editors: parentless dialogs made on first use, each
    // watched by the host's Escape filter so Escape does not close them.
    StrEditor* strEditor = nullptr;
    CntrEditor* cntrEditor = nullptr;
    int page = 0;        // 0 Geometry, 1 Manufacture; the material: its Shape
    int objNoOfPage = 0; // 1..4; 0 for the material and bare pages
    int unitFlag = 0;    // the workspace unit at construction, nonzero inch
    double pathEstimate = 0;
    QStringList checkHints;
    Workspace* ws = nullptr;
    InsKind kind = -1; // -1 for a bare page

    static QFont labelFont;
    static QFont editFont;
    static QColor labelColor;
};

} // namespace pralvex
