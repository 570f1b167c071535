#pragma once
// A station for verification tests: the workpiece and tools of the preview
// fixtures (100 x 80 x 30 cuboid with its top at Z 0, tool 1 of radius 3 mm,
// tool 2 of radius 1 mm), one object exported the way the window exports it,
// and its program read back and verified.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/previewcases.h"
#include "model/sanitize.h"
#include "model/workspace.h"
#include "nc/export.h"
#include "verify/verify.h"

namespace pralvex::verify::test {

struct Station {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();

    explicit Station(bool inch = false) {
        clearWorkspace(*ws);
        ws->unitInch = inch ? 1 : 0;
        const double u = inch ? 1 / 25.4 : 1;
        // Tool radii in 1/1000 mm or 1/10000 in.
        ws->toolRadii[0] = static_cast<std::int32_t>(std::lround(3 * u * (inch ? 10000 : 1000)));
        ws->toolRadii[1] = static_cast<std::int32_t>(std::lround(1 * u * (inch ? 10000 : 1000)));
        ws->mtrl.Shape = kCuboid;
        ws->mtrl.Width = 100 * u;
        ws->mtrl.Length = 80 * u;
        ws->mtrl.Height = 30 * u;
    }

    // Puts `rec` (the bytes of the kind's record) in place as object 1,
    // stored as its page would store it.
    void place(InsKind kind, const std::vector<unsigned char>& rec, int objNo = 1) {
        std::memcpy(ws->record(kind, objNo), rec.data(), rec.size());
        storeRecord(*ws, kind, objNo);
    }

    // The program file of (kind, objNo) exported alone; empty when refused.
    std::string programText(InsKind kind, int objNo = 1) {
        const ObjectExport ex = exportObject(kind, objNo, *ws, *side);
        if (!ex.mayWrite()) {
            std::string why;
            for (const auto& l : ex.dialogLines)
                why += l + "\n";
            ADD_FAILURE() << "export refused:\n" << why;
            return {};
        }
        return cncFileText(ex.items);
    }

    // The tests run on cells of 0.1 mm: a quarter of the cells of the
    // finest field, and still five times finer than the faults they look for.
    VerifyTolerances tolerances() const {
        VerifyTolerances t = VerifyTolerances::forUnit(ws->isInch());
        t.cell = ws->isInch() ? 0.004 : 0.1;
        return t;
    }

    ScheduleReport verifyText(const std::string& text, InsKind kind, int objNo = 1) {
        const ReadResult rr = readProgram(text, {ws->isInch(), ws->isInch() ? 4.0 : 100.0});
        if (!rr.ok()) {
            ADD_FAILURE() << "line " << rr.error->line << " '" << rr.error->text
                          << "': " << rr.error->message;
            return {};
        }
        return verifyProgram(rr.program, *ws, *side, tolerances(),
                             MachineRates::defaults(ws->isInch()), ObjectRef{kind, objNo});
    }
};

// One line per object, for failure messages.
inline std::string describe(const ScheduleReport& r) {
    std::string s = r.error;
    for (const ObjectReport& o : r.objects) {
        s += "obj " + std::to_string(o.kind) + "-" + std::to_string(o.objNo) + ": removed " +
             std::to_string(o.removedVolume) + " leftover " + std::to_string(o.leftover.area) +
             " mm2 h " + std::to_string(o.leftover.height) + " at (" +
             std::to_string(o.leftover.worst.x) + ", " + std::to_string(o.leftover.worst.y) +
             ") gouge " + std::to_string(o.gouge.depth) +
             (o.gouge.belowFloor ? " below" : " outside") + " at (" +
             std::to_string(o.gouge.worst.x) + ", " + std::to_string(o.gouge.worst.y) + ") line " +
             std::to_string(o.gouge.worst.line) + " area " + std::to_string(o.gouge.area) +
             " rapids " + std::to_string(o.rapidsIntoMaterial.size()) +
             (o.rapidsIntoMaterial.empty()
                  ? ""
                  : " first line " + std::to_string(o.rapidsIntoMaterial[0].line)) +
             " safe " + std::to_string(o.endsAtSafeHeight) + " time " +
             std::to_string(o.cycleTime) + "\n";
    }
    return s;
}

} // namespace pralvex::verify::test
