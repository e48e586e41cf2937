// forEachAtMost: every step runs once, never more than the bound at a time, and a step that throws
// stops only itself.

#include "indexer/common/bounded_parallel.h"
#include "support/task_result.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace halcyra::indexer {
namespace {

// expectedPeak is the exact number of steps that should be under way together, not just an upper
// limit.
struct Case {
    const char* name;
    std::size_t count;
    int atOnce;
    int expectedPeak;
};

TEST(BoundedParallel, RunsEveryStepOnceWithinTheBound) {
    const Case cases[] = {
        {"more steps than the bound", 9, 3, 3},
        {"fewer steps than the bound", 2, 8, 2},
        {"a bound below one runs one at a time", 4, 0, 1},
        {"no steps", 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts the runs of each index, so a step that is skipped and one that is repeated both
        // show up.
        std::vector<int> runs(c.count, 0);
        int inFlight = 0;
        int peak = 0;
        QCoro::Task<void> all = forEachAtMost(c.count, c.atOnce, [&](std::size_t i) -> QCoro::Task<void> {
            ++runs[i];
            // Counted before the first wait, so a step is in flight from the moment it starts.
            peak = std::max(peak, ++inFlight);
            QTimer timer;
            // Steps last 5, 8 or 11 ms by index, so they finish at different times and places free
            // up one by one.
            timer.start(std::chrono::milliseconds(5 + 3 * int(i % 3)));
            co_await timer;
            // Comes before the throw, or the failing step would stay counted and raise the later
            // peaks.
            --inFlight;
            // Any case with at least two steps has one that fails, yet the whole task must still
            // succeed.
            if (i == 1)
                throw std::runtime_error("this step fails");
        });
        const auto done = testing::runTask(std::move(all));
        ASSERT_TRUE(done.succeeded()) << done.errorText().toStdString();
        EXPECT_EQ(runs, std::vector<int>(c.count, 1));
        // Equality also catches too little parallel work: 9 steps with a bound of 3 must reach 3,
        // and a bound of 0 must still reach 1.
        EXPECT_EQ(peak, c.expectedPeak);
    }
}

} // namespace
} // namespace halcyra::indexer
