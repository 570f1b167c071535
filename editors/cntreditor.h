#pragma once
// The contour editor: the modal dialog in which the operator builds a point
// list point by point — the contours of Contour Pocket, Contour Island (outer
// or inner contour), Contour Side and Contour Engraving, and the hole
// positions of Irregular Drilling and Irregular Tapping. The list is edited in
// place (there is no undo); the page that opens the editor saves it to its
// side file afterwards.
//
// The list page shows one text row per point; the point page edits one point
// in one of four entry modes (Abs-Cartesian, Rel-Cartesian, Abs-Polar,
// Rel-Polar). The embedded view draws the contour (or the holes) in top view;
// "Check" runs the contour check and, when the operator accepts its
// warnings, draws the generated path and marks the slot segments in red.
//
// Entering many points: Return in a point's last field (the radius of a
// contour point, Y of a hole) finishes it and opens the next one with the
// cursor in its first field; text pasted into the list (one point per line,
// model/pointtext.h) appends its points, or none with a message. A new hole
// starts where the hole before it is and opens for editing.
//
// "Import DXF" replaces a contour with one read from a drawing
// (dxf/dxfimport.h): picked in a small dialog when the drawing holds several
// (both contours of a Contour Island, the outer first), converted to the
// station's unit. A refused drawing or contour changes nothing.

#include <QDialog>
#include <QString>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/workspace.h"
#include "path/pathjob.h"

class QAction;
class QComboBox;
class QLineEdit;
namespace Ui {
class CntrEditor;
}

namespace pralvex {

class InsSimu;

class CntrEditor : public QDialog {
    Q_OBJECT
  public:
    explicit CntrEditor(QWidget* parent = nullptr);
    ~CntrEditor() override;

    // Binds the editor to `list` of object (kind, objNo) before it is run.
    // `rec` is the object's record (read by the check and for the hole tool);
    // `inchUnit` shows 4 decimals instead of 3; `innerCntr` marks the inner
    // contour of a Contour Island, whose partner list is then the object's
    // outer list in stationSide() (and the reverse). `ws` gives the tool
    // table and the unit; it and `list` must outlive the binding. Shows the
    // list page, normalises the list and selects row 0.
    void setCntrData(PntList& list, InsKind kind, const void* rec, bool inchUnit, bool innerCntr,
                     const Workspace& ws, int objNo);

    // State for the owner and for tests.
    InsSimu* view() const { return viewer; }
    int currentRow() const { return curRow; }
    double toolRadius() const { return toolR; }
    const Path& checkPath() const { return chkPath; }
    const PntList& markedPoints() const { return markPnts; }

    // Appends the points of `text` (one per line) to the list, as pasting
    // into the list does; false, with a message box, when it refuses them
    // all: a line that is no point, an arc that cannot reach from the point
    // before it, or more points than a list holds.
    bool pastePoints(const QString& text);

    // Imports a contour from the drawing `file`, as "Import DXF" does once
    // the file is chosen; false, with a message box, when nothing was
    // imported (refused, or the picking cancelled).
    bool importDxf(const QString& file);

  protected:
    // Every opening starts in the point list, whichever button ended the
    // last one.
    void showEvent(QShowEvent* event) override;

  private slots:
    void on_appendBtn_clicked();
    void on_insertBtn_clicked();
    void on_removeBtn_clicked();
    void on_enterBtn_clicked();
    void on_cntrRetBtn_clicked();
    void on_appendBtn2_clicked() { on_appendBtn_clicked(); }
    void on_insertBtn2_clicked() { on_insertBtn_clicked(); }
    void on_removeBtn2_clicked() { on_removeBtn_clicked(); }
    void on_enterBtn2_clicked() { on_enterBtn_clicked(); }
    void on_cntrRetBtn2_clicked() { on_cntrRetBtn_clicked(); }
    void on_checkBtn_clicked() { redrawView(true); }
    void on_dxfBtn_clicked();
    void on_pntList_currentRowChanged(int row);
    void on_vectorBtn_clicked();
    void on_pntRetBtn_clicked();
    // Reads the point page's editors into the open point (after any edit).
    void getPntData();

  private:
    bool holeList() const;
    int listBarPage() const { return holeList() ? 1 : 0; }

    void normalizeList();
    void refillList(int row);
    // Makes a new point after `row` as Append (after the last row) or Insert
    // does; its row, or -1 when the list is full.
    int newPointAfter(int row);
    void openPoint(int row);
    void closePoint();
    // Return in the open point's last field.
    void nextPoint();
    // Whether the open point is an arc whose chord from the point before it
    // is longer than its diameter; `smallest` then gets the hint line with
    // the smallest radius that reaches.
    bool radiusTooSmall(QString* smallest = nullptr) const;
    void pasteFromClipboard();
    // Puts the focus into the entry of the page shown: the point list, or
    // the first value of the open point with its text selected.
    void focusEntry();

    // Entry values <-> position of the open point.
    void toEntry(int mode);
    void fromEntry();
    void showEntries();
    void setRowLabels(bool polar);

    void redrawView(bool check);
    bool runCheck();
    void drawHoles();
    void drawContour(bool checked);
    void drawCheckPath();

    Ui::CntrEditor* ui;
    PntList* cntrData = nullptr;
    InsSimu* viewer = nullptr;
    InsKind insKind = 0;
    bool inchUnit = false;
    int curRow = 0;
    const void* insPara = nullptr;
    double toolR = 0;
    bool innerCntr = false;
    PntList markPnts;
    Path chkPath;
    QLineEdit* xEdt = nullptr;
    QLineEdit* yEdt = nullptr;
    QLineEdit* radiusEdt = nullptr;
    QComboBox* typeCmb = nullptr;
    CntrPnt* curPnt = nullptr;
    CntrPnt* prevPnt = nullptr;
    const Workspace* ws = nullptr;
    int objNo = 0;

    // The texts the display step last wrote into the editors. An editor whose
    // text is unchanged keeps the full-precision value behind it, so opening a
    // point and returning (or switching its mode) never moves it by the
    // rounding of the shown decimals.
    QString shownA, shownB, shownRadius;

    // The point nextPoint made, until it is left. Left by the Return button
    // untouched on the spot of the point before it, it is taken out again:
    // the last Return of a run of entries must not leave a duplicate hole
    // or a segment of no length.
    const CntrPnt* madeByReturn = nullptr;
    QAction* pasteAct = nullptr;
};

} // namespace pralvex
