#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

namespace halcyra {

// A failure of a translation engine; `description` is the readable text the user is shown.
class TranslationEngineError : public std::runtime_error {
  public:
    explicit TranslationEngineError(QString description)
        : std::runtime_error(description.toStdString()), description_(std::move(description)) {}

    const QString& description() const { return description_; }

  private:
    QString description_;
};

// What translates on the user's machine for the host's translation channel. Languages are the
// application's locale codes ("en", "zh-Hans", …); each engine maps them to its own.
//
// The channel keeps the engine alive while one of its operations runs, so an operation may rely on
// `this` across its waits. Operations fail only with TranslationEngineError.
class TranslationEngine {
  public:
    enum class PairStatus {
        installed,   // translates now
        supported,   // could translate once prepared
        unsupported, // cannot translate (or the engine cannot be asked right now)
    };

    virtual ~TranslationEngine() = default;

    // Never fails: an engine that cannot tell answers `unsupported`.
    virtual QCoro::Task<PairStatus> status(QString source, QString target) = 0;
    // Completes once the pair translates.
    virtual QCoro::Task<> prepare(QString source, QString target) = 0;
    // The translation of one chunk of text.
    virtual QCoro::Task<QString> translate(QString source, QString target, QString chunk) = 0;
};

} // namespace halcyra
