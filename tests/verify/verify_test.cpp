// Programs of every kind verify clean; broken ones are caught with the
// object, the kind of fault and where.

#include <gtest/gtest.h>

#include "verifyfixture.h"

namespace pralvex::verify::test {
namespace {

TEST(VerifyClean, PreviewExamples) {
    for (const auto& c : pralvex::test::cases()) {
        SCOPED_TRACE(c.name);
        Station st;
        st.place(c.kind, c.make(*st.side));
        const std::string text = st.programText(c.kind);
        const ScheduleReport r = st.verifyText(text, c.kind);
        ASSERT_EQ(r.objects.size(), 1u) << r.error;
        const ObjectReport& o = r.objects[0];
        EXPECT_FALSE(o.faulty(VerifyTolerances{})) << describe(r);
        EXPECT_TRUE(o.endsAtSafeHeight) << describe(r);
        EXPECT_GT(o.removedVolume, 0) << describe(r);
        std::printf("%s: %s", c.name, describe(r).c_str());
    }
}

}  // namespace
}  // namespace pralvex::verify::test
