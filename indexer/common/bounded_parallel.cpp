#include "indexer/common/bounded_parallel.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace halcyra::indexer {
namespace {

struct Queue {
    std::size_t count = 0;
    std::size_t next = 0;
    std::function<QCoro::Task<void>(std::size_t)> step;
};

// Takes the next step until none is left. Tasks start at once, so the workers all run side by side.
QCoro::Task<void> worker(std::shared_ptr<Queue> queue) {
    while (queue->next < queue->count) {
        const std::size_t index = queue->next++;
        try {
            QCoro::Task<void> running = queue->step(index);
            co_await std::move(running);
        } catch (...) {
        }
    }
}

} // namespace

QCoro::Task<void> forEachAtMost(std::size_t count, int atOnce,
                                std::function<QCoro::Task<void>(std::size_t)> step) {
    auto queue = std::make_shared<Queue>(Queue{count, 0, std::move(step)});
    const std::size_t workers = std::min(count, std::size_t(std::max(atOnce, 1)));
    std::vector<QCoro::Task<void>> running;
    running.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        running.push_back(worker(queue));
    for (QCoro::Task<void>& task : running)
        co_await std::move(task);
}

} // namespace halcyra::indexer
