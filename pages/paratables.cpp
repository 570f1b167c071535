#include "pages/paratables.h"

#include <QtGlobal>

#include <array>

#include "model/records.h"

namespace pralvex {

namespace {

#define PRALVEX_OFF(R, field) static_cast<std::uint16_t>(offsetof(R, field))

using E = RowEditor;
using W = RowWords;
using S = RowSide;

// ---- page 0 ----------------------------------------------------------------

template <class R>
constexpr std::array<RowDesc, 3> centreRows = {{
    {QT_TRANSLATE_NOOP("QObject", "~X~ CenterX"), PRALVEX_OFF(R, CenterX), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~Y~ CenterY"), PRALVEX_OFF(R, CenterY), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~Z~ StartZ"), PRALVEX_OFF(R, StartZ), E::SignedReal},
}};

template <class R, std::size_t N>
constexpr std::array<RowDesc, 3 + N> withCentre(const std::array<RowDesc, N>& rest) {
    std::array<RowDesc, 3 + N> all{};
    for (std::size_t i = 0; i < 3; ++i) all[i] = centreRows<R>[i];
    for (std::size_t i = 0; i < N; ++i) all[3 + i] = rest[i];
    return all;
}

constexpr auto fm0 = withCentre<FMRec>(std::array<RowDesc, 3>{{
    {QT_TRANSLATE_NOOP("QObject", "~W~ Width"), PRALVEX_OFF(FMRec, Width), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~L~ Length"), PRALVEX_OFF(FMRec, Length), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(FMRec, Depth), E::Real},
}});

template <class R>
constexpr auto rect0 = withCentre<R>(std::array<RowDesc, 6>{{
    {QT_TRANSLATE_NOOP("QObject", "~W~ Width"), PRALVEX_OFF(R, Width), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~L~ Length"), PRALVEX_OFF(R, Length), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(R, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~R~ Fillet"), PRALVEX_OFF(R, Fillet), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~C~ Chamfer"), PRALVEX_OFF(R, Chamfer), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(R, Rotate), E::SignedReal},
}});

template <class R>
constexpr auto round0 = withCentre<R>(std::array<RowDesc, 2>{{
    {QT_TRANSLATE_NOOP("QObject", "~R~ Radius"), PRALVEX_OFF(R, Radius), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(R, Depth), E::Real},
}});

template <class R>
constexpr auto polygon0 = withCentre<R>(std::array<RowDesc, 5>{{
    {QT_TRANSLATE_NOOP("QObject", "~N~ N-sided"), PRALVEX_OFF(R, NSided), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~C~ Circle"), PRALVEX_OFF(R, Circle), E::Option, W::Circle},
    {QT_TRANSLATE_NOOP("QObject", "~R~ Radius"), PRALVEX_OFF(R, Radius), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(R, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(R, Rotate), E::SignedReal},
}});

template <class R>
constexpr auto contour0 = withCentre<R>(std::array<RowDesc, 3>{{
    {QT_TRANSLATE_NOOP("QObject", "~C~ Contour"), 0, E::Button, W::None, S::List},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(R, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(R, Rotate), E::SignedReal},
}});

constexpr auto rd0 = withCentre<RDRec>(std::array<RowDesc, 8>{{
    {QT_TRANSLATE_NOOP("QObject", "~W~ InWidth"), PRALVEX_OFF(RDRec, InWidth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~L~ InLength"), PRALVEX_OFF(RDRec, InLength), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(RDRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~I~ OutWidth"), PRALVEX_OFF(RDRec, OutWidth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~J~ OutLength"), PRALVEX_OFF(RDRec, OutLength), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~R~ Fillet"), PRALVEX_OFF(RDRec, Fillet), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~C~ Chamfer"), PRALVEX_OFF(RDRec, Chamfer), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(RDRec, Rotate), E::SignedReal},
}});

constexpr auto od0 = withCentre<ODRec>(std::array<RowDesc, 3>{{
    {QT_TRANSLATE_NOOP("QObject", "~R~ InRadius"), PRALVEX_OFF(ODRec, InRadius), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(ODRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~O~ OutRadius"), PRALVEX_OFF(ODRec, OutRadius), E::Real},
}});

constexpr auto pd0 = withCentre<PDRec>(std::array<RowDesc, 7>{{
    {QT_TRANSLATE_NOOP("QObject", "~N~ N-sided"), PRALVEX_OFF(PDRec, NSided), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~C~ Circle"), PRALVEX_OFF(PDRec, Circle), E::Option, W::Circle},
    {QT_TRANSLATE_NOOP("QObject", "~R~ Radius"), PRALVEX_OFF(PDRec, Radius), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~I~ OutWidth"), PRALVEX_OFF(PDRec, OutWidth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~J~ OutLength"), PRALVEX_OFF(PDRec, OutLength), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(PDRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(PDRec, Rotate), E::SignedReal},
}});

constexpr auto cd0 = withCentre<CDRec>(std::array<RowDesc, 4>{{
    {QT_TRANSLATE_NOOP("QObject", "~O~ OutContour"), 0, E::Button, W::None, S::Outer},
    {QT_TRANSLATE_NOOP("QObject", "~I~ InContour"), 0, E::Button, W::None, S::Inner},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(CDRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(CDRec, Rotate), E::SignedReal},
}});

constexpr std::array<RowDesc, 7> line0 = {{
    {QT_TRANSLATE_NOOP("QObject", "~X~ OriginX"), PRALVEX_OFF(LDrRec, OriginX), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~Y~ OriginY"), PRALVEX_OFF(LDrRec, OriginY), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~Z~ StartZ"), PRALVEX_OFF(LDrRec, StartZ), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(LDrRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~I~ DeltaX"), PRALVEX_OFF(LDrRec, DeltaX), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~J~ DeltaY"), PRALVEX_OFF(LDrRec, DeltaY), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~N~ Count"), PRALVEX_OFF(LDrRec, Count), E::Int},
}};

constexpr auto arc0 = withCentre<ADrRec>(std::array<RowDesc, 5>{{
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(ADrRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~R~ Radius"), PRALVEX_OFF(ADrRec, Radius), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~S~ StartAng"), PRALVEX_OFF(ADrRec, StartAng), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~D~ DeltaAng"), PRALVEX_OFF(ADrRec, DeltaAng), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~N~ Count"), PRALVEX_OFF(ADrRec, Count), E::Int},
}});

constexpr std::array<RowDesc, 9> matrix0 = {{
    {QT_TRANSLATE_NOOP("QObject", "~X~ OriginX"), PRALVEX_OFF(MDrRec, OriginX), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~Y~ OriginY"), PRALVEX_OFF(MDrRec, OriginY), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~Z~ StartZ"), PRALVEX_OFF(MDrRec, StartZ), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(MDrRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~I~ DeltaX"), PRALVEX_OFF(MDrRec, DeltaX), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~J~ DeltaY"), PRALVEX_OFF(MDrRec, DeltaY), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~M~ CountX"), PRALVEX_OFF(MDrRec, CountX), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~N~ CountY"), PRALVEX_OFF(MDrRec, CountY), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(MDrRec, Rotate), E::SignedReal},
}};

constexpr auto circular0 = withCentre<CDrRec>(std::array<RowDesc, 6>{{
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(CDrRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~R~ StartR"), PRALVEX_OFF(CDrRec, StartR), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~I~ DeltaR"), PRALVEX_OFF(CDrRec, DeltaR), E::SignedReal},
    {QT_TRANSLATE_NOOP("QObject", "~N~ Count"), PRALVEX_OFF(CDrRec, Count), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~N~ N-parts"), PRALVEX_OFF(CDrRec, NParts), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(CDrRec, Rotate), E::SignedReal},
}});

// The two irregular kinds differ only in the point label: the drilling one
// ends in a blank, the tapping one does not.
constexpr auto irregularDr0 = withCentre<IDrRec>(std::array<RowDesc, 3>{{
    {QT_TRANSLATE_NOOP("QObject", "~P~ Point "), 0, E::Button, W::None, S::List},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(IDrRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(IDrRec, Rotate), E::SignedReal},
}});
constexpr auto irregularTp0 = withCentre<IDrRec>(std::array<RowDesc, 3>{{
    {QT_TRANSLATE_NOOP("QObject", "~P~ Point"), 0, E::Button, W::None, S::List},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(IDrRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(IDrRec, Rotate), E::SignedReal},
}});

constexpr auto text0 = withCentre<SCRec>(std::array<RowDesc, 5>{{
    {QT_TRANSLATE_NOOP("QObject", "~S~ String"), 0, E::Button, W::None, S::Text},
    {QT_TRANSLATE_NOOP("QObject", "~H~ FntHeight"), PRALVEX_OFF(SCRec, FntHeight), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ Depth"), PRALVEX_OFF(SCRec, Depth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~L~ Alignment"), PRALVEX_OFF(SCRec, Alignment), E::Option, W::Alignment},
    {QT_TRANSLATE_NOOP("QObject", "~A~ Rotate"), PRALVEX_OFF(SCRec, Rotate), E::SignedReal},
}});

// ---- page 1 ----------------------------------------------------------------

constexpr std::array<RowDesc, 11> fm1 = {{
    {QT_TRANSLATE_NOOP("QObject", "ToolNumber"), PRALVEX_OFF(FMRec, ToolNumber), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleRPM"), PRALVEX_OFF(FMRec, SpindleRPM), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleDir"), PRALVEX_OFF(FMRec, SpindleDir), E::Option, W::SpindleDir},
    {QT_TRANSLATE_NOOP("QObject", "~H~ UpZ"), PRALVEX_OFF(FMRec, UpZ), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~M~ FaceMode"), PRALVEX_OFF(FMRec, FaceMode), E::Option, W::FaceMode},
    {QT_TRANSLATE_NOOP("QObject", "~K~ StepWid(%)"), PRALVEX_OFF(FMRec, StepWid), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth"), PRALVEX_OFF(FMRec, StepDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ FineDepth"), PRALVEX_OFF(FMRec, FineDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), PRALVEX_OFF(FMRec, Feedrate), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), PRALVEX_OFF(FMRec, ZDirFeed), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~E~ FineFeed"), PRALVEX_OFF(FMRec, FineFeed), E::Feed},
}};

template <class R>
constexpr std::array<RowDesc, 12> mill1 = {{
    {QT_TRANSLATE_NOOP("QObject", "ToolNumber"), PRALVEX_OFF(R, mfg.ToolNumber), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleRPM"), PRALVEX_OFF(R, mfg.SpindleRPM), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleDir"), PRALVEX_OFF(R, mfg.SpindleDir), E::Option, W::SpindleDir},
    {QT_TRANSLATE_NOOP("QObject", "~H~ UpZ"), PRALVEX_OFF(R, mfg.UpZ), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~C~ CutDir"), PRALVEX_OFF(R, mfg.CutDir), E::Option, W::CutDir},
    {QT_TRANSLATE_NOOP("QObject", "~K~ StepWid(%)"), PRALVEX_OFF(R, mfg.StepWid), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth"), PRALVEX_OFF(R, mfg.StepDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~W~ FineWidth"), PRALVEX_OFF(R, mfg.FineWidth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ FineDepth"), PRALVEX_OFF(R, mfg.FineDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), PRALVEX_OFF(R, mfg.Feedrate), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), PRALVEX_OFF(R, mfg.ZDirFeed), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~E~ FineFeed"), PRALVEX_OFF(R, mfg.FineFeed), E::Feed},
}};

template <class R>
constexpr std::array<RowDesc, 8> drill1 = {{
    {QT_TRANSLATE_NOOP("QObject", "ToolNumber"), PRALVEX_OFF(R, ToolNumber), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleRPM"), PRALVEX_OFF(R, SpindleRPM), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleDir"), PRALVEX_OFF(R, SpindleDir), E::Option, W::SpindleDir},
    {QT_TRANSLATE_NOOP("QObject", "~H~ UpZ"), PRALVEX_OFF(R, UpZ), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~M~ HoleMode"), PRALVEX_OFF(R, HoleMode), E::Option, W::DrillMode},
    {QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth"), PRALVEX_OFF(R, StepDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~N~ PauseSec"), PRALVEX_OFF(R, PauseSec), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), PRALVEX_OFF(R, ZDirFeed), E::Feed},
}};

