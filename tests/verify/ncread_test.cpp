// The program reader: what it refuses (with the line), and the moves it
// makes of cycles, whole circles, the machine-Z retract and unit words.

#include <gtest/gtest.h>

#include <string>

#include "verify/ncread.h"

namespace pralvex::verify {
namespace {

TEST(NcRead, RefusesWhatItDoesNotKnowAtItsLine) {
    const struct {
        const char* name;
        const char* text;
        int line;
        const char* message;
    } rows[] = {
        {"unknown word", "G90 \r\nG00 Z5.000 \r\nX0.000 Y0.000 W1\r\n", 3, "unknown word W"},
        {"unknown G", "G90 \r\nG91 \r\n", 2, "unknown word G91"},
        {"unknown M", "M3\r\nM13\r\n", 2, "unknown word M13"},
        {"feed without F", "G00 X0.000 Y0.000 \r\nG01 X5.000 Y0.000 \r\n", 2,
         "feed move without a feed rate"},
        {"R arc too short", "G00 X0.000 Y0.000 \r\nG02 X10.000 Y0.000 R4.000 F100\r\n", 2,
         "arc radius cannot reach its end point"},
        {"I J end off the circle",
         "G00 X0.000 Y0.000 \r\nG03 X10.000 Y1.000 I5.000 J0.000 F100\r\n", 2,
         "arc end point is not on the circle of its centre"},
        {"hole line without a cycle", "G00 X0.000 Y0.000 \r\nx1.000 Y1.000\r\n", 2,
         "hole position outside a drilling or tapping cycle"},
        {"Z in an active cycle",
         "G00 X0.000 Y0.000 Z5.000 \r\nG82 Z-5.000 R0.000 P0.000 K0 F100\r\nZ3.000 \r\n", 3,
         "only a hole position may follow a cycle definition"},
        {"coordinates before any motion word", "G90 \r\nX1.000 Y1.000 \r\n", 2,
         "coordinates without a motion word in force"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const ReadResult rr = readProgram(r.text);
        ASSERT_FALSE(rr.ok());
        EXPECT_EQ(rr.error->line, r.line);
        EXPECT_EQ(rr.error->message, r.message);
    }
}

TEST(NcRead, PeckCycleHolesAndRetracts) {
    // G83 from R 1 to Z -5 in pecks of 2, two holes, back to the initial 5.
    const ReadResult rr = readProgram(
        "G90 \r\nG98 \r\nG00 Z5.000 \r\nX10.000 Y0.000 \r\nG83 Z-5.000 R1.000 Q2.000 K0 F100\r\n"
        "x10.000 Y0.000\r\nx20.000 Y0.000\r\nG00 Z5.000 \r\nM30\r\n");
    ASSERT_TRUE(rr.ok()) << rr.error->message;
    const auto& mv = rr.program.moves;
    double deepest = 1e9;
    int feeds = 0;
    for (const NcMove& m : mv) {
        if (m.kind == MoveKind::Feed) {
            ++feeds;
            EXPECT_DOUBLE_EQ(m.feed, 100);
            EXPECT_LT(m.z1, m.z0); // drilling feeds only go down
            EXPECT_EQ(m.line, m.x1 == 10 ? 6 : 7);
        }
        deepest = std::min(deepest, m.z1);
    }
    EXPECT_EQ(feeds, 2 * 3); // R 1 → -1 → -3 → -5 per hole
    EXPECT_DOUBLE_EQ(deepest, -5);
    // After each hole the tool is back at the initial level.
    EXPECT_DOUBLE_EQ(mv.back().z1, 5);
    EXPECT_TRUE(rr.program.ended);
}

TEST(NcRead, WholeCircleMachineZAndUnits) {
    const ReadResult rr =
        readProgram("G49\r\nG53 Z0.000\r\nG43\r\nG00 X3.000 Y0.000 \r\nG01 Z-1.000 F100\r\n"
                    "G02 I-3.000 J0.000 K0.000 \r\nG20 \r\nG00 Z1.0000 \r\n",
                    {false, 100});
    ASSERT_TRUE(rr.ok()) << rr.error->message;
    const auto& mv = rr.program.moves;
    ASSERT_EQ(mv.size(), 5u);
    EXPECT_TRUE(mv[0].machineZ);
    EXPECT_FALSE(mv[0].xyKnown); // a Z move before any X Y is not placed
    EXPECT_DOUBLE_EQ(mv[0].z1, 100);
    EXPECT_TRUE(mv[3].fullCircle);
    EXPECT_EQ(mv[3].kind, MoveKind::ArcCW);
    EXPECT_DOUBLE_EQ(mv[3].cx, 0);
    EXPECT_DOUBLE_EQ(mv[4].z1, 25.4); // G20: inches into the station's millimetres
}

TEST(NcRead, SeparatorsMakeObjects) {
    const ReadResult rr = readProgram(
        ";// Obj-3 starts from this line\r\nG00 X0.000 Y0.000 \r\n\r\n"
        ";// Obj-7 starts from this line\r\nG00 X1.000 Y0.000 \r\nX2.000 Y0.000 \r\nM30\r\n");
    ASSERT_TRUE(rr.ok());
    ASSERT_EQ(rr.program.objects.size(), 2u);
    EXPECT_EQ(rr.program.objects[0].position, 3);
    EXPECT_EQ(rr.program.objects[1].position, 7);
    EXPECT_EQ(rr.program.objects[1].line, 4);
    EXPECT_EQ(rr.program.objects[1].endMove - rr.program.objects[1].firstMove, 2u);
}

} // namespace
} // namespace pralvex::verify
