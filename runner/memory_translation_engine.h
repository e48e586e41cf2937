#pragma once

#include "runner/translation_engine.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <set>
#include <utility>

namespace halcyra {

// An engine that lives in memory, for tests: scripted pairs, delays, translations and failures.
// Every operation waits `delay` first (through the event loop), so a test can act while it runs.
class MemoryTranslationEngine : public TranslationEngine {
  public:
    using Pair = std::pair<QString, QString>;
    // Translates one chunk; throws TranslationEngineError to fail it.
    using Translation =
        std::function<QString(const QString& source, const QString& target, const QString& chunk)>;

    std::set<Pair> installed;    // translate at once
    std::set<Pair> downloadable; // prepare() installs them; other pairs cannot be prepared
    std::chrono::milliseconds delay{0};
    // Without one, a chunk translates to "[<target>] <chunk>".
    Translation translation;
    // What was asked, in order: "prepare en>fr", "translate en>fr: <chunk>".
    QStringList log;

    QCoro::Task<PairStatus> status(QString source, QString target) override;
    QCoro::Task<> prepare(QString source, QString target) override;
    QCoro::Task<QString> translate(QString source, QString target, QString chunk) override;
};

} // namespace halcyra
