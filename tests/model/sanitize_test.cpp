/*
 * Checks the sanitising functions that bring record fields into range in place. clampReal and
 * clampInt report whether they changed a value. sanitize, chosen by record type and for some
 * records by kind, replaces zeros and NaN with defaults, holds lengths to ±99999.999 and keeps the
 * milling block's step and finishing values consistent with each other, the depth and the tool.
 * Each test starts from testutil::toolWorkspace(0) and records from testutil::zeroRec, and
 * sanitizeRecord is checked against every kind's records in the workspace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "model/sanitize.h"
#include "testutil.h"

using namespace pralvex;

namespace {

// freshWorkspace returns the workspace by value, so each test works on its own copy.
Workspace freshWorkspace() {
    return testutil::toolWorkspace(0);
}

template <class R> R zero() {
    return testutil::zeroRec<R>();
}

} // namespace

// Both clamps return true only when they changed the value; a NaN goes to the lower bound (-3
// here) and +infinity to the upper.
TEST(Clamp, RealAndIntBounds) {
    double v = -1;
    EXPECT_TRUE(clampReal(v, 0, 10));
    EXPECT_EQ(v, 0);
    v = 11;
    EXPECT_TRUE(clampReal(v, 0, 10));
    EXPECT_EQ(v, 10);
    v = 5;
    EXPECT_FALSE(clampReal(v, 0, 10));
    v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(clampReal(v, -3, 10));
    EXPECT_EQ(v, -3);
    v = std::numeric_limits<double>::infinity();
    clampReal(v, 0, 10);
    EXPECT_EQ(v, 10);
    std::int32_t i = 150;
    EXPECT_TRUE(clampInt(i, 5, 100));
    EXPECT_EQ(i, 100);
    i = 3;
    clampInt(i, 5, 100);
    EXPECT_EQ(i, 5);
}

// A zero record gets tool 1, spindle 500, step width 5, feedrate 1000 and plunge feed 500, while
// step depth and the finishing allowances and feed stay 0.
TEST(Sanitize, ZeroRecordDefaults) {
    Workspace ws = freshWorkspace();
    RPRec r = zero<RPRec>();
    sanitize(r, ws);
    EXPECT_EQ(r.mfg.ToolNumber, 1);
    EXPECT_EQ(r.mfg.SpindleRPM, 500);
    EXPECT_EQ(r.mfg.StepWid, 5);
    EXPECT_EQ(r.mfg.StepDepth, 0);
    EXPECT_EQ(r.mfg.FineWidth, 0);
    EXPECT_EQ(r.mfg.FineDepth, 0);
    EXPECT_EQ(r.mfg.Feedrate, 1000);
    EXPECT_EQ(r.mfg.ZDirFeed, 500);
    EXPECT_EQ(r.mfg.FineFeed, 0);

    PPRec pp = zero<PPRec>();
    sanitize(pp, ws);
    EXPECT_EQ(pp.NSided, 3);
    SCRec sc = zero<SCRec>();
    sanitize(sc, ws);
    EXPECT_EQ(sc.FntHeight, 1.0);
    EXPECT_EQ(sc.ZDirFeed, 500);
    CDrRec cdr = zero<CDrRec>();
    // These records are sanitised together with their kind, which here decides the plunge feed:
    // circular drilling gets 1000, matrix tapping keeps 0.
    sanitize(cdr, ws, kCircularDrilling);
    EXPECT_EQ(cdr.Count, 1);
    EXPECT_EQ(cdr.NParts, 1);
    EXPECT_EQ(cdr.ZDirFeed, 1000);
    MTpRec mtp = zero<MTpRec>();
    sanitize(mtp, ws, kMatrixTapping);
    EXPECT_EQ(mtp.CountX, 1);
    EXPECT_EQ(mtp.CountY, 1);
    EXPECT_EQ(mtp.ZDirFeed, 0) << "tapping never defaults the plunge feed";
    EXPECT_EQ(mtp.HoleMode, 0) << "the mode is never sanitised";
    FMRec fm = zero<FMRec>();
    sanitize(fm, ws);
    EXPECT_EQ(fm.FineFeed, 0);
    EXPECT_EQ(fm.ZDirFeed, 500);
}

TEST(Sanitize, MillingBlockEdgeCases) {
    Workspace ws = freshWorkspace();
    ws.toolRadii[0] = 5000; // tool 1: radius 5 mm
    // Each row changes one value from a valid base of depth 10, step depth 2, step width 20 and
    // tool 1. A step depth above the depth or below 0 becomes the depth (5), fine width and fine
    // depth of 3 end at 2, step width is clamped to 5..100, and tools 0 and 11 fall back to 1.
    const struct {
        const char* name;
        double depth, stepDepth, fineWidth, fineDepth;
        int stepWid, tool;
        double wantStepDepth, wantFineWidth, wantFineDepth;
        int wantStepWid, wantTool;
    } rows[] = {
        {"step depth above depth", 5, 7, 0, 0, 20, 1, 5, 0, 0, 20, 1},
        {"negative step depth", 5, -1, 0, 0, 20, 1, 5, 0, 0, 20, 1},
        {"fine width beyond step width", 10, 2, 3, 0, 20, 1, 2, 2, 0, 20, 1},
        {"fine depth beyond step depth", 10, 2, 0, 3, 20, 1, 2, 0, 2, 20, 1},
        {"step wid below 5", 10, 2, 0, 0, 3, 1, 2, 0, 0, 5, 1},
        {"step wid above 100", 10, 2, 0, 0, 150, 1, 2, 0, 0, 100, 1},
        {"tool 0", 10, 2, 0, 0, 20, 0, 2, 0, 0, 20, 1},
        {"tool 11", 10, 2, 0, 0, 20, 11, 2, 0, 0, 20, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RPRec r = zero<RPRec>();
        r.Depth = row.depth;
        r.mfg.StepDepth = row.stepDepth;
        r.mfg.FineWidth = row.fineWidth;
        r.mfg.FineDepth = row.fineDepth;
        r.mfg.StepWid = row.stepWid;
        r.mfg.ToolNumber = row.tool;
        // A fresh zero record per row keeps the rows from affecting each other.
        sanitize(r, ws);
        EXPECT_DOUBLE_EQ(r.mfg.StepDepth, row.wantStepDepth);
        EXPECT_DOUBLE_EQ(r.mfg.FineWidth, row.wantFineWidth);
        EXPECT_DOUBLE_EQ(r.mfg.FineDepth, row.wantFineDepth);
        EXPECT_EQ(r.mfg.StepWid, row.wantStepWid);
        EXPECT_EQ(r.mfg.ToolNumber, row.wantTool);
    }
}

TEST(Sanitize, ShapeRulesByKind) {
    Workspace ws = freshWorkspace();
    RPRec rp = zero<RPRec>();
    // Lengths of 123456 end at 99999.999, while a rotation of 720 stays as given.
    rp.CenterX = 123456;
    rp.Depth = 123456;
    rp.Rotate = 720;
    sanitize(rp, ws);
    EXPECT_EQ(rp.CenterX, 99999.999);
    EXPECT_EQ(rp.Depth, 99999.999);
    EXPECT_EQ(rp.Rotate, 720) << "rotation is left for the check to report";

    RDRec rd = zero<RDRec>();
    rd.Depth = 123456;
    sanitize(rd, ws);
    EXPECT_EQ(rd.Depth, 123456) << "the island depth is not clamped";

    PPRec pp = zero<PPRec>();
    // Nine sides is replaced by 3, the same value a zero record gets.
    pp.NSided = 9;
    sanitize(pp, ws);
    EXPECT_EQ(pp.NSided, 3);

    // The finishing feed is zeroed only when both allowances are zero.
    CPRec cp = zero<CPRec>();
    // A fine width of 0.5 alone is enough for the zero finishing feed to be given 500.
    ws.toolRadii[0] = 5000;
    cp.Depth = 10;
    cp.mfg.StepWid = 50;
    cp.mfg.FineWidth = 0.5;
    sanitize(cp, ws);
    EXPECT_EQ(cp.mfg.FineFeed, 500);

    CTpRec ctp = zero<CTpRec>();
    // A negative start radius becomes 0, but a negative radial step stays.
    ctp.StartR = -5;
    ctp.DeltaR = -2;
    sanitize(ctp, ws, kCircularTapping);
    EXPECT_EQ(ctp.StartR, 0);
    EXPECT_EQ(ctp.DeltaR, -2);

    LTpRec ltp = zero<LTpRec>();
    // Line tapping pitch is only held at 0 from below, while arc tapping pitch is clamped to
    // 99999.999.
    ltp.Pitch = 250000;
    sanitize(ltp, ws, kLineTapping);
    EXPECT_EQ(ltp.Pitch, 250000) << "line tapping pitch has no upper bound";
    ltp.Pitch = -1;
    sanitize(ltp, ws, kLineTapping);
    EXPECT_EQ(ltp.Pitch, 0);
    ATpRec atp = zero<ATpRec>();
    atp.Pitch = 250000;
    sanitize(atp, ws, kArcTapping);
    EXPECT_EQ(atp.Pitch, 99999.999);

    LDrRec ldr = zero<LDrRec>();
    ldr.Pitch = -7;
    ldr.PauseSec = -3;
    sanitize(ldr, ws, kLineDrilling);
    EXPECT_EQ(ldr.Pitch, -7) << "drilling never uses the pitch";
    EXPECT_EQ(ldr.PauseSec, 0);

    // The material shape code 7 is kept, a width of -1 becomes 0 and an offset of -123456 becomes
    // -99999.999.
    MtrlRec m = zero<MtrlRec>();
    m.Shape = 7;
    m.Width = -1;
    m.OffsetZ = -123456;
    sanitize(m, ws);
    EXPECT_EQ(m.Shape, 7);
    EXPECT_EQ(m.Width, 0);
    EXPECT_EQ(m.OffsetZ, -99999.999);
}

TEST(Sanitize, NaNNeverSurvivesANamedField) {
    Workspace ws = freshWorkspace();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RSRec r = zero<RSRec>();
    // Every named field is set to NaN; afterwards none is NaN, and the feedrate takes the default
    // 1000 a zero would get.
    r.CenterX = r.Depth = r.Width = nan;
    r.mfg.StepDepth = r.mfg.Feedrate = r.mfg.ZDirFeed = r.mfg.FineFeed = nan;
    r.mfg.FineWidth = r.mfg.FineDepth = r.mfg.UpZ = nan;
    sanitize(r, ws);
    for (double v : {r.CenterX, r.Depth, r.Width, r.mfg.StepDepth, r.mfg.Feedrate, r.mfg.ZDirFeed,
                     r.mfg.FineFeed, r.mfg.FineWidth, r.mfg.FineDepth, r.mfg.UpZ})
        EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(r.mfg.Feedrate, 1000);

    ITpRec t = zero<ITpRec>();
    // For irregular tapping a NaN pitch and step depth both become 0.
    t.Pitch = t.StepDepth = nan;
    sanitize(t, ws, kIrregularTapping);
    EXPECT_EQ(t.Pitch, 0);
    EXPECT_EQ(t.StepDepth, 0);
}

// Hole spacings and the text height reach coordinates: they are held to the
// record range like every other length, and only there.
TEST(Sanitize, SpacingsAndTextHeightAreBounded) {
    Workspace ws = freshWorkspace();
    LDrRec l = zero<LDrRec>();
    // A spacing of 1e300 ends at 99999.999, while -40000 is in range and stays.
    l.DeltaX = 1e300;
    l.DeltaY = -40000;
    sanitize(l, ws, kLineDrilling);
    EXPECT_EQ(l.DeltaX, 99999.999);
    EXPECT_EQ(l.DeltaY, -40000);
    MTpRec m = zero<MTpRec>();
    m.DeltaX = -1e12;
    m.DeltaY = 99999.999;
    sanitize(m, ws, kMatrixTapping);
    EXPECT_EQ(m.DeltaX, -99999.999);
    EXPECT_EQ(m.DeltaY, 99999.999);
    CDrRec c = zero<CDrRec>();
    c.DeltaR = -2; // rings stepping inwards stay as they are
    sanitize(c, ws, kCircularDrilling);
    EXPECT_EQ(c.DeltaR, -2);
    // A huge inward step is held at -99999.999, the lower end of the record range.
    c.DeltaR = -1e300;
    sanitize(c, ws, kCircularDrilling);
    EXPECT_EQ(c.DeltaR, -99999.999);
    SCRec t = zero<SCRec>();
    t.FntHeight = 1e300;
    sanitize(t, ws);
    EXPECT_EQ(t.FntHeight, 99999.999);
    // A negative text height is not clamped but replaced by the default 1.0, as a zero is.
    t.FntHeight = -3;
    sanitize(t, ws);
    EXPECT_EQ(t.FntHeight, 1.0);
}

TEST(Sanitize, RecordDispatchCoversEveryKind) {
    Workspace ws = freshWorkspace();
    // Kinds 1 to 25 and objects 1 to 4 are sanitised in the zero workspace, so the checks below
    // see defaults written into the stored records.
    for (InsKind k = 1; k <= 25; ++k) {
        for (int n = 1; n <= 4; ++n)
            sanitizeRecord(ws, k, n);
    }
    EXPECT_EQ(ws.rec<kFaceMilling>(4).ToolNumber, 1);
    EXPECT_EQ(ws.rec<kContourEngraving>(2).SpindleRPM, 500);
    EXPECT_EQ(ws.rec<kIrregularDrilling>(3).ZDirFeed, 1000);
    EXPECT_EQ(ws.rec<kRoundSide>(1).mfg.Feedrate, 1000);
    // Nothing outside the records changed.
    EXPECT_EQ(ws.sched[0], 0);
    sanitizeRecord(ws, 26, 1); // no record: nothing happens
    // Object 5 carries no expectation; the call only has to return.
    sanitizeRecord(ws, 2, 5);
}
