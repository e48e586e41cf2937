/*
 * Answers the application's translation calls on a method channel. The handler sorts each call by
 * its arguments: script conversion is answered on the spot, while work for the engine goes to a
 * coroutine that holds its own copy of the MethodResult and replies after its waits.
 * MainWindow::translationHost is the state the operations share: runTranslation sets it to its
 * sheet, refuses a second operation while it is set, and clears it before replying.
 */
#include "runner/translation_channel.h"

#include "embedding/method_channel.h"
#include "runner/channel_arguments.h"
#include "runner/chinese_script_conversion.h"
#include "runner/main_window.h"
#include "runner/translation_engine.h"
#include "runner/translation_sheet.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace halcyra {

namespace {

// Everything comes by value because the coroutine outlives the handler's call; the shared pointer
// keeps the engine alive across the wait.
QCoro::Task<> answerHasPair(std::shared_ptr<TranslationEngine> engine, QString source, QString target,
                            MethodResult result) {
    auto asking = engine->status(source, target);
    const TranslationEngine::PairStatus status = co_await std::move(asking);
    result.success(status == TranslationEngine::PairStatus::installed);
}

// Runs one preparation (no chunks) or translation in the window's sheet and replies once it ends.
QCoro::Task<> runTranslation(QPointer<MainWindow> window, QString source, QString target,
                             std::optional<QStringList> chunks, MethodResult result) {
    // The handler has just checked the window, and a QCoro task runs at once up to its first wait,
    // so it is still there. No wait lies between this test and setting translationHost, so two
    // calls cannot both pass.
    if (window->translationHost) {
        result.error(QStringLiteral("translation_busy"), QStringLiteral("Translation is already active"));
        co_return;
    }
    // The engine stays alive until the operation ends, even if the window goes first.
    const std::shared_ptr<TranslationEngine> engine = window->translationEngine();
    // The window is only the sheet's transient parent, which does not own it, hence the explicit
    // delete below.
    auto* sheet = new TranslationSheet(*window, window->viewController().engine());
    window->translationHost = sheet;

    QString text;
    // Failures are kept here rather than answered in the catch blocks, so that the sheet is
    // removed first on every outcome.
    std::optional<QString> error;
    try {
        // An absent list means preparation. An empty list is still a translation: the loop does
        // not run and the reply is an empty text.
        if (!chunks) {
            auto preparing = engine->prepare(source, target);
            co_await std::move(preparing);
        } else {
            QStringList translated;
            // Chunks are translated one after another, which keeps their order. The first one that
            // throws leaves the loop, and the pieces already gathered are dropped.
            for (const QString& chunk : *chunks) {
                auto translating = engine->translate(source, target, chunk);
                const QString piece = co_await std::move(translating);
                translated.append(piece);
            }
            // For example, the pieces "A" and "B\n" give "A\n\nB".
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
    // Cleared before the reply, so that a call made on receiving it is not refused as busy.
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
                using Kind = TranslationCall::Kind;
                TranslationCall read = readTranslationCall(call);
                if (read.kind == Kind::invalidConversion)
                    return result.error(QStringLiteral("invalid_conversion"),
                                        QStringLiteral("Missing Chinese text or target"));
                // Conversion needs neither window nor engine, so it is answered before they are
                // checked.
                if (read.kind == Kind::convertChinese)
                    return result.success(convertChineseScript(read.text, read.target));
                // Past this point both the window and its engine exist, which the coroutines rely
                // on.
                if (!window || !window->translationEngine() || read.kind == Kind::missingPair)
                    return result.error(QStringLiteral("translation_unavailable"),
                                        QStringLiteral("Requires macOS 15 or later"));
                switch (read.kind) {
                case Kind::hasPair:
                    // The returned task may be dropped: a QCoro coroutine runs on to its end
                    // without it.
                    answerHasPair(window->translationEngine(), read.source, read.target, result);
                    break;
                case Kind::prepare:
                    runTranslation(window, read.source, read.target, std::nullopt, result);
                    break;
                case Kind::translate:
                    runTranslation(window, read.source, read.target, std::move(read.chunks), result);
                    break;
                case Kind::invalidTranslation:
                    result.error(QStringLiteral("invalid_translation"), QStringLiteral("Missing text"));
                    break;
                default:
                    result.notImplemented();
                }
            });
}

} // namespace halcyra