// Tapping feeds by the pitch and the spindle turns one way per mode, so the
// page has neither a spindle direction nor a plunge feed row.
template <class R>
constexpr std::array<RowDesc, 7> tap1 = {{
    {QT_TRANSLATE_NOOP("QObject", "ToolNumber"), PRALVEX_OFF(R, ToolNumber), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleRPM"), PRALVEX_OFF(R, SpindleRPM), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~H~ UpZ"), PRALVEX_OFF(R, UpZ), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~M~ HoleMode"), PRALVEX_OFF(R, HoleMode), E::Option, W::TapMode},
    {QT_TRANSLATE_NOOP("QObject", "~P~ Pitch"), PRALVEX_OFF(R, Pitch), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth"), PRALVEX_OFF(R, StepDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~N~ PauseSec"), PRALVEX_OFF(R, PauseSec), E::Int},
}};

template <class R>
constexpr std::array<RowDesc, 14> side1 = {{
    {QT_TRANSLATE_NOOP("QObject", "ToolNumber"), PRALVEX_OFF(R, mfg.ToolNumber), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleRPM"), PRALVEX_OFF(R, mfg.SpindleRPM), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleDir"), PRALVEX_OFF(R, mfg.SpindleDir), E::Option, W::SpindleDir},
    {QT_TRANSLATE_NOOP("QObject", "~H~ UpZ"), PRALVEX_OFF(R, mfg.UpZ), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~C~ CutDir"), PRALVEX_OFF(R, mfg.CutDir), E::Option, W::CutDir},
    {QT_TRANSLATE_NOOP("QObject", "~M~ SideMode"), PRALVEX_OFF(R, mfg.SideMode), E::Option, W::SideMode},
    {QT_TRANSLATE_NOOP("QObject", "~R~ RemovalW"), PRALVEX_OFF(R, mfg.RemovalW), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~K~ StepWid(%)"), PRALVEX_OFF(R, mfg.StepWid), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "~Q~ StepDepth"), PRALVEX_OFF(R, mfg.StepDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~W~ FineWidth"), PRALVEX_OFF(R, mfg.FineWidth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~D~ FineDepth"), PRALVEX_OFF(R, mfg.FineDepth), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), PRALVEX_OFF(R, mfg.Feedrate), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), PRALVEX_OFF(R, mfg.ZDirFeed), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~E~ FineFeed"), PRALVEX_OFF(R, mfg.FineFeed), E::Feed},
}};

