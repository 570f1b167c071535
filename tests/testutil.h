#pragma once
// Small fixtures shared by the core tests.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/atomicfile.h"
#include "model/cntrpnt.h"
#include "model/workspace.h"

namespace pralvex::testutil {

// A fresh directory per test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("pralvex_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::string s;
    readFile(p, s);
    return s;
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A record as a fresh workspace holds it: all zero.
template <class R> R zeroRec() {
    R r;
    std::memset(&r, 0, sizeof r);
    return r;
}

// A metric workspace whose tool 1 has the given radius in thousandths of a mm.
inline Workspace toolWorkspace(std::int32_t radiusMicrons, int initialHeight = 0) {
    Workspace ws;
    clearWorkspace(ws);
    ws.toolRadii[0] = radiusMicrons;
    ws.InitialHeight = initialHeight;
    return ws;
}

// A polyline of straight segments through the points, the first an Init.
inline PntList lineList(std::initializer_list<std::pair<double, double>> pts) {
    PntList l;
    for (auto [x, y] : pts)
        l.push_back(cntrPnt(x, y, l.empty() ? kPntInit : kPntLine));
    return l;
}

// The closed rectangle (x0, y0)-(x1, y1), counter-clockwise when x0 < x1 and
// y0 < y1, starting and ending at (x0, y0).
inline PntList rectList(double x0, double y0, double x1, double y1) {
    return lineList({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

// The square of side `size` whose lower left corner is (x0, y0).
inline PntList square(double x0, double y0, double size) {
    return rectList(x0, y0, x0 + size, y0 + size);
}

// Square 0..10 whose right side has an arc of radius 2 between (10, 0) and
// (10, 4) bulging outwards: tighter than a tool of radius 3 when it turns
// with the contour (kPntCCW), harmless against it (kPntCW).
inline PntList squareWithArc(std::int32_t arcType) {
    PntList l = square(0, 0, 10);
    CntrPnt arc = l[1];
    arc.posY = 4;
    arc.pntType = arcType;
    arc.radius = 2;
    l.insert(l.begin() + 2, arc);
    return l;
}

} // namespace pralvex::testutil
