#include "runner/translation_channel.h"

#include "embedding/method_channel.h"
#include "runner/chinese_script_conversion.h"
#include "runner/main_window.h"
#include "runner/translation_engine.h"
#include "runner/translation_sheet.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace halcyra {

namespace {

const EncodableValue* argument(const MethodCall& call, const char* key) {
    const auto* map = std::get_if<EncodableMap>(&call.argument);
    if (!map)
        return nullptr;
    const auto found = map->find(QString::fromLatin1(key));
    return found == map->end() ? nullptr : &found->second;
}

const QString* textArgument(const MethodCall& call, const char* key) {
    const EncodableValue* value = argument(call, key);
    return value ? std::get_if<QString>(value) : nullptr;
}

std::optional<QStringList> textListArgument(const MethodCall& call, const char* key) {
    const EncodableValue* value = argument(call, key);
    const auto* list = value ? std::get_if<EncodableList>(value) : nullptr;
    if (!list)
        return std::nullopt;
    QStringList texts;
    for (const EncodableValue& entry : *list) {
        const auto* text = std::get_if<QString>(&entry);
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}

QCoro::Task<> answerHasPair(std::shared_ptr<TranslationEngine> engine, QString source, QString target,
                            MethodResult result) {
    const TranslationEngine::PairStatus status = co_await engine->status(source, target);
    result.success(status == TranslationEngine::PairStatus::installed);
}

// Runs one preparation (no chunks) or translation in the window's sheet and replies once it ends.
QCoro::Task<> runTranslation(QPointer<MainWindow> window, QString source, QString target,
                             std::optional<QStringList> chunks, MethodResult result) {
    if (window->translationHost) {
        result.error(QStringLiteral("translation_busy"), QStringLiteral("Translation is already active"));
        co_return;
    }
    // The engine stays alive until the operation ends, even if the window goes first.
    const std::shared_ptr<TranslationEngine> engine = window->translationEngine();
    auto* sheet = new TranslationSheet(*window, window->viewController().engine());
    window->translationHost = sheet;

    QString text;
    std::optional<QString> error;
    try {
        if (!chunks) {
            co_await engine->prepare(source, target);
        } else {
            QStringList translated;
            for (const QString& chunk : *chunks)
                translated.append(co_await engine->translate(source, target, chunk));
            text = translated.join(QStringLiteral("\n\n")).trimmed();
        }
    } catch (const TranslationEngineError& e) {
        error = e.description();
    } catch (const std::exception& e) {
        // Not an engine's own failure, but the operation must still end and free the channel.
        error = QString::fromUtf8(e.what());
    }

    // The window went away meanwhile (the program is ending), or the sheet with it: nobody waits.
    if (!window || window->translationHost != sheet)
        co_return;
    window->translationHost = nullptr;
    // Not deferred: the sheet's content must not outlive the window whose engine drew it.
    delete sheet;
    if (error)
        result.error(QStringLiteral("translation_failed"), *error);
    else if (chunks)
        result.success(text);
    else
        result.success();
}

} // namespace

void installTranslationChannel(BinaryMessenger& messenger, MainWindow* window) {
    MethodChannel(messenger, translationChannelName)
        .setMethodCallHandler(
            [window = QPointer<MainWindow>(window)](const MethodCall& call, const MethodResult& result) {
                if (call.method == QLatin1String("convertChinese")) {
                    const QString* text = textArgument(call, "text");
                    const QString* target = textArgument(call, "target");
                    if (!text || !target)
                        return result.error(QStringLiteral("invalid_conversion"),
                                            QStringLiteral("Missing Chinese text or target"));
                    return result.success(convertChineseScript(*text, *target));
                }

                const QString* source = textArgument(call, "source");
                const QString* target = textArgument(call, "target");
                if (!window || !window->translationEngine() || !source || !target)
                    return result.error(QStringLiteral("translation_unavailable"),
                                        QStringLiteral("Requires macOS 15 or later"));
                if (call.method == QLatin1String("hasPair")) {
                    answerHasPair(window->translationEngine(), *source, *target, result);
                } else if (call.method == QLatin1String("prepare")) {
                    runTranslation(window, *source, *target, std::nullopt, result);
                } else if (call.method == QLatin1String("translate")) {
                    std::optional<QStringList> chunks = textListArgument(call, "chunks");
                    if (!chunks)
                        return result.error(QStringLiteral("invalid_translation"),
                                            QStringLiteral("Missing text"));
                    runTranslation(window, *source, *target, std::move(chunks), result);
                } else {
                    result.notImplemented();
                }
            });
}

} // namespace halcyra
