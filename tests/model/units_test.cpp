/*
 * Tests convertRadius, which moves a fixed-point tool radius between metric and inch by truncating
 * arithmetic. Also tests applyUnitChange on a workspace, and turning typed radius text into the
 * stored fixed-point value and back into text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/units.h"

using namespace pralvex;

TEST(Units, ConversionTruncatesAndRoundTrips) {
    const struct {
        // Metric to inch is value*10000/25400, truncated. 1000 gives 393.7, so 393. Back again,
        // 393*25400/10000 is 998.22, so 998.
        std::int32_t metric, inch, backToMetric;
    } rows[] = {
        {25400, 10000, 25400}, {1000, 393, 998}, // truncation loses precision on each switch
        {6000, 2362, 5999},    {0, 0, 0},
        {-1000, -393, -998}, // truncation toward zero, also for junk negatives
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.metric);
        EXPECT_EQ(convertRadius(r.metric, true), r.inch);
        EXPECT_EQ(convertRadius(r.inch, false), r.backToMetric);
    }
}

TEST(Units, HugeRadiiSaturateInsteadOfOverflowing) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    // max*10000/25400 gives 845466002 only when the product is computed in 64 bits. Inch to metric
    // of max or min would leave the 32-bit range, so the result is held at that bound.
    EXPECT_EQ(convertRadius(max, true), 845466002); // 64-bit product, no overflow
    EXPECT_EQ(convertRadius(max, false), max);
    EXPECT_EQ(convertRadius(min, false), min);
    // 845466002 to metric is 2147483645.08, which fits and truncates to 2147483645.
    EXPECT_EQ(convertRadius(845466002, false), 2147483645);
}

TEST(Units, ApplyUnitChangeConvertsOnlyTheToolTable) {
    // Only toolRadii follows the unit; a record's Width of 40 stays as it is. Two switches lose a
    // unit: 6000, then 2362, then 5999.
    Workspace ws;
    clearWorkspace(ws);
    ws.toolRadii[0] = 6000;
    ws.rp[0].Width = 40;
    ws.unitInch = 1;
    applyUnitChange(ws);
    EXPECT_EQ(ws.toolRadii[0], 2362);
    EXPECT_EQ(ws.rp[0].Width, 40);
    ws.unitInch = 0;
    applyUnitChange(ws);
    EXPECT_EQ(ws.toolRadii[0], 5999);
}

TEST(ToolText, EditTextBecomesFixedPointDigitForDigit) {
    // Text is read digit by digit into thousandths (metric) or ten-thousandths (inch). Extra
    // digits are rounded, so 1.23456 gives 1.235. Empty or unreadable text gives 0. A value past
    // the 32-bit maximum keeps its normalized text but stores 0.
    const struct {
        const char* text;
        bool inch;
        const char* shown;
        std::int32_t stored;
    } rows[] = {
        {"5", false, "5.000", 5000},
        {"0.25", true, "0.2500", 2500},
        {"1.23456", false, "1.235", 1235},
        {"", false, "0.000", 0},
        {"abc", false, "0.000", 0},
        {"5.", false, "5.000", 5000},
        {".5", true, "0.5000", 5000},
        {"2147483.647", false, "2147483.647", 2147483647},
        {"2147483.648", false, "2147483.648", 0}, // does not fit 32 bits
        {"99999999999999999999", false, "100000000000000000000.000", 0},
        {"0.1", false, "0.100", 100}, // no binary scaling error: exactly 100
        {"4.35", false, "4.350", 4350},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        ToolText t = toolTextToFixed(r.text, r.inch);
        EXPECT_EQ(t.normalized, r.shown);
        EXPECT_EQ(t.fixedPoint, r.stored);
    }
    EXPECT_EQ(toolRadiusText(5000, false), "5.000");
    EXPECT_EQ(toolRadiusText(2500, true), "0.2500");
    EXPECT_EQ(toolRadiusText(393, true), "0.0393");
}
