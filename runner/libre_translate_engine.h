#pragma once

#include "runner/translation_engine.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

namespace halcyra {

// Translates through a LibreTranslate-compatible server on the user's machine:
//
//   GET  <server>/languages  -> [{"code": "en", "name": "English", "targets": ["de", "fr", …]}, …]
//   POST <server>/translate  {"q": chunk, "source": code, "target": code, "format": "text"}
//                            -> {"translatedText": "…"}   (errors: {"error": "…"} with a 4xx/5xx status)
//
// A pair is installed when the server lists the source with the target among its targets. The
// server's models are its own business: prepare() only checks that the pair is served and
// otherwise tells the user how to add the languages to the server.
//
// Application codes map to the server's codes as the server lists them: "zh-Hans" is "zh-Hans" on
// servers that list it, else "zh" (older servers' Simplified Chinese); "zh-Hant" is "zh-Hant", else
// "zt"; every other code is itself. Codes compare without regard to case.
class LibreTranslateEngine : public TranslationEngine {
  public:
    struct TimeLimits {
        std::chrono::milliseconds languages{5000}; // the language list
        std::chrono::milliseconds chunk{60000};    // one chunk's translation
    };

    explicit LibreTranslateEngine(QUrl server);
    LibreTranslateEngine(QUrl server, TimeLimits limits);

    QCoro::Task<PairStatus> status(QString source, QString target) override;
    QCoro::Task<> prepare(QString source, QString target) override;
    QCoro::Task<QString> translate(QString source, QString target, QString chunk) override;

    // The server codes that may stand for an application code, most specific first.
    static QStringList serverCodes(const QString& code);

  private:
    struct Language {
        QString code;
        QStringList targets;
    };
    // A pair in the server's codes; a language the server does not list has its most common code.
    struct ServerPair {
        QString source;
        QString target;
        bool served = false;
    };

    QCoro::Task<QList<Language>> fetchLanguages();
    static ServerPair resolve(const QList<Language>& languages, const QString& source, const QString& target);
    QCoro::Task<QByteArray> exchange(QString path, std::optional<QByteArray> jsonBody,
                                     std::chrono::milliseconds limit);
    QString notServedText(const QString& source, const QString& target, const ServerPair& pair) const;

    QUrl server_;
    TimeLimits limits_;
    QNetworkAccessManager network_;
    // The list the server gave last, so that chunks need no extra request.
    std::optional<QList<Language>> languages_;
};

} // namespace halcyra
