/*
 * Answers from sets of language pairs that a test fills, with no model or network behind them.
 * Preparing a downloadable pair adds it to the installed set, which status and translation then
 * read. The sets are looked up after the wait, so a change made while a call is pending still
 * counts.
 */
#include "runner/memory_translation_engine.h"

#include <QCoro/QCoroTimer>

namespace halcyra {

QCoro::Task<TranslationEngine::PairStatus> MemoryTranslationEngine::status(QString source, QString target) {
    auto waiting = QCoro::sleepFor(delay);
    co_await std::move(waiting);
    const Pair pair(source, target);
    co_return installed.contains(pair) ? PairStatus::installed
    : downloadable.contains(pair)      ? PairStatus::supported
                                       : PairStatus::unsupported;
}

// Logged before the wait, so the log also holds calls that fail. An installed pair returns before
// the downloadable check, so it needs no entry there.
QCoro::Task<> MemoryTranslationEngine::prepare(QString source, QString target) {
    log.append(QStringLiteral("prepare %1>%2").arg(source, target));
    auto waiting = QCoro::sleepFor(delay);
    co_await std::move(waiting);
    const Pair pair(source, target);
    if (installed.contains(pair))
        co_return;
    if (!downloadable.contains(pair))
        throw TranslationEngineError(QStringLiteral("No model for %1 → %2").arg(source, target));
    installed.insert(pair);
}

QCoro::Task<QString> MemoryTranslationEngine::translate(QString source, QString target, QString chunk) {
    log.append(QStringLiteral("translate %1>%2: %3").arg(source, target, chunk));
    auto waiting = QCoro::sleepFor(delay);
    co_await std::move(waiting);
    if (!installed.contains(Pair(source, target)))
        throw TranslationEngineError(QStringLiteral("%1 → %2 is not installed").arg(source, target));
    co_return translation ? translation(source, target, chunk) : QStringLiteral("[%1] %2").arg(target, chunk);
}

} // namespace halcyra
