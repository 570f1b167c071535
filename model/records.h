/*
 * Fixes the byte layout of each kind's parameter record and checks it at compile time. Every
 * struct's size and member offsets are asserted, so a change to field order, type or padding fails
 * the build instead of shifting the bytes kept in the workspace block and state file. Pockets and
 * islands end with a MillBlock and the side kinds with a SideBlock. Each tapping kind reuses the
 * record of the drilling kind with the same pattern. RecordOf maps a kind value to its record type
 * for code that is generic over kinds.
 */
#pragma once
// Parameter records of every kind. Each record is stored byte for byte in the
// workspace block and so in the state file: the layout below is a file
// format. Gap members keep every double on an 8-byte boundary; they are never
// read and carry whatever the block holds.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "model/kinds.h"

namespace pralvex {

// Records are copied as raw bytes, so a host with another byte order would read the stored numbers
// wrongly; such hosts do not build.
static_assert(std::endian::native == std::endian::little,
              "records are stored little-endian byte for byte");
// Every offset asserted below assumes these sizes: for example, FMRec's ToolNumber at 48 sits just
// after six doubles.
static_assert(sizeof(double) == 8 && sizeof(std::int32_t) == 4);

using i32 = std::int32_t;
using f64 = double;

// Material record, kind 0: Shape is one byte plus seven gap bytes, so Width starts at 8, and eight
// doubles follow for 8 + 64 = 72 bytes.
struct MtrlRec {
    std::uint8_t Shape; // 0 Cylinder, 1 Cuboid
    // The padding is a named member rather than left to the compiler, so the whole-record copy
    // carries these bytes and the size check counts them.
    std::uint8_t gap1[7];
    f64 Width, Length, Height, Radius;
    f64 OffsetX, OffsetY, OffsetZ;
    f64 ProbeR; // kept and exchanged with projects, never used
};

// Each i32 that would leave the next double at an offset of 4 mod 8 gets a gap partner: SpindleDir
// at 56 plus gap60 puts UpZ at 64.
struct FMRec { // Face Milling
    f64 CenterX, CenterY, StartZ;
    f64 Width, Length, Depth;
    // SpindleDir takes the SpindleDir values, 0 CW and 1 CCW, as spindleDirNames lists them.
    i32 ToolNumber, SpindleRPM, SpindleDir, gap60;
    f64 UpZ;
    // FaceMode takes the FaceMode codes 0..3, in the order of faceModeNames.
    i32 FaceMode, gap76;
    f64 StepDepth;
    i32 StepWid, gap92;
    f64 FineDepth, Feedrate, ZDirFeed, FineFeed;
};

// Manufacturing block shared by pockets and islands.
struct MillBlock {
    // Four i32 fill 16 bytes, then UpZ at 16, CutDir with its gap at 24, StepDepth at 32, StepWid
    // with its gap at 40, and five doubles from 48, for 88 bytes in all.
    i32 ToolNumber, SpindleRPM, SpindleDir, gap12;
    f64 UpZ;
    i32 CutDir, gap28;
    f64 StepDepth;
    i32 StepWid, gap44;
    f64 FineWidth, FineDepth, Feedrate, ZDirFeed, FineFeed;
};

// Manufacturing block of the side kinds: the wall is cut RemovalW wide.
struct SideBlock {
    i32 ToolNumber, SpindleRPM, SpindleDir, gap12;
    f64 UpZ;
    // SideMode fills the slot that gap28 takes in MillBlock, and RemovalW is added after it, so
    // every later field sits 8 bytes further on: StepDepth is at 40 here against 32 there, and the
    // block is 96 bytes.
    i32 CutDir, SideMode;
    f64 RemovalW;
    f64 StepDepth;
    i32 StepWid, gap52;
    f64 FineWidth, FineDepth, Feedrate, ZDirFeed, FineFeed;
};

// Nine doubles fill 72 bytes, so mfg starts at 72 and the record is 72 + 88 = 160 bytes.
struct RPRec { // Rect Pocket
    f64 CenterX, CenterY, StartZ, Width, Length, Depth, Fillet, Chamfer, Rotate;
    MillBlock mfg;
};
struct OPRec { // Round Pocket
    f64 CenterX, CenterY, StartZ, Radius, Depth;
    MillBlock mfg;
};
struct PPRec { // Polygon Pocket
    f64 CenterX, CenterY, StartZ;
    // NSided and Circle share one 8-byte slot at 24, so Radius stays at 32; Circle takes
    // PolyCircle values, 0 In and 1 Circum.
    i32 NSided, Circle;
    f64 Radius, Depth, Rotate;
    MillBlock mfg;
};
// There are no point fields here: a contour's points are a list held beside the workspace
// (hasPointList), so the record is 40 bytes of placement, depth and rotation plus the 88-byte
// block.
struct CPRec { // Contour Pocket
    f64 CenterX, CenterY, StartZ, Depth, Rotate;
    MillBlock mfg;
};
// Eleven doubles make 88 bytes before mfg, for 176 in all.
struct RDRec { // Rect Island
    f64 CenterX, CenterY, StartZ, InWidth, InLength, Depth, OutWidth, OutLength;
    f64 Fillet, Chamfer, Rotate;
    MillBlock mfg;
};
struct ODRec { // Round Island
    f64 CenterX, CenterY, StartZ, InRadius, Depth, OutRadius;
    MillBlock mfg;
};
struct PDRec { // Polygon Island
    f64 CenterX, CenterY, StartZ;
    i32 NSided, Circle;
    f64 Radius, OutWidth, OutLength, Depth, Rotate;
    MillBlock mfg;
};
struct CDRec { // Contour Island
    f64 CenterX, CenterY, StartZ, Depth, Rotate;
    MillBlock mfg;
};
// These are the same geometry heads as the pocket kinds, but the trailing SideBlock is 8 bytes
// longer, so each side record is 8 bytes larger than its pocket: 168, 136, 152 and 136.
struct RSRec { // Rect Side
    f64 CenterX, CenterY, StartZ, Width, Length, Depth, Fillet, Chamfer, Rotate;
    SideBlock mfg;
};
struct OSRec { // Round Side
    f64 CenterX, CenterY, StartZ, Radius, Depth;
    SideBlock mfg;
};
struct PSRec { // Polygon Side
    f64 CenterX, CenterY, StartZ;
    i32 NSided, Circle;
    f64 Radius, Depth, Rotate;
    SideBlock mfg;
};
struct CSRec { // Contour Side
    f64 CenterX, CenterY, StartZ, Depth, Rotate;
    SideBlock mfg;
};

struct CCRec { // Contour Engraving
    f64 CenterX, CenterY, StartZ, Depth, Rotate;
    // Engraving has no step or fine-cut fields, so its tool fields are written inline instead of
    // in a shared block: ToolNumber at 40, and gap52 puts UpZ at 56.
    i32 ToolNumber, SpindleRPM, SpindleDir, gap52;
    f64 UpZ;
    // CompDir takes the CompDir values 0 None, 1 Left and 2 Right.
    i32 CompDir, gap68;
    f64 Feedrate, ZDirFeed;
};
struct SCRec { // Text Engraving
    f64 CenterX, CenterY, StartZ, FntHeight, Depth;
    // Alignment takes the Alignment values 0..3 in alignmentNames order, and gap44 keeps Rotate on
    // the boundary at 48.
    i32 Alignment, gap44;
    f64 Rotate;
    i32 ToolNumber, SpindleRPM, SpindleDir, gap68;
    f64 UpZ, Feedrate, ZDirFeed;
};

// Hole records: each drilling kind shares its layout with the tapping kind of
// the same pattern. Drilling never uses Pitch; tapping never uses ZDirFeed.
struct LDrRec { // Line Drilling / Line Tapping
    f64 OriginX, OriginY, StartZ, Depth, DeltaX, DeltaY;
    // Count and the three tool i32 make four i32, filling 48..63, so UpZ lands at 64 with no gap.
    i32 Count;
    i32 ToolNumber, SpindleRPM, SpindleDir;
    f64 UpZ;
    // HoleMode holds a HoleMode value: 0..2 for drilling and 3..6 for tapping; isPeckMode is true
    // for 1, 2, 5 and 6.
    i32 HoleMode, gap76;
    f64 Pitch, StepDepth;
    i32 PauseSec, gap100;
    f64 ZDirFeed;
};
struct ADrRec { // Arc Drilling / Arc Tapping
    // With seven doubles, Count moves to 56, and the same four i32 end at 72, where UpZ starts.
    f64 CenterX, CenterY, StartZ, Depth, Radius, StartAng, DeltaAng;
    i32 Count;
    i32 ToolNumber, SpindleRPM, SpindleDir;
    f64 UpZ;
    i32 HoleMode, gap84;
    f64 Pitch, StepDepth;
    i32 PauseSec, gap108;
    f64 ZDirFeed;
};
struct MDrRec { // Matrix Drilling / Matrix Tapping
    f64 OriginX, OriginY, StartZ, Depth, DeltaX, DeltaY;
    // CountX and CountY share one slot at 48; the three tool i32 are odd in number and need gap76
    // before UpZ at 80.
    i32 CountX, CountY;
    f64 Rotate;
    i32 ToolNumber, SpindleRPM, SpindleDir, gap76;
    f64 UpZ;
    i32 HoleMode, gap92;
    f64 Pitch, StepDepth;
    i32 PauseSec, gap116;
    f64 ZDirFeed;
};
// The offsets match MDrRec field for field from 48 on, and both records are 128 bytes.
struct CDrRec { // Circular Drilling / Circular Tapping
    f64 CenterX, CenterY, StartZ, Depth, StartR, DeltaR;
    i32 Count, NParts;
    f64 Rotate;
    i32 ToolNumber, SpindleRPM, SpindleDir, gap76;
    f64 UpZ;
    i32 HoleMode, gap92;
    f64 Pitch, StepDepth;
    i32 PauseSec, gap116;
    f64 ZDirFeed;
};
// With no count fields, the tool i32 start right after Rotate at 40, and the record is 104 bytes.
struct IDrRec { // Irregular Drilling / Irregular Tapping
    f64 CenterX, CenterY, StartZ, Depth, Rotate;
    i32 ToolNumber, SpindleRPM, SpindleDir, gap52;
    f64 UpZ;
    i32 HoleMode, gap68;
    f64 Pitch, StepDepth;
    i32 PauseSec, gap92;
    f64 ZDirFeed;
};
using LTpRec = LDrRec;
using ATpRec = ADrRec;
using MTpRec = MDrRec;
using CTpRec = CDrRec;
using ITpRec = IDrRec;

// ---- layout guards -------------------------------------------------------
#define PRALVEX_AT(T, f, off) static_assert(offsetof(T, f) == (off), #T "::" #f " moved")
// The size is asserted as well as the offsets, so a record that only grows at its end still fails,
// since its length is part of the file format; offsetof and the byte copy also need the trivially
// copyable, standard-layout check.
#define PRALVEX_SIZE(T, n)                                                                         \
    static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>);                \
    static_assert(sizeof(T) == (n), #T " size changed")

PRALVEX_SIZE(MtrlRec, 72);
PRALVEX_AT(MtrlRec, Shape, 0);
PRALVEX_AT(MtrlRec, Width, 8);
PRALVEX_AT(MtrlRec, Length, 16);
PRALVEX_AT(MtrlRec, Height, 24);
PRALVEX_AT(MtrlRec, Radius, 32);
PRALVEX_AT(MtrlRec, OffsetX, 40);
PRALVEX_AT(MtrlRec, OffsetY, 48);
PRALVEX_AT(MtrlRec, OffsetZ, 56);
PRALVEX_AT(MtrlRec, ProbeR, 64);

PRALVEX_SIZE(FMRec, 128);
PRALVEX_AT(FMRec, CenterX, 0);
PRALVEX_AT(FMRec, CenterY, 8);
PRALVEX_AT(FMRec, StartZ, 16);
PRALVEX_AT(FMRec, Width, 24);
PRALVEX_AT(FMRec, Length, 32);
PRALVEX_AT(FMRec, Depth, 40);
PRALVEX_AT(FMRec, ToolNumber, 48);
PRALVEX_AT(FMRec, SpindleRPM, 52);
PRALVEX_AT(FMRec, SpindleDir, 56);
PRALVEX_AT(FMRec, UpZ, 64);
PRALVEX_AT(FMRec, FaceMode, 72);
PRALVEX_AT(FMRec, StepDepth, 80);
PRALVEX_AT(FMRec, StepWid, 88);
PRALVEX_AT(FMRec, FineDepth, 96);
PRALVEX_AT(FMRec, Feedrate, 104);
PRALVEX_AT(FMRec, ZDirFeed, 112);
PRALVEX_AT(FMRec, FineFeed, 120);

// The shared blocks are checked once here; each record then only needs its mfg offset asserted to
// place the whole block.
PRALVEX_SIZE(MillBlock, 88);
PRALVEX_AT(MillBlock, ToolNumber, 0);
PRALVEX_AT(MillBlock, SpindleRPM, 4);
PRALVEX_AT(MillBlock, SpindleDir, 8);
PRALVEX_AT(MillBlock, UpZ, 16);
PRALVEX_AT(MillBlock, CutDir, 24);
PRALVEX_AT(MillBlock, StepDepth, 32);
PRALVEX_AT(MillBlock, StepWid, 40);
PRALVEX_AT(MillBlock, FineWidth, 48);
PRALVEX_AT(MillBlock, FineDepth, 56);
PRALVEX_AT(MillBlock, Feedrate, 64);
PRALVEX_AT(MillBlock, ZDirFeed, 72);
PRALVEX_AT(MillBlock, FineFeed, 80);

PRALVEX_SIZE(SideBlock, 96);
PRALVEX_AT(SideBlock, ToolNumber, 0);
PRALVEX_AT(SideBlock, SpindleRPM, 4);
PRALVEX_AT(SideBlock, SpindleDir, 8);
PRALVEX_AT(SideBlock, UpZ, 16);
PRALVEX_AT(SideBlock, CutDir, 24);
PRALVEX_AT(SideBlock, SideMode, 28);
PRALVEX_AT(SideBlock, RemovalW, 32);
PRALVEX_AT(SideBlock, StepDepth, 40);
PRALVEX_AT(SideBlock, StepWid, 48);
PRALVEX_AT(SideBlock, FineWidth, 56);
PRALVEX_AT(SideBlock, FineDepth, 64);
PRALVEX_AT(SideBlock, Feedrate, 72);
PRALVEX_AT(SideBlock, ZDirFeed, 80);
PRALVEX_AT(SideBlock, FineFeed, 88);

// CenterX, CenterY and StartZ are not listed for pocket, island and side records, because Width
// (or Radius, NSided, Depth) at 24 already pins three 8-byte doubles before it with no room for
// padding.
PRALVEX_SIZE(RPRec, 160);
PRALVEX_AT(RPRec, Width, 24);
PRALVEX_AT(RPRec, Length, 32);
PRALVEX_AT(RPRec, Depth, 40);
PRALVEX_AT(RPRec, Fillet, 48);
PRALVEX_AT(RPRec, Chamfer, 56);
PRALVEX_AT(RPRec, Rotate, 64);
PRALVEX_AT(RPRec, mfg, 72);
PRALVEX_SIZE(OPRec, 128);
PRALVEX_AT(OPRec, Radius, 24);
PRALVEX_AT(OPRec, Depth, 32);
PRALVEX_AT(OPRec, mfg, 40);
PRALVEX_SIZE(PPRec, 144);
PRALVEX_AT(PPRec, NSided, 24);
PRALVEX_AT(PPRec, Circle, 28);
PRALVEX_AT(PPRec, Radius, 32);
PRALVEX_AT(PPRec, Depth, 40);
PRALVEX_AT(PPRec, Rotate, 48);
PRALVEX_AT(PPRec, mfg, 56);
PRALVEX_SIZE(CPRec, 128);
PRALVEX_AT(CPRec, Depth, 24);
PRALVEX_AT(CPRec, Rotate, 32);
PRALVEX_AT(CPRec, mfg, 40);
PRALVEX_SIZE(RDRec, 176);
PRALVEX_AT(RDRec, InWidth, 24);
PRALVEX_AT(RDRec, InLength, 32);
PRALVEX_AT(RDRec, Depth, 40);
PRALVEX_AT(RDRec, OutWidth, 48);
PRALVEX_AT(RDRec, OutLength, 56);
PRALVEX_AT(RDRec, Fillet, 64);
PRALVEX_AT(RDRec, Chamfer, 72);
PRALVEX_AT(RDRec, Rotate, 80);
PRALVEX_AT(RDRec, mfg, 88);
PRALVEX_SIZE(ODRec, 136);
PRALVEX_AT(ODRec, InRadius, 24);
PRALVEX_AT(ODRec, Depth, 32);
PRALVEX_AT(ODRec, OutRadius, 40);
PRALVEX_AT(ODRec, mfg, 48);
PRALVEX_SIZE(PDRec, 160);
PRALVEX_AT(PDRec, NSided, 24);
PRALVEX_AT(PDRec, Circle, 28);
PRALVEX_AT(PDRec, Radius, 32);
PRALVEX_AT(PDRec, OutWidth, 40);
PRALVEX_AT(PDRec, OutLength, 48);
PRALVEX_AT(PDRec, Depth, 56);
PRALVEX_AT(PDRec, Rotate, 64);
PRALVEX_AT(PDRec, mfg, 72);
PRALVEX_SIZE(CDRec, 128);
PRALVEX_AT(CDRec, Depth, 24);
PRALVEX_AT(CDRec, Rotate, 32);
PRALVEX_AT(CDRec, mfg, 40);
PRALVEX_SIZE(RSRec, 168);
PRALVEX_AT(RSRec, Width, 24);
PRALVEX_AT(RSRec, Length, 32);
PRALVEX_AT(RSRec, Depth, 40);
PRALVEX_AT(RSRec, Fillet, 48);
PRALVEX_AT(RSRec, Chamfer, 56);
PRALVEX_AT(RSRec, Rotate, 64);
PRALVEX_AT(RSRec, mfg, 72);
PRALVEX_SIZE(OSRec, 136);
PRALVEX_AT(OSRec, Radius, 24);
PRALVEX_AT(OSRec, Depth, 32);
PRALVEX_AT(OSRec, mfg, 40);
PRALVEX_SIZE(PSRec, 152);
PRALVEX_AT(PSRec, NSided, 24);
PRALVEX_AT(PSRec, Circle, 28);
PRALVEX_AT(PSRec, Radius, 32);
PRALVEX_AT(PSRec, Depth, 40);
PRALVEX_AT(PSRec, Rotate, 48);
PRALVEX_AT(PSRec, mfg, 56);
PRALVEX_SIZE(CSRec, 136);
PRALVEX_AT(CSRec, Depth, 24);
PRALVEX_AT(CSRec, Rotate, 32);
PRALVEX_AT(CSRec, mfg, 40);

// The engraving records list every field, since they have no shared block whose own checks would
// cover part of them.
PRALVEX_SIZE(CCRec, 88);
PRALVEX_AT(CCRec, CenterX, 0);
PRALVEX_AT(CCRec, CenterY, 8);
PRALVEX_AT(CCRec, StartZ, 16);
PRALVEX_AT(CCRec, Depth, 24);
PRALVEX_AT(CCRec, Rotate, 32);
PRALVEX_AT(CCRec, ToolNumber, 40);
PRALVEX_AT(CCRec, SpindleRPM, 44);
PRALVEX_AT(CCRec, SpindleDir, 48);
PRALVEX_AT(CCRec, UpZ, 56);
PRALVEX_AT(CCRec, CompDir, 64);
PRALVEX_AT(CCRec, Feedrate, 72);
PRALVEX_AT(CCRec, ZDirFeed, 80);
PRALVEX_SIZE(SCRec, 96);
PRALVEX_AT(SCRec, CenterX, 0);
PRALVEX_AT(SCRec, CenterY, 8);
PRALVEX_AT(SCRec, StartZ, 16);
PRALVEX_AT(SCRec, FntHeight, 24);
PRALVEX_AT(SCRec, Depth, 32);
PRALVEX_AT(SCRec, Alignment, 40);
PRALVEX_AT(SCRec, Rotate, 48);
PRALVEX_AT(SCRec, ToolNumber, 56);
PRALVEX_AT(SCRec, SpindleRPM, 60);
PRALVEX_AT(SCRec, SpindleDir, 64);
PRALVEX_AT(SCRec, UpZ, 72);
PRALVEX_AT(SCRec, Feedrate, 80);
PRALVEX_AT(SCRec, ZDirFeed, 88);

// Checks the tool and hole fields common to every hole record in one call; the arguments are their
// offsets in declaration order.
#define PRALVEX_HOLE_BLOCK(T, tool, rpm, dir, upz, mode, pitch, step, pause, feed)                 \
    PRALVEX_AT(T, ToolNumber, tool);                                                               \
    PRALVEX_AT(T, SpindleRPM, rpm);                                                                \
    PRALVEX_AT(T, SpindleDir, dir);                                                                \
    PRALVEX_AT(T, UpZ, upz);                                                                       \
    PRALVEX_AT(T, HoleMode, mode);                                                                 \
    PRALVEX_AT(T, Pitch, pitch);                                                                   \
    PRALVEX_AT(T, StepDepth, step);                                                                \
    PRALVEX_AT(T, PauseSec, pause);                                                                \
    PRALVEX_AT(T, ZDirFeed, feed)

PRALVEX_SIZE(LDrRec, 112);
PRALVEX_AT(LDrRec, OriginX, 0);
PRALVEX_AT(LDrRec, OriginY, 8);
PRALVEX_AT(LDrRec, StartZ, 16);
PRALVEX_AT(LDrRec, Depth, 24);
PRALVEX_AT(LDrRec, DeltaX, 32);
PRALVEX_AT(LDrRec, DeltaY, 40);
PRALVEX_AT(LDrRec, Count, 48);
// For LDrRec: ToolNumber 52, SpindleRPM 56, SpindleDir 60, UpZ 64, HoleMode 72, Pitch 80,
// StepDepth 88, PauseSec 96 and ZDirFeed 104, ending at 112.
PRALVEX_HOLE_BLOCK(LDrRec, 52, 56, 60, 64, 72, 80, 88, 96, 104);
PRALVEX_SIZE(ADrRec, 120);
PRALVEX_AT(ADrRec, CenterX, 0);
PRALVEX_AT(ADrRec, CenterY, 8);
PRALVEX_AT(ADrRec, StartZ, 16);
PRALVEX_AT(ADrRec, Depth, 24);
PRALVEX_AT(ADrRec, Radius, 32);
PRALVEX_AT(ADrRec, StartAng, 40);
PRALVEX_AT(ADrRec, DeltaAng, 48);
PRALVEX_AT(ADrRec, Count, 56);
PRALVEX_HOLE_BLOCK(ADrRec, 60, 64, 68, 72, 80, 88, 96, 104, 112);
PRALVEX_SIZE(MDrRec, 128);
PRALVEX_AT(MDrRec, OriginX, 0);
PRALVEX_AT(MDrRec, OriginY, 8);
PRALVEX_AT(MDrRec, StartZ, 16);
PRALVEX_AT(MDrRec, Depth, 24);
PRALVEX_AT(MDrRec, DeltaX, 32);
PRALVEX_AT(MDrRec, DeltaY, 40);
PRALVEX_AT(MDrRec, CountX, 48);
PRALVEX_AT(MDrRec, CountY, 52);
PRALVEX_AT(MDrRec, Rotate, 56);
// MDrRec and CDrRec pass the same nine offsets, which is what lets hole code read their tool
// fields at one position.
PRALVEX_HOLE_BLOCK(MDrRec, 64, 68, 72, 80, 88, 96, 104, 112, 120);
PRALVEX_SIZE(CDrRec, 128);
PRALVEX_AT(CDrRec, CenterX, 0);
PRALVEX_AT(CDrRec, CenterY, 8);
PRALVEX_AT(CDrRec, StartZ, 16);
PRALVEX_AT(CDrRec, Depth, 24);
PRALVEX_AT(CDrRec, StartR, 32);
PRALVEX_AT(CDrRec, DeltaR, 40);
PRALVEX_AT(CDrRec, Count, 48);
PRALVEX_AT(CDrRec, NParts, 52);
PRALVEX_AT(CDrRec, Rotate, 56);
PRALVEX_HOLE_BLOCK(CDrRec, 64, 68, 72, 80, 88, 96, 104, 112, 120);
PRALVEX_SIZE(IDrRec, 104);
PRALVEX_AT(IDrRec, CenterX, 0);
PRALVEX_AT(IDrRec, CenterY, 8);
PRALVEX_AT(IDrRec, StartZ, 16);
PRALVEX_AT(IDrRec, Depth, 24);
PRALVEX_AT(IDrRec, Rotate, 32);
PRALVEX_HOLE_BLOCK(IDrRec, 40, 44, 48, 56, 64, 72, 80, 88, 96);

#undef PRALVEX_HOLE_BLOCK
#undef PRALVEX_SIZE
#undef PRALVEX_AT

// Record type of each kind, for code that is generic over kinds.
template <InsKind K> struct RecordOf;
// Each specialization follows the Kind numbering; a kind with no specialization makes Rec<K> fail
// to compile, because the primary template is only declared.
template <> struct RecordOf<0> { using type = MtrlRec; };
template <> struct RecordOf<1> { using type = FMRec; };
template <> struct RecordOf<2> { using type = RPRec; };
template <> struct RecordOf<3> { using type = OPRec; };
template <> struct RecordOf<4> { using type = PPRec; };
template <> struct RecordOf<5> { using type = CPRec; };
template <> struct RecordOf<6> { using type = RDRec; };
template <> struct RecordOf<7> { using type = ODRec; };
template <> struct RecordOf<8> { using type = PDRec; };
template <> struct RecordOf<9> { using type = CDRec; };
template <> struct RecordOf<10> { using type = LDrRec; };
template <> struct RecordOf<11> { using type = ADrRec; };
template <> struct RecordOf<12> { using type = MDrRec; };
template <> struct RecordOf<13> { using type = CDrRec; };
template <> struct RecordOf<14> { using type = IDrRec; };
// Kinds 15..19 map to the aliases of 10..14, so Rec<15> and Rec<10> are the same type, and
// isRecordOf accepts LDrRec for both.
template <> struct RecordOf<15> { using type = LTpRec; };
template <> struct RecordOf<16> { using type = ATpRec; };
template <> struct RecordOf<17> { using type = MTpRec; };
template <> struct RecordOf<18> { using type = CTpRec; };
template <> struct RecordOf<19> { using type = ITpRec; };
template <> struct RecordOf<20> { using type = RSRec; };
template <> struct RecordOf<21> { using type = OSRec; };
template <> struct RecordOf<22> { using type = PSRec; };
template <> struct RecordOf<23> { using type = CSRec; };
template <> struct RecordOf<24> { using type = CCRec; };
template <> struct RecordOf<25> { using type = SCRec; };
// Rec<K> is how generic code names a kind's record type, as the visitor in recordaccess does for
// each case.
template <InsKind K> using Rec = typename RecordOf<K>::type;

} // namespace pralvex
