/*
 * Holds, as compile-time constant arrays, the row lists of both parameter pages of each machining
 * kind and hands them out through pageTable. Most page 0 lists come from withCentre, which puts
 * the CenterX, CenterY and StartZ rows of the record type in front of the kind's own rows. Page 1
 * lists are mostly variable templates over the record type, so kinds with the same layout share
 * one list. tableOf turns each array into a pointer-and-count PageTable, kTables holds the two
 * tables of each kind, and toolNumberRow reads the first row of page 1.
 */
#include "pages/paratables.h"

#include <QtGlobal>

#include <array>

#include "model/records.h"

namespace pralvex {

namespace {

using E = RowEditor;
using W = RowWords;
using S = RowSide;

// ---- page 0 ----------------------------------------------------------------

template <class R>
constexpr std::array<RowDesc, 3> centreRows = {{
    realRow<&R::CenterX>(QT_TRANSLATE_NOOP("QObject", "~X~ CenterX"), E::SignedReal),
    realRow<&R::CenterY>(QT_TRANSLATE_NOOP("QObject", "~Y~ CenterY"), E::SignedReal),
    realRow<&R::StartZ>(QT_TRANSLATE_NOOP("QObject", "~Z~ StartZ"), E::SignedReal),
}};

// Concatenates the three centre rows of record R with the kind's own N rows into one array of 3 +
// N; rect0 gives 9 rows, CenterX, CenterY and StartZ first and Rotate last. R must be the record
// the other rows point into, since the centre rows' accessors are instantiated for R.
template <class R, std::size_t N>
constexpr std::array<RowDesc, 3 + N> withCentre(const std::array<RowDesc, N>& rest) {
    // Starts from value-initialised slots; the two loops together overwrite all 3 + N of them.
    std::array<RowDesc, 3 + N> all{};
    for (std::size_t i = 0; i < 3; ++i)
        all[i] = centreRows<R>[i];
    for (std::size_t i = 0; i < N; ++i)
        all[3 + i] = rest[i];
    return all;
}

// FMRec keeps its fields at top level and has one kind of its own, so its lists are plain
// constants rather than templates.
constexpr auto fm0 = withCentre<FMRec>(std::array<RowDesc, 3>{{
    realRow<&FMRec::Width>(QT_TRANSLATE_NOOP("QObject", "~W~ Width")),
    realRow<&FMRec::Length>(QT_TRANSLATE_NOOP("QObject", "~L~ Length")),
    realRow<&FMRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
}});

// Instantiated once per record type used in kTables (RPRec and RSRec), so each instance's
// accessors reach that record's own fields.
template <class R>
constexpr auto rect0 = withCentre<R>(std::array<RowDesc, 6>{{
    realRow<&R::Width>(QT_TRANSLATE_NOOP("QObject", "~W~ Width")),
    realRow<&R::Length>(QT_TRANSLATE_NOOP("QObject", "~L~ Length")),
    realRow<&R::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&R::Fillet>(QT_TRANSLATE_NOOP("QObject", "~R~ Fillet")),
    realRow<&R::Chamfer>(QT_TRANSLATE_NOOP("QObject", "~C~ Chamfer")),
    realRow<&R::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// Radius and Depth after the centre rows; the OPRec and OSRec kinds share it.
template <class R>
constexpr auto round0 = withCentre<R>(std::array<RowDesc, 2>{{
    realRow<&R::Radius>(QT_TRANSLATE_NOOP("QObject", "~R~ Radius")),
    realRow<&R::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
}});

// N-sided is an integer row and Circle an option box over the Circle word list holding a code; the
// rest are reals.
template <class R>
constexpr auto polygon0 = withCentre<R>(std::array<RowDesc, 5>{{
    intRow<&R::NSided>(QT_TRANSLATE_NOOP("QObject", "~N~ N-sided")),
    optionRow<&R::Circle>(QT_TRANSLATE_NOOP("QObject", "~C~ Circle"), W::Circle),
    realRow<&R::Radius>(QT_TRANSLATE_NOOP("QObject", "~R~ Radius")),
    realRow<&R::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&R::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// The contour is edited through a button over the object's point list and has no record field;
// CPRec, CSRec and CCRec all use this list.
template <class R>
constexpr auto contour0 = withCentre<R>(std::array<RowDesc, 3>{{
    buttonRow(QT_TRANSLATE_NOOP("QObject", "~C~ Contour"), S::List),
    realRow<&R::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&R::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// The inner size comes before Depth and the outer size after it, all unsigned reals; only Rotate
// takes a sign.
constexpr auto rd0 = withCentre<RDRec>(std::array<RowDesc, 8>{{
    realRow<&RDRec::InWidth>(QT_TRANSLATE_NOOP("QObject", "~W~ InWidth")),
    realRow<&RDRec::InLength>(QT_TRANSLATE_NOOP("QObject", "~L~ InLength")),
    realRow<&RDRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&RDRec::OutWidth>(QT_TRANSLATE_NOOP("QObject", "~I~ OutWidth")),
    realRow<&RDRec::OutLength>(QT_TRANSLATE_NOOP("QObject", "~J~ OutLength")),
    realRow<&RDRec::Fillet>(QT_TRANSLATE_NOOP("QObject", "~R~ Fillet")),
    realRow<&RDRec::Chamfer>(QT_TRANSLATE_NOOP("QObject", "~C~ Chamfer")),
    realRow<&RDRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// Inner radius, Depth and outer radius in that order after the centre rows.
constexpr auto od0 = withCentre<ODRec>(std::array<RowDesc, 3>{{
    realRow<&ODRec::InRadius>(QT_TRANSLATE_NOOP("QObject", "~R~ InRadius")),
    realRow<&ODRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&ODRec::OutRadius>(QT_TRANSLATE_NOOP("QObject", "~O~ OutRadius")),
}});

// The polygon rows of polygon0 with OutWidth and OutLength put in before Depth.
constexpr auto pd0 = withCentre<PDRec>(std::array<RowDesc, 7>{{
    intRow<&PDRec::NSided>(QT_TRANSLATE_NOOP("QObject", "~N~ N-sided")),
    optionRow<&PDRec::Circle>(QT_TRANSLATE_NOOP("QObject", "~C~ Circle"), W::Circle),
    realRow<&PDRec::Radius>(QT_TRANSLATE_NOOP("QObject", "~R~ Radius")),
    realRow<&PDRec::OutWidth>(QT_TRANSLATE_NOOP("QObject", "~I~ OutWidth")),
    realRow<&PDRec::OutLength>(QT_TRANSLATE_NOOP("QObject", "~J~ OutLength")),
    realRow<&PDRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&PDRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// Two button rows, one per contour side, lead the kind's own rows; both leave the real and integer
// accessors null, as every button row does.
constexpr auto cd0 = withCentre<CDRec>(std::array<RowDesc, 4>{{
    buttonRow(QT_TRANSLATE_NOOP("QObject", "~O~ OutContour"), S::Outer),
    buttonRow(QT_TRANSLATE_NOOP("QObject", "~I~ InContour"), S::Inner),
    realRow<&CDRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&CDRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// Builds its own leading origin rows instead of using withCentre, keeping the X, Y, Z order of the
// centre rows; the LDrRec drilling and tapping kinds both show this list.
constexpr std::array<RowDesc, 7> line0 = {{
    realRow<&LDrRec::OriginX>(QT_TRANSLATE_NOOP("QObject", "~X~ OriginX"), E::SignedReal),
    realRow<&LDrRec::OriginY>(QT_TRANSLATE_NOOP("QObject", "~Y~ OriginY"), E::SignedReal),
    realRow<&LDrRec::StartZ>(QT_TRANSLATE_NOOP("QObject", "~Z~ StartZ"), E::SignedReal),
    realRow<&LDrRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&LDrRec::DeltaX>(QT_TRANSLATE_NOOP("QObject", "~I~ DeltaX"), E::SignedReal),
    realRow<&LDrRec::DeltaY>(QT_TRANSLATE_NOOP("QObject", "~J~ DeltaY"), E::SignedReal),
    intRow<&LDrRec::Count>(QT_TRANSLATE_NOOP("QObject", "~N~ Count")),
}};

// Uses ADrRec's centre rows; the ADrRec drilling and tapping kinds both show this list.
constexpr auto arc0 = withCentre<ADrRec>(std::array<RowDesc, 5>{{
    realRow<&ADrRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&ADrRec::Radius>(QT_TRANSLATE_NOOP("QObject", "~R~ Radius")),
    realRow<&ADrRec::StartAng>(QT_TRANSLATE_NOOP("QObject", "~S~ StartAng"), E::SignedReal),
    realRow<&ADrRec::DeltaAng>(QT_TRANSLATE_NOOP("QObject", "~D~ DeltaAng"), E::SignedReal),
    intRow<&ADrRec::Count>(QT_TRANSLATE_NOOP("QObject", "~N~ Count")),
}});

// Like line0, starts with its own origin rows, and carries one integer count per direction.
constexpr std::array<RowDesc, 9> matrix0 = {{
    realRow<&MDrRec::OriginX>(QT_TRANSLATE_NOOP("QObject", "~X~ OriginX"), E::SignedReal),
    realRow<&MDrRec::OriginY>(QT_TRANSLATE_NOOP("QObject", "~Y~ OriginY"), E::SignedReal),
    realRow<&MDrRec::StartZ>(QT_TRANSLATE_NOOP("QObject", "~Z~ StartZ"), E::SignedReal),
    realRow<&MDrRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&MDrRec::DeltaX>(QT_TRANSLATE_NOOP("QObject", "~I~ DeltaX"), E::SignedReal),
    realRow<&MDrRec::DeltaY>(QT_TRANSLATE_NOOP("QObject", "~J~ DeltaY"), E::SignedReal),
    intRow<&MDrRec::CountX>(QT_TRANSLATE_NOOP("QObject", "~M~ CountX")),
    intRow<&MDrRec::CountY>(QT_TRANSLATE_NOOP("QObject", "~N~ CountY")),
    realRow<&MDrRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}};

// DeltaR takes a sign while StartR does not; Count and N-parts are integer rows.
constexpr auto circular0 = withCentre<CDrRec>(std::array<RowDesc, 6>{{
    realRow<&CDrRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&CDrRec::StartR>(QT_TRANSLATE_NOOP("QObject", "~R~ StartR")),
    realRow<&CDrRec::DeltaR>(QT_TRANSLATE_NOOP("QObject", "~I~ DeltaR"), E::SignedReal),
    intRow<&CDrRec::Count>(QT_TRANSLATE_NOOP("QObject", "~N~ Count")),
    intRow<&CDrRec::NParts>(QT_TRANSLATE_NOOP("QObject", "~N~ N-parts")),
    realRow<&CDrRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// The two irregular kinds differ only in the point label: the drilling one
// ends in a blank, the tapping one does not.
constexpr auto irregularDr0 = withCentre<IDrRec>(std::array<RowDesc, 3>{{
    buttonRow(QT_TRANSLATE_NOOP("QObject", "~P~ Point "), S::List),
    realRow<&IDrRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&IDrRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});
constexpr auto irregularTp0 = withCentre<IDrRec>(std::array<RowDesc, 3>{{
    buttonRow(QT_TRANSLATE_NOOP("QObject", "~P~ Point"), S::List),
    realRow<&IDrRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    realRow<&IDrRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// The engraved string is a button over the Text side data; Alignment is an option box holding a
// code.
constexpr auto text0 = withCentre<SCRec>(std::array<RowDesc, 5>{{
    buttonRow(QT_TRANSLATE_NOOP("QObject", "~S~ String"), S::Text),
    realRow<&SCRec::FntHeight>(QT_TRANSLATE_NOOP("QObject", "~H~ FntHeight")),
    realRow<&SCRec::Depth>(QT_TRANSLATE_NOOP("QObject", "~D~ Depth")),
    optionRow<&SCRec::Alignment>(QT_TRANSLATE_NOOP("QObject", "~L~ Alignment"), W::Alignment),
    realRow<&SCRec::Rotate>(QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), E::SignedReal),
}});

// ---- page 1 ----------------------------------------------------------------

constexpr std::array<RowDesc, 11> fm1 = {{
    intRow<&FMRec::ToolNumber>(QT_TRANSLATE_NOOP("QObject", "ToolNumber")),
    intRow<&FMRec::SpindleRPM>(QT_TRANSLATE_NOOP("QObject", "SpindleRPM")),
    optionRow<&FMRec::SpindleDir>(QT_TRANSLATE_NOOP("QObject", "SpindleDir"), W::SpindleDir),
    realRow<&FMRec::UpZ>(QT_TRANSLATE_NOOP("QObject", "~H~ UpZ")),
    optionRow<&FMRec::FaceMode>(QT_TRANSLATE_NOOP("QObject", "~M~ FaceMode"), W::FaceMode),
    intRow<&FMRec::StepWid>(QT_TRANSLATE_NOOP("QObject", "~K~ StepWid(%)")),
    realRow<&FMRec::StepDepth>(QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth")),
    realRow<&FMRec::FineDepth>(QT_TRANSLATE_NOOP("QObject", "~D~ FineDepth")),
    realRow<&FMRec::Feedrate>(QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), E::Feed),
    realRow<&FMRec::ZDirFeed>(QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), E::Feed),
    realRow<&FMRec::FineFeed>(QT_TRANSLATE_NOOP("QObject", "~E~ FineFeed"), E::Feed),
}};

// Every row reaches through R::mfg into a MillBlock with a two-member path, so one list serves all
// eight records it is instantiated with in kTables. Each R needs an mfg member of type MillBlock,
// or the row builders do not compile.
template <class R>
constexpr std::array<RowDesc, 12> mill1 = {{
    intRow<&R::mfg, &MillBlock::ToolNumber>(QT_TRANSLATE_NOOP("QObject", "ToolNumber")),
    intRow<&R::mfg, &MillBlock::SpindleRPM>(QT_TRANSLATE_NOOP("QObject", "SpindleRPM")),
    optionRow<&R::mfg, &MillBlock::SpindleDir>(QT_TRANSLATE_NOOP("QObject", "SpindleDir"),
                                               W::SpindleDir),
    realRow<&R::mfg, &MillBlock::UpZ>(QT_TRANSLATE_NOOP("QObject", "~H~ UpZ")),
    optionRow<&R::mfg, &MillBlock::CutDir>(QT_TRANSLATE_NOOP("QObject", "~C~ CutDir"), W::CutDir),
    intRow<&R::mfg, &MillBlock::StepWid>(QT_TRANSLATE_NOOP("QObject", "~K~ StepWid(%)")),
    realRow<&R::mfg, &MillBlock::StepDepth>(QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth")),
    realRow<&R::mfg, &MillBlock::FineWidth>(QT_TRANSLATE_NOOP("QObject", "~W~ FineWidth")),
    realRow<&R::mfg, &MillBlock::FineDepth>(QT_TRANSLATE_NOOP("QObject", "~D~ FineDepth")),
    realRow<&R::mfg, &MillBlock::Feedrate>(QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), E::Feed),
    realRow<&R::mfg, &MillBlock::ZDirFeed>(QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), E::Feed),
    realRow<&R::mfg, &MillBlock::FineFeed>(QT_TRANSLATE_NOOP("QObject", "~E~ FineFeed"), E::Feed),
}};

// Fields sit directly on R; the five drilling records use it, and the same records back the
// tapping kinds through tap1, where HoleMode uses TapMode words instead of DrillMode.
template <class R>
constexpr std::array<RowDesc, 8> drill1 = {{
    intRow<&R::ToolNumber>(QT_TRANSLATE_NOOP("QObject", "ToolNumber")),
    intRow<&R::SpindleRPM>(QT_TRANSLATE_NOOP("QObject", "SpindleRPM")),
    optionRow<&R::SpindleDir>(QT_TRANSLATE_NOOP("QObject", "SpindleDir"), W::SpindleDir),
    realRow<&R::UpZ>(QT_TRANSLATE_NOOP("QObject", "~H~ UpZ")),
    optionRow<&R::HoleMode>(QT_TRANSLATE_NOOP("QObject", "~M~ HoleMode"), W::DrillMode),
    realRow<&R::StepDepth>(QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth")),
    intRow<&R::PauseSec>(QT_TRANSLATE_NOOP("QObject", "~N~ PauseSec")),
    realRow<&R::ZDirFeed>(QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), E::Feed),
}};

// Tapping feeds by the pitch and the spindle turns one way per mode, so the
// page has neither a spindle direction nor a plunge feed row.
template <class R>
constexpr std::array<RowDesc, 7> tap1 = {{
    intRow<&R::ToolNumber>(QT_TRANSLATE_NOOP("QObject", "ToolNumber")),
    intRow<&R::SpindleRPM>(QT_TRANSLATE_NOOP("QObject", "SpindleRPM")),
    realRow<&R::UpZ>(QT_TRANSLATE_NOOP("QObject", "~H~ UpZ")),
    optionRow<&R::HoleMode>(QT_TRANSLATE_NOOP("QObject", "~M~ HoleMode"), W::TapMode),
    realRow<&R::Pitch>(QT_TRANSLATE_NOOP("QObject", "~P~ Pitch")),
    realRow<&R::StepDepth>(QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth")),
    intRow<&R::PauseSec>(QT_TRANSLATE_NOOP("QObject", "~N~ PauseSec")),
}};

// Like mill1 but through a SideBlock, adding SideMode and RemovalW for 14 rows; the RSRec, OSRec,
// PSRec and CSRec kinds use it.
template <class R>
constexpr std::array<RowDesc, 14> side1 = {{
    intRow<&R::mfg, &SideBlock::ToolNumber>(QT_TRANSLATE_NOOP("QObject", "ToolNumber")),
    intRow<&R::mfg, &SideBlock::SpindleRPM>(QT_TRANSLATE_NOOP("QObject", "SpindleRPM")),
    optionRow<&R::mfg, &SideBlock::SpindleDir>(QT_TRANSLATE_NOOP("QObject", "SpindleDir"),
                                               W::SpindleDir),
    realRow<&R::mfg, &SideBlock::UpZ>(QT_TRANSLATE_NOOP("QObject", "~H~ UpZ")),
    optionRow<&R::mfg, &SideBlock::CutDir>(QT_TRANSLATE_NOOP("QObject", "~C~ CutDir"), W::CutDir),
    optionRow<&R::mfg, &SideBlock::SideMode>(QT_TRANSLATE_NOOP("QObject", "~M~ SideMode"),
                                             W::SideMode),
    realRow<&R::mfg, &SideBlock::RemovalW>(QT_TRANSLATE_NOOP("QObject", "~R~ RemovalW")),
    intRow<&R::mfg, &SideBlock::StepWid>(QT_TRANSLATE_NOOP("QObject", "~K~ StepWid(%)")),
    realRow<&R::mfg, &SideBlock::StepDepth>(QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth")),
    realRow<&R::mfg, &SideBlock::FineWidth>(QT_TRANSLATE_NOOP("QObject", "~W~ FineWidth")),
    realRow<&R::mfg, &SideBlock::FineDepth>(QT_TRANSLATE_NOOP("QObject", "~D~ FineDepth")),
    realRow<&R::mfg, &SideBlock::Feedrate>(QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), E::Feed),
    realRow<&R::mfg, &SideBlock::ZDirFeed>(QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), E::Feed),
    realRow<&R::mfg, &SideBlock::FineFeed>(QT_TRANSLATE_NOOP("QObject", "~E~ FineFeed"), E::Feed),
}};

// CCRec's page 1 has a CompDir box and two feeds, and no step or finishing rows.
constexpr std::array<RowDesc, 7> cc1 = {{
    intRow<&CCRec::ToolNumber>(QT_TRANSLATE_NOOP("QObject", "ToolNumber")),
    intRow<&CCRec::SpindleRPM>(QT_TRANSLATE_NOOP("QObject", "SpindleRPM")),
    optionRow<&CCRec::SpindleDir>(QT_TRANSLATE_NOOP("QObject", "SpindleDir"), W::SpindleDir),
    realRow<&CCRec::UpZ>(QT_TRANSLATE_NOOP("QObject", "~H~ UpZ")),
    optionRow<&CCRec::CompDir>(QT_TRANSLATE_NOOP("QObject", "~C~ CompDir"), W::CompDir),
    realRow<&CCRec::Feedrate>(QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), E::Feed),
    realRow<&CCRec::ZDirFeed>(QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), E::Feed),
}};

// SCRec's page 1 has only the tool, spindle, UpZ and two feed rows.
constexpr std::array<RowDesc, 6> sc1 = {{
    intRow<&SCRec::ToolNumber>(QT_TRANSLATE_NOOP("QObject", "ToolNumber")),
    intRow<&SCRec::SpindleRPM>(QT_TRANSLATE_NOOP("QObject", "SpindleRPM")),
    optionRow<&SCRec::SpindleDir>(QT_TRANSLATE_NOOP("QObject", "SpindleDir"), W::SpindleDir),
    realRow<&SCRec::UpZ>(QT_TRANSLATE_NOOP("QObject", "~H~ UpZ")),
    realRow<&SCRec::Feedrate>(QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), E::Feed),
    realRow<&SCRec::ZDirFeed>(QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), E::Feed),
}};

// Keeps only a pointer into the array and its size, so every array passed in must have static
// storage, as each namespace-scope constant and template instance here has.
template <std::size_t N> constexpr PageTable tableOf(const std::array<RowDesc, N>& rows) {
    return PageTable{rows.data(), static_cast<int>(N)};
}

// Page 0 and page 1 of one kind, stored at those indices.
struct KindTables {
    PageTable page[2];
};

// Indexed by kind; entry 0 (the material) has its own page class.
const KindTables kTables[kKindCount] = {
    {},
    {{tableOf(fm0), tableOf(fm1)}},
    {{tableOf(rect0<RPRec>), tableOf(mill1<RPRec>)}},
    {{tableOf(round0<OPRec>), tableOf(mill1<OPRec>)}},
    {{tableOf(polygon0<PPRec>), tableOf(mill1<PPRec>)}},
    {{tableOf(contour0<CPRec>), tableOf(mill1<CPRec>)}},
    {{tableOf(rd0), tableOf(mill1<RDRec>)}},
    {{tableOf(od0), tableOf(mill1<ODRec>)}},
    {{tableOf(pd0), tableOf(mill1<PDRec>)}},
    {{tableOf(cd0), tableOf(mill1<CDRec>)}},
    {{tableOf(line0), tableOf(drill1<LDrRec>)}},
    {{tableOf(arc0), tableOf(drill1<ADrRec>)}},
    {{tableOf(matrix0), tableOf(drill1<MDrRec>)}},
    {{tableOf(circular0), tableOf(drill1<CDrRec>)}},
    {{tableOf(irregularDr0), tableOf(drill1<IDrRec>)}},
    {{tableOf(line0), tableOf(tap1<LDrRec>)}},
    {{tableOf(arc0), tableOf(tap1<ADrRec>)}},
    {{tableOf(matrix0), tableOf(tap1<MDrRec>)}},
    {{tableOf(circular0), tableOf(tap1<CDrRec>)}},
    {{tableOf(irregularTp0), tableOf(tap1<IDrRec>)}},
    {{tableOf(rect0<RSRec>), tableOf(side1<RSRec>)}},
    {{tableOf(round0<OSRec>), tableOf(side1<OSRec>)}},
    {{tableOf(polygon0<PSRec>), tableOf(side1<PSRec>)}},
    {{tableOf(contour0<CSRec>), tableOf(side1<CSRec>)}},
    {{tableOf(contour0<CCRec>), tableOf(cc1)}},
    {{tableOf(text0), tableOf(sc1)}},
};

} // namespace

// Indexes kTables by kind, so its entries must stay in kind order. A kind failing isMachiningKind
// or a page other than 0 or 1 returns the default table, rows nullptr and count 0, as
// pageTable(kind, 2) does.
PageTable pageTable(InsKind kind, int page) {
    if (!isMachiningKind(kind) || page < 0 || page > 1) return {};
    return kTables[kind].page[page];
}

// Relies on each page 1 list starting with the ToolNumber integer row, which holds for all seven:
// fm1, mill1, drill1, tap1, side1, cc1 and sc1.
const RowDesc* toolNumberRow(InsKind kind) {
    const PageTable t = pageTable(kind, 1);
    // An empty table yields nullptr; otherwise the pointer is into a static array and stays valid.
    return t.count > 0 ? &t.rows[0] : nullptr;
}

} // namespace pralvex
