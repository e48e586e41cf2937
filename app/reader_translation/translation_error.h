#pragma once

#include <QString>

#include <stdexcept>

namespace halcyra {

// A translation that did not complete. `code` is the host's channel error code ("translation_busy",
// "translation_failed", …), "not_implemented" when the host does not offer the method,
// "unsupported_operation" for what the host can never do, or empty for an empty result; `message`
// is the text a screen shows.
class TranslationError : public std::runtime_error {
  public:
    TranslationError(QString code, QString message)
        : std::runtime_error(message.toStdString()), code_(std::move(code)), message_(std::move(message)) {}

    const QString& code() const { return code_; }
    const QString& message() const { return message_; }

  private:
    QString code_;
    QString message_;
};

} // namespace halcyra
