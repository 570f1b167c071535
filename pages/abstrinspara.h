#pragma once
// The parameter page interface the main window drives. A page edits one
// record of the Workspace in place; it never owns it. Every operation has the
// do-nothing base behaviour here; each kind's page class supplies its own
// versions (rows, checks, preview, side data).
//
// The page framework proper (form with paraTable, editor factories, sketch and
// tool-diameter display, point-list and text editors) is built on top of this
// class; the main window only needs the operations declared here.

#include <QStringList>
#include <QWidget>

namespace pralvex {

class AbstrInsPara : public QWidget {
    Q_OBJECT
public:
    explicit AbstrInsPara(QWidget* parent = nullptr) : QWidget(parent) {}
    ~AbstrInsPara() override = default;

    // Shows page n: 0 "Geometry", 1 "Manufacture"; for the material page the
    // shape variant (0 Cylinder, 1 Cuboid).
    virtual void buildPage(int n) { page = n; }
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
    virtual void estimatePaths() {}
    virtual void drawPreview() {}
    // Copy the open object's point list(s) or text to object number n of the
    // same kind and write n's side file(s).
    virtual void copySideList(int n) { (void)n; }
    virtual void copySideText(int n) { (void)n; }
    virtual void clearCells() {}
    virtual void sanitizeAndRefresh() {}
    virtual int currentTool() { return 1; }

    int currentPage() const { return page; }

public slots:
    // Enables or disables every editor at once (off while the simulation runs).
    virtual void ParaEnable(bool isEnable) { setEnabled(isEnable); }
    virtual void toolNoChanged() {}

protected:
    int page = 0;   // 0 Geometry, 1 Manufacture; the material: its Shape
};

}  // namespace pralvex
