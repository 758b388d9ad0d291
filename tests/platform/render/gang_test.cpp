// The threads that place the rigged animals' vertices: every job of a round runs once,
// round after round, whatever the number of helpers, and a round returns only when its
// last job is done.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/render/WorkerGang.h"

namespace apex {
namespace {

TEST(WorkerGang, EveryJobOfEveryRoundRunsOnceBeforeTheRoundReturns) {
    for (const int helpers : {0, 1, 3}) {
        SCOPED_TRACE(helpers);
        WorkerGang gang(helpers);
        EXPECT_EQ(gang.helpers(), helpers);
        for (const std::size_t jobs : {0u, 1u, 2u, 7u, 500u}) {
            for (int round = 0; round < 20; ++round) {
                std::vector<std::atomic<int>> ran(jobs);
                gang.run(jobs, [&](const std::size_t i) { ran[i].fetch_add(1); });
                for (std::size_t i = 0; i < jobs; ++i) ASSERT_EQ(ran[i].load(), 1) << "job " << i << " of " << jobs;
            }
        }
    }
}

}  // namespace
}  // namespace apex
