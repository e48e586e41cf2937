#pragma once

// Runs a QCoro task to its end in the event loop (within a time limit) and keeps its value or its
// failure, so that a test can look at either.

#include <QCoro/QCoroTask>
#include <QString>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace halcyra::testing {

template <typename T> struct TaskResult {
    bool finished = false;
    std::optional<T> value;
    std::exception_ptr error;

    bool succeeded() const { return finished && !error; }

    // The failure's message, or "" when the task succeeded.
    QString errorText() const {
        if (!error)
            return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return QString::fromStdString(e.what());
        } catch (...) {
            return QStringLiteral("unknown failure");
        }
    }

    // A copy of the failure when it is an E.
    template <typename E> std::optional<E> errorAs() const {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const E& e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
};

// Tasks without a value complete with std::monostate.
template <typename T> using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T> TaskResult<TaskValue<T>> runTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    // Shared with the coroutine, which may outlive this call when the task does not finish in time.
    auto result = std::make_shared<TaskResult<TaskValue<T>>>();
    [](QCoro::Task<T> running, std::shared_ptr<TaskResult<TaskValue<T>>> into) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
                into->value.emplace();
            } else {
                into->value = co_await std::move(running);
            }
        } catch (...) {
            into->error = std::current_exception();
        }
        into->finished = true;
    }(std::move(task), result);
    if (!QTest::qWaitFor([&] { return result->finished; }, timeoutMs))
        result->error = std::make_exception_ptr(std::runtime_error("the task did not finish in time"));
    return *result;
}

} // namespace halcyra::testing
