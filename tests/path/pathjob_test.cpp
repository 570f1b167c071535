#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "path/generators.h"
#include "path/pathjob.h"

using namespace pralvex;

TEST(PathJobRecord, TypedOnlyAsTheKindsRecord) {
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    const PathJob job(*ws, kRectPocket, ws->record(kRectPocket, 2));
    EXPECT_EQ(&job.rec<RPRec>(), &ws->rec<kRectPocket>(2));
    EXPECT_THROW(job.rec<OPRec>(), std::logic_error);
    EXPECT_THROW(job.rec<RSRec>(), std::logic_error);

    const PathJob tap(*ws, kLineTapping, &ws->rec<kLineTapping>(1));
    EXPECT_EQ(&tap.rec<LDrRec>(), &ws->rec<kLineTapping>(1));

    const PathJob none(*ws);
    EXPECT_THROW(none.rec<FMRec>(), std::logic_error);
}

TEST(PathJobRecord, MismatchedJobIsRefusedNotRead) {
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    // A typed record under another kind is refused when the job is made.
    EXPECT_THROW(PathJob(*ws, kRectPocket, &ws->rec<kRoundPocket>(1)), std::logic_error);
    // A generator handed a job of another kind refuses to read its record
    // as its own, whichever way round.
    PathJob round(*ws, kRoundPocket, ws->record(kRoundPocket, 1));
    EXPECT_THROW(genFaceMilling(round, *ws), std::logic_error);
    EXPECT_THROW(genRectPocket(round, *ws), std::logic_error);
    PathJob tap(*ws, kLineTapping, ws->record(kLineTapping, 1));
    EXPECT_THROW(genArcHoles(tap, *ws), std::logic_error);
    EXPECT_NO_THROW(genLineHoles(tap, *ws));
}
