#pragma once
// The page of a machining kind, built from the kind's row tables
// (pages/paratables.h): one class does the building, storing, refreshing,
// checking and side data of every kind; each kind's class only names its
// kind.

#include "pages/abstrinspara.h"
#include "pages/paratables.h"

namespace pralvex {

class TableInsPara : public AbstrInsPara {
    Q_OBJECT
  public:
    ~TableInsPara() override;

    void buildPage(int n) override;
    void storePage() override;
    QStringList checkParams(bool& hasErrors, QStringList& ncLines, int mode) override;
    CheckWork prepareCheck(int mode, ProgramForm form) override;
    void estimatePaths() override;
    void drawPreview() override;
    void copySideList(int n) override;
    void copySideText(int n) override;
    void clearCells() override;
    void sanitizeAndRefresh() override;
    int currentTool() override;

    // The record being edited (the workspace's own).
    void* record() const { return recData; }

  public slots:
    // Point-list buttons: "~C~ Contour", "~P~ Point", and the two contours
    // of a Contour Island.
    void initCntrEdt();
    void initCntrOutEdt();
    void initCntrInEdt();
    // The text button of Text Engraving.
    void initStrEdt();

  protected:
    TableInsPara(QWidget* parent, Workspace& ws, InsKind kind, int objNo);

  private:
    QWidget* createEditor(const RowDesc& row) const;
    void refreshEditor(QWidget* editor, const RowDesc& row) const;
    QString buttonText(RowSide side) const;
    // Writes the side file of the list or text behind a button and shows its
    // new caption.
    void sideDataEdited(RowSide side);
    void loadSideData();
    PntList* sideList(RowSide side, int objNo) const;

    // The row's field in the record being edited.
    double& realAt(const RowDesc& row) const;
    std::int32_t& intAt(const RowDesc& row) const;
    std::int32_t& toolNumber() const;

    void* recData = nullptr;
};

// One class per kind, named by the kind's code.
#define PRALVEX_KIND_PAGE_CTOR(Name, Kind)                                                         \
  public:                                                                                          \
    Name(QWidget* parent, Workspace& ws, int objNo) : TableInsPara(parent, ws, Kind, objNo) {}

class FMInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(FMInsPara, kFaceMilling)
};
class RPInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(RPInsPara, kRectPocket)
};
class OPInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(OPInsPara, kRoundPocket)
};
class PPInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(PPInsPara, kPolygonPocket)
};
class CPInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(CPInsPara, kContourPocket)
};
class RDInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(RDInsPara, kRectIsland)
};
class ODInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(ODInsPara, kRoundIsland)
};
class PDInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(PDInsPara, kPolygonIsland)
};
class CDInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(CDInsPara, kContourIsland)
};
class LDrInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(LDrInsPara, kLineDrilling)
};
class ADrInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(ADrInsPara, kArcDrilling)
};
class MDrInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(MDrInsPara, kMatrixDrilling)
};
class CDrInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(CDrInsPara, kCircularDrilling)
};
class IDrInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(IDrInsPara, kIrregularDrilling)
};
class LTpInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(LTpInsPara, kLineTapping)
};
class ATpInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(ATpInsPara, kArcTapping)
};
class MTpInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(MTpInsPara, kMatrixTapping)
};
class CTpInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(CTpInsPara, kCircularTapping)
};
class ITpInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(ITpInsPara, kIrregularTapping)
};
class RSInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(RSInsPara, kRectSide)
};
class OSInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(OSInsPara, kRoundSide)
};
class PSInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(PSInsPara, kPolygonSide)
};
class CSInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(CSInsPara, kContourSide)
};
class CCInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(CCInsPara, kContourEngraving)
};
class SCInsPara : public TableInsPara {
    Q_OBJECT PRALVEX_KIND_PAGE_CTOR(SCInsPara, kTextEngraving)
};

#undef PRALVEX_KIND_PAGE_CTOR

// The page of machining kind 1..25 on (kind, objNo); nullptr otherwise.
AbstrInsPara* createKindPage(InsKind kind, QWidget* parent, Workspace& ws, int objNo);

} // namespace pralvex
