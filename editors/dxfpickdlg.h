#pragma once
// Picking a contour out of a drawing: the small dialog of the contour
// editor's "Import DXF" when the drawing holds several outlines (or states
// no unit, or the object is a Contour Island, whose outer and inner
// contours are picked in turn). It draws every outline of the drawing; the
// one under the mouse is highlighted and the line under the drawing says
// what it is, or why it cannot be taken. A click picks it; a refused pick
// says why in a message box and the dialog stays open.

#include <QDialog>
#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <vector>

#include "dxf/dxfimport.h"

class QLabel;

namespace pralvex {

// Looks up a source text of the import's messages (context "DxfImport").
std::string translateDxfText(const char* source);

// The drawing, fitted into the widget, Y up.
class DxfPickView : public QWidget {
    Q_OBJECT
  public:
    DxfPickView(const DxfDrawing& drawing, QWidget* parent = nullptr);

    // The outline under a widget position: one whose line passes within a
    // few pixels (the nearest), else the smallest closed outline around it;
    // -1 when none.
    int outlineAt(QPointF pos) const;
    // Where a drawing position lies in the widget (for tests).
    QPoint toWidget(double x, double y) const;

    int hovered() const { return hover; }
    // Outlines already picked are drawn in the picked colour and cannot be
    // picked again.
    void setPicked(const std::vector<int>& picked);
    // Outlines that cannot be taken are drawn grey.
    void setRefused(std::vector<char> refused);

    QSize sizeHint() const override { return {560, 400}; }

  signals:
    void hoverChanged(int outline);
    void clicked(int outline);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;

  private:
    QTransform toScreen() const;
    void setHover(int outline);

    const DxfDrawing& d;
    std::vector<QPainterPath> paths;  // each outline in drawing units
    std::vector<QPainterPath> traces; // the spans traced through unconverted pieces
    std::vector<double> areas;        // of the closed outlines, for the pick inside
    QRectF box;
    int hover = -1;
    std::vector<int> picked;
    std::vector<char> refused;
};

class DxfPickDlg : public QDialog {
    Q_OBJECT
  public:
    // One pick per prompt, in turn. `openAllowed` for a list that need not
    // close (Contour Engraving); `inch` the station's unit.
    DxfPickDlg(const DxfDrawing& drawing, const QStringList& prompts, bool openAllowed, bool inch,
               QWidget* parent = nullptr);

    const std::vector<int>& picks() const { return picked; }
    DxfPickView* view() const { return pickView; }

    // Picks an outline as a click on it does; false when it is refused (the
    // message box is shown) or already picked.
    bool pick(int outline);

  private:
    void showHover(int outline);
    void showPrompt();
    QStringList refusal(int outline) const;

    const DxfDrawing& d;
    QStringList prompts;
    bool openAllowed, inch;
    std::vector<int> picked;
    DxfPickView* pickView = nullptr;
    QLabel* promptLbl = nullptr;
    QLabel* hoverLbl = nullptr;
};

} // namespace pralvex
