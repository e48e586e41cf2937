#pragma once

// Running many asynchronous steps with only a few of them in flight at a time, on the calling thread.

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <functional>

namespace halcyra::indexer {

// Runs step(0) ... step(count - 1), at most `atOnce` of them at a time (at least one), each started as
// an earlier one ends, and completes when every step has. A step should not throw: what one throws
// ends that step alone and is otherwise lost.
QCoro::Task<void> forEachAtMost(std::size_t count, int atOnce,
                                std::function<QCoro::Task<void>(std::size_t)> step);

} // namespace halcyra::indexer
