/*
 * Runs the priority lowering on short-lived threads and records their nice values, which the test
 * thread compares with its own once both have been joined.
 */
#include "news_image_cache/background_priority.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

using namespace halcyra;

// Only the calling thread is lowered, never below what it already is, and never raised again.
TEST(BackgroundPriority, LowersOnlyTheCallingThread) {
    const int before = currentThreadNice();
    // Taking the maximum keeps the setpriority call below from asking for a lower nice value,
    // which an unprivileged thread may be refused.
    const int deeper = std::max(before, backgroundNice + 5);
    int lowered = 0, again = 0, lowerStill = 0;
    std::thread([&] {
        lowerCurrentThreadPriority();
        lowered = currentThreadNice();
        lowerCurrentThreadPriority();
        again = currentThreadNice();
    }).join();
    std::thread([&] {
        ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), deeper);
        lowerCurrentThreadPriority();
        lowerStill = currentThreadNice();
    }).join();
    EXPECT_EQ(lowered, std::max(before, backgroundNice));
    EXPECT_EQ(again, lowered);
    EXPECT_EQ(lowerStill, deeper);
    EXPECT_EQ(currentThreadNice(), before);
}
