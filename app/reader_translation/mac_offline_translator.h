#pragma once

#include "embedding/method_channel.h"

#include "news_data/news_article.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace halcyra {

class LocalNewsStore;

// The application's side of the host's translation service (the channel
// "net.halcyra.news/translation"): asks whether a language pair is installed, has the host prepare
// one, translates an article's text in chunks, converts between Simplified and Traditional Chinese,
// and keeps every finished translation in the store's translation cache.
//
// Every operation fails with TranslationError: the host's own errors pass through unchanged (code
// and message as the host sent them); the cache's database errors propagate as they are. Calls are
// not queued: the host refuses a second translation while one runs. The translator must outlive
// every operation it has started (the application root owns it for the life of the process).
class MacOfflineTranslator {
  public:
    static constexpr auto channelName = "net.halcyra.news/translation";
    static constexpr qsizetype chunkLimit = 1200;
    static constexpr auto emptyTranslationText = "System translation returned no text";
    static constexpr auto emptyConversionText = "System Chinese conversion returned no text";
    static constexpr auto deleteText = "Manage system translation languages in macOS";

    MacOfflineTranslator(LocalNewsStore& store, BinaryMessenger& messenger);

    // The pair that missingModels() tested last; download() of its target prepares exactly it.
    QString rememberedSource() const { return rememberedSource_; }
    QString rememberedTarget() const { return rememberedTarget_; }
    void setRememberedPair(const QString& source, const QString& target);

    // True when the host reports the pair as installed; a reply with no value counts as false.
    QCoro::Task<bool> hasPair(QString source, QString target);
    // The target codes whose model must be prepared first: empty or exactly {target}. Chinese to
    // Chinese needs no model.
    QCoro::Task<QStringList> missingModels(QString source, QString target);
    // Has the host prepare the remembered pair when `language` is its target, else English → language.
    QCoro::Task<> download(QString language);
    // Models are removed in the system's own settings: always fails ("unsupported_operation").
    QCoro::Task<> deleteModels();
    // The translation of an article's text (`articleLanguage` is the article's `language`) into
    // `target`, from the cache when it holds one; a new translation is cached before it is returned.
    QCoro::Task<QString> translate(QString articleId, QString articleLanguage, QString text, QString target);
    QCoro::Task<QString> translate(NewsArticle article, QString text, QString target) {
        return translate(article.article_id(), article.language(), std::move(text), std::move(target));
    }

    // The chunks the text is sent in: paragraphs (split at every "\n\n", empty ones included), each
    // followed by "\n\n", gathered while a chunk stays within chunkLimit UTF-16 code units. A longer
    // paragraph is a chunk of its own.
    static QStringList chunks(const QString& text);

  private:
    QCoro::Task<EncodableValue> call(QString method, EncodableMap arguments);

    LocalNewsStore& store_;
    MethodChannel channel_;
    QString rememberedSource_ = QStringLiteral("en");
    QString rememberedTarget_ = QStringLiteral("zh-Hans");
};

} // namespace halcyra
