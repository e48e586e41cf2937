#pragma once

// Runs a QCoro task to completion in a nested event loop and keeps its value or its failure.
// (QCoro::waitFor on a task that throws never returns.)

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace halcyra::testing {

template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;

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
    template <typename E> bool failedWith() const {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const E&) {
            return true;
        } catch (...) {
        }
        return false;
    }
};

template <typename T> Outcome<T> outcomeOf(QCoro::Task<T> task) {
    auto capture = [](QCoro::Task<T> running) -> QCoro::Task<Outcome<T>> {
        Outcome<T> outcome;
        try {
            outcome.value = co_await std::move(running);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        co_return outcome;
    };
    return QCoro::waitFor(capture(std::move(task)));
}

} // namespace halcyra::testing
