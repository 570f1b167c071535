/*
 * Tests the workspace block. Schedule codes pack an object's kind and number, and each record has
 * a fixed offset in the block. Tool radii are read by tool number and unit. The block is loaded
 * from and saved to insFile.bin. The load tests cover missing, short and over-long files; the save
 * test checks byte-for-byte identity and that the directory holds only the one file afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "model/atomicfile.h"
#include "model/workspace.h"

#include "testutil.h"

using namespace pralvex;
namespace fs = std::filesystem;

namespace {

using testutil::TempDir;

using testutil::slurp;

using testutil::spit;

} // namespace

TEST(Schedule, Coding) {
    // The last digit is the object number and the digits before it the kind: 251 splits back into
    // kTextEngraving and 1.
    EXPECT_EQ(schedCode(kRectPocket, 3), 23);
    EXPECT_EQ(schedCode(kTextEngraving, 1), 251);
    EXPECT_EQ(schedKind(251), kTextEngraving);
    EXPECT_EQ(schedObjNo(251), 1);
    // 0 and 20 have object number 0, 255 has object 5 past the four per kind, and 261 has kind 26,
    // which has no records; 11 and 254 name objects.
    EXPECT_FALSE(schedNamesObject(0));
    EXPECT_TRUE(schedNamesObject(11));
    EXPECT_TRUE(schedNamesObject(254));
    EXPECT_FALSE(schedNamesObject(255));
    EXPECT_FALSE(schedNamesObject(20));
    EXPECT_FALSE(schedNamesObject(261));
    EXPECT_EQ(objectCode(kRectPocket, 2), "B-2");
    EXPECT_EQ(objectCode(kTextEngraving, 4), "Y-4");
}

TEST(Workspace, RecordAddressesFollowTheFileOrder) {
    Workspace ws;
    clearWorkspace(ws);
    // Gives the byte distance from the start of the Workspace to a record, so the asserts pin
    // where each record sits in the block.
    auto off = [&](InsKind k, int n) {
        return static_cast<const unsigned char*>(ws.record(k, n)) -
               reinterpret_cast<const unsigned char*>(&ws);
    };
    EXPECT_EQ(off(kMaterial, 1), 216);
    EXPECT_EQ(off(kFaceMilling, 1), 288);
    // Records of one kind lie back to back: rect pocket 2 is one 160-byte record past the first at
    // 800. Text engraving records take 96 bytes each, irregular tapping records 104.
    EXPECT_EQ(off(kRectPocket, 2), 800 + 160);
    EXPECT_EQ(off(kRectSide, 1), 5440);
    EXPECT_EQ(off(kTextEngraving, 4), 8160 + 3 * 96);
    EXPECT_EQ(off(kLineDrilling, 1), 8544);
    EXPECT_EQ(off(kIrregularTapping, 4), 12864 + 3 * 104);
    // The fourth irregular tapping record ends at byte 13280, after every other record checked
    // here.
    EXPECT_EQ(off(kIrregularTapping, 4) + 104, 13280);
    // Object numbers 0 and 5 and kinds -1 and 26 give a null pointer instead of an address.
    EXPECT_EQ(ws.record(kRectPocket, 0), nullptr);
    EXPECT_EQ(ws.record(kRectPocket, 5), nullptr);
    EXPECT_EQ(ws.record(26, 1), nullptr);
    EXPECT_EQ(ws.record(-1, 1), nullptr);
}

TEST(Workspace, ToolRadiusByUnit) {
    Workspace ws;
    clearWorkspace(ws);
    // toolRadius takes a tool number counted from 1, so tool 3 reads toolRadii[2]. 5000 reads as
    // 5.0 in metric and 0.5 in inch: thousandths against ten-thousandths.
    ws.toolRadii[2] = 5000;
    EXPECT_DOUBLE_EQ(ws.toolRadius(3), 5.0);
    ws.unitInch = 1;
    EXPECT_DOUBLE_EQ(ws.toolRadius(3), 0.5);
    EXPECT_TRUE(ws.isInch());
    // Tool numbers 0 and 11 fall outside the table and give 0.
    EXPECT_EQ(ws.toolRadius(0), 0.0);
    EXPECT_EQ(ws.toolRadius(11), 0.0);
}

TEST(StateFile, FullFileRoundTripsByteForByte) {
    TempDir dir;
    // Fills the whole block with seeded random bytes, so every byte, reserved and padding
    // included, must survive a load and a save unchanged.
    std::string bytes(kWorkspaceBytes, '\0');
    std::mt19937 rng(7);
    for (char& c : bytes)
        c = static_cast<char>(rng());
    spit(dir.path / "insFile.bin", bytes);
    Workspace ws;
    loadStateFile(ws, dir.path);
    std::int32_t reserved = 0;
    // The reserved field is the four bytes starting at offset 212 of the file.
    std::memcpy(&reserved, bytes.data() + 212, 4);
    EXPECT_EQ(ws.reserved, reserved);
    ASSERT_TRUE(saveStateFile(ws, dir.path));
    EXPECT_EQ(slurp(dir.path / "insFile.bin"), bytes);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);
}

TEST(StateFile, ShortLongAndMissingFiles) {
    TempDir dir;
    Workspace ws;
    // Missing: a fresh, all-zero block.
    std::memset(&ws, 0x5a, sizeof ws);
    loadStateFile(ws, dir.path);
    const Workspace* p = &ws;
    const auto* raw = reinterpret_cast<const unsigned char*>(p);
    EXPECT_TRUE(std::all_of(raw, raw + sizeof ws, [](unsigned char c) { return c == 0; }));
    // With no file the stored language reads as 0.
    EXPECT_EQ(readStateLanguage(dir.path), 0);

    // 212 bytes: schedule, tools and settings restored, records zero.
    Workspace src;
    clearWorkspace(src);
    src.sched[4] = 23;
    src.toolRadii[9] = 6000;
    src.unitInch = 1;
    src.InitialHeight = 1;
    src.language = 1;
    src.rp[0].Width = 40;
    // Writes only the first 212 bytes. The schedule, tool and setting fields lie in that part; rp
    // and mtrl lie after it and must come back zero.
    spit(dir.path / "insFile.bin", std::string(reinterpret_cast<const char*>(&src), 212));
    loadStateFile(ws, dir.path);
    EXPECT_EQ(ws.sched[4], 23);
    EXPECT_EQ(ws.toolRadii[9], 6000);
    EXPECT_EQ(ws.unitInch, 1);
    EXPECT_EQ(ws.InitialHeight, 1);
    EXPECT_EQ(ws.language, 1);
    EXPECT_EQ(ws.rp[0].Width, 0);
    EXPECT_EQ(ws.mtrl.Width, 0);
    EXPECT_EQ(readStateLanguage(dir.path), 1);

    // Longer than the block: only the block is read.
    std::string longer(reinterpret_cast<const char*>(&src), sizeof src);
    // The block matches src exactly, so the 5000 appended bytes are ignored.
    longer += std::string(5000, '\x7f');
    spit(dir.path / "insFile.bin", longer);
    loadStateFile(ws, dir.path);
    EXPECT_EQ(ws.rp[0].Width, 40);
    EXPECT_EQ(std::memcmp(&ws, &src, sizeof ws), 0);
}

TEST(StateFile, UnwritableDirectoryIsSkippedQuietly) {
    Workspace ws;
    clearWorkspace(ws);
    // A directory that does not exist makes the save return false without throwing.
    EXPECT_FALSE(saveStateFile(ws, "/nonexistent/dir/for/pralvex"));
}
