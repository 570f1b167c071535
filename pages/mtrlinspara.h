#pragma once
// The material page: the workpiece record, one page per shape (0 Cylinder,
// 1 Cuboid); the page shown is the shape. Height and the offsets are shared
// by both shapes; the fields of the other shape stay in the record.

#include "pages/abstrinspara.h"

namespace pralvex {

class MtrlInsPara : public AbstrInsPara {
    Q_OBJECT
  public:
    MtrlInsPara(QWidget* parent, Workspace& ws);
    ~MtrlInsPara() override;

    void buildPage(int n) override;
    void storePage() override;
    void drawPreview() override;
    void clearCells() override;
    void sanitizeAndRefresh() override;

  public slots:
    // Stores the edited row and redraws the workpiece. (Hides QWidget's
    // repaint slot of the same name on purpose: an edit of this page must
    // always store before it draws.)
    void update();

  private:
    struct Row {
        const char* label;
        double MtrlRec::*field;
        bool isSigned;
    };
    static const Row* rowsOf(int shape, int& count);

    MtrlRec& rec;
};

} // namespace pralvex
