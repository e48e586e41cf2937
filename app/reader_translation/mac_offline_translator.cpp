/*
 * Turns each translation operation into an awaited call on the host's method channel. Requests go
 * through call(), which waits for the reply in a ReplyAwaiter and turns error replies into
 * exceptions, so the operations themselves handle only returned values. translate() asks the
 * store's cache first and writes to it last, after the empty-result check, so a failed or empty
 * translation is not cached. missingModels() and download() are linked by the remembered pair: the
 * first sets it and the second reads it, so the check has to come before the download when the
 * source is not English.
 */
#include "reader_translation/mac_offline_translator.h"

#include "local_store/local_news_store.h"
#include "reader_translation/translation_error.h"

#include <coroutine>
#include <optional>

namespace halcyra {

namespace {

const QString paragraphSeparator = QStringLiteral("\n\n");

// The hyphen is part of the test: "zh-Hans" matches, while a bare "zh" does not and takes the same
// path as other languages.
bool isChinese(const QString& code) {
    return code.startsWith(QLatin1String("zh-"));
}

// Awaits the one reply of a channel call. Replies always arrive from the event loop, so the
// coroutine is resumed there and never inside invokeMethod().
class ReplyAwaiter {
  public:
    ReplyAwaiter(const MethodChannel& channel, QString method, EncodableValue argument)
        : channel_(channel), method_(std::move(method)), argument_(std::move(argument)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        // The callback may keep `this` because call() holds the awaiter as a local in its
        // suspended frame. The reply has to be stored before resume(), which runs straight into
        // await_resume(), where reply_ is dereferenced without a check.
        channel_.invokeMethod(method_, argument_, [this, waiting](const MethodReply& reply) {
            reply_ = reply;
            waiting.resume();
        });
    }
    MethodReply await_resume() { return std::move(*reply_); }

  private:
    const MethodChannel& channel_;
    QString method_;
    EncodableValue argument_;
    std::optional<MethodReply> reply_;
};

// The arguments are built outside co_await expressions: GCC 12 cannot compile initializer lists there.
EncodableMap pairArguments(const QString& source, const QString& target) {
    return {{"source", source}, {"target", target}};
}

// A reply of another type, such as null, becomes an empty string, which translate() reports as an
// empty result.
QString textOf(const EncodableValue& value) {
    const QString* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

} // namespace

MacOfflineTranslator::MacOfflineTranslator(LocalNewsStore& store, BinaryMessenger& messenger)
    : store_(store), channel_(messenger, QString::fromLatin1(channelName)) {}

void MacOfflineTranslator::setRememberedPair(const QString& source, const QString& target) {
    rememberedSource_ = source;
    rememberedTarget_ = target;
}

// Both parameters are taken by value so that they live in the coroutine's frame across the wait.
// `method` is copied into the awaiter, not moved, because the "not implemented" message below
// still needs it.
QCoro::Task<EncodableValue> MacOfflineTranslator::call(QString method, EncodableMap arguments) {
    ReplyAwaiter replying(channel_, method, EncodableValue(std::move(arguments)));
    MethodReply reply = co_await std::move(replying);
    if (reply.isError())
        throw TranslationError(reply.code, reply.message);
    if (reply.isNotImplemented())
        throw TranslationError(QStringLiteral("not_implemented"),
                               QStringLiteral("The host does not offer \"%1\"").arg(method));
    co_return std::move(reply.value);
}

QCoro::Task<bool> MacOfflineTranslator::hasPair(QString source, QString target) {
    auto asking = call(QStringLiteral("hasPair"), pairArguments(source, target));
    const EncodableValue installed = co_await std::move(asking);
    const bool* answer = std::get_if<bool>(&installed);
    co_return answer&&* answer;
}

QCoro::Task<QStringList> MacOfflineTranslator::missingModels(QString source, QString target) {
    if (source == target || (isChinese(source) && isChinese(target)))
        co_return QStringList();
    // Remembered before the host is asked, so download(target) knows the source even if the
    // question fails. The early return above leaves the earlier pair in place.
    setRememberedPair(source, target);
    auto checking = hasPair(source, target);
    const bool installed = co_await std::move(checking);
    co_return installed ? QStringList() : QStringList{target};
}

QCoro::Task<> MacOfflineTranslator::download(QString language) {
    // After missingModels("fr", "zh-Hans"), download("zh-Hans") prepares fr → zh-Hans, while
    // download("ja") prepares en → ja.
    const QString source = language == rememberedTarget_ ? rememberedSource_ : QStringLiteral("en");
    auto preparing = call(QStringLiteral("prepare"), pairArguments(source, language));
    co_await std::move(preparing);
}

QCoro::Task<> MacOfflineTranslator::deleteModels() {
    throw TranslationError(QStringLiteral("unsupported_operation"), QString::fromLatin1(deleteText));
    // Not reached, but it makes this function a coroutine: the exception is kept in the returned
    // task and thrown when that is awaited, not by the call itself.
    co_return;
}

QCoro::Task<QString> MacOfflineTranslator::translate(QString articleId, QString articleLanguage, QString text,
                                                     QString target) {
    // The lookup uses only the article id and the target, so on a hit neither `text` nor
    // `articleLanguage` plays a part.
    if (std::optional<QString> cached = store_.cachedTranslation(articleId, target))
        co_return *cached;

    QString translation;
    if (isChinese(articleLanguage) && isChinese(target)) {
        // Chinese conversion sends the whole text as one string; only the other branch splits it.
        EncodableMap arguments{{"text", text}, {"target", target}};
        auto converting = call(QStringLiteral("convertChinese"), std::move(arguments));
        translation = textOf(co_await std::move(converting));
        if (translation.isEmpty())
            throw TranslationError(QString(), QString::fromLatin1(emptyConversionText));
    } else {
        EncodableList chunkValues;
        for (const QString& chunk : chunks(text))
            chunkValues.emplace_back(chunk);
        EncodableMap arguments = pairArguments(articleLanguage, target);
        arguments.emplace("chunks", std::move(chunkValues));
        auto translating = call(QStringLiteral("translate"), std::move(arguments));
        translation = textOf(co_await std::move(translating));
        if (translation.isEmpty())
            throw TranslationError(QString(), QString::fromLatin1(emptyTranslationText));
    }
    store_.cacheTranslation(articleId, target, translation);
    co_return translation;
}

QStringList MacOfflineTranslator::chunks(const QString& text) {
    QStringList result;
    QString current;
    for (const QString& paragraph : text.split(paragraphSeparator)) {
        // The separator about to be added is not counted. With paragraphs of 700, 498 and 10
        // units, `current` is 702 after the first; 702 + 498 = 1200 is not over the limit, so the
        // second joins and makes 1202, and the third starts a new chunk. The isEmpty() test keeps
        // an overlong first paragraph from putting an empty chunk before it.
        if (!current.isEmpty() && current.size() + paragraph.size() > chunkLimit) {
            result.append(current);
            current.clear();
        }
        current += paragraph + paragraphSeparator;
    }
    // Empty text splits into one empty paragraph, so it gives one chunk holding just the
    // separator, not an empty list.
    if (!current.isEmpty())
        result.append(current);
    return result;
}

} // namespace halcyra