constexpr std::array<RowDesc, 7> cc1 = {{
    {QT_TRANSLATE_NOOP("QObject", "ToolNumber"), PRALVEX_OFF(CCRec, ToolNumber), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleRPM"), PRALVEX_OFF(CCRec, SpindleRPM), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleDir"), PRALVEX_OFF(CCRec, SpindleDir), E::Option, W::SpindleDir},
    {QT_TRANSLATE_NOOP("QObject", "~H~ UpZ"), PRALVEX_OFF(CCRec, UpZ), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~C~ CompDir"), PRALVEX_OFF(CCRec, CompDir), E::Option, W::CompDir},
    {QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), PRALVEX_OFF(CCRec, Feedrate), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), PRALVEX_OFF(CCRec, ZDirFeed), E::Feed},
}};

constexpr std::array<RowDesc, 6> sc1 = {{
    {QT_TRANSLATE_NOOP("QObject", "ToolNumber"), PRALVEX_OFF(SCRec, ToolNumber), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleRPM"), PRALVEX_OFF(SCRec, SpindleRPM), E::Int},
    {QT_TRANSLATE_NOOP("QObject", "SpindleDir"), PRALVEX_OFF(SCRec, SpindleDir), E::Option, W::SpindleDir},
    {QT_TRANSLATE_NOOP("QObject", "~H~ UpZ"), PRALVEX_OFF(SCRec, UpZ), E::Real},
    {QT_TRANSLATE_NOOP("QObject", "~F~ Feedrate"), PRALVEX_OFF(SCRec, Feedrate), E::Feed},
    {QT_TRANSLATE_NOOP("QObject", "~S~ ZDirFeed"), PRALVEX_OFF(SCRec, ZDirFeed), E::Feed},
}};

#undef PRALVEX_OFF

template <std::size_t N>
constexpr PageTable tableOf(const std::array<RowDesc, N>& rows) {
    return PageTable{rows.data(), static_cast<int>(N)};
}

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

}  // namespace

PageTable pageTable(InsKind kind, int page) {
    if (!isMachiningKind(kind) || page < 0 || page > 1) return {};
    return kTables[kind].page[page];
}

std::uint16_t toolNumberOffset(InsKind kind) {
    const PageTable t = pageTable(kind, 1);
    return t.count > 0 ? t.rows[0].offset : 0;
}

}  // namespace pralvex
